#pragma once

#include <optional>

#include <QCursor>
#include <QString>

namespace tarnwick::app {

// A pointer from a Windows .cur or .ico file, with the hot spot the cursor file names (an icon's
// is its centre); nullopt when the file is missing or unreadable.
std::optional<QCursor> loadCursorFile(const QString& path);

}  // namespace tarnwick::app
