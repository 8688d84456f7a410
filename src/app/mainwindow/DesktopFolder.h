#pragma once

#include <QString>

namespace tarnwick::app {

// The user's desktop folder followed by the separator; throws std::runtime_error when the
// platform knows none.
QString DesktopFolderPath();

// `location` as DesktopFolderPath gives it: with one trailing separator; throws when empty.
QString desktopFolderFrom(const QString& location);

}  // namespace tarnwick::app
