#pragma once

#include <QString>

namespace tarnwick::app {

// True when the modification time of `path` can be read; never reports and never throws.
bool FileIsPresent(const QString& path);

}  // namespace tarnwick::app
