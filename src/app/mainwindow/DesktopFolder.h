#pragma once

#include <QString>

namespace tarnwick::app {

// The user's desktop folder followed by the separator, or the home folder where there is no
// desktop folder; throws std::runtime_error when the platform knows neither.
QString DesktopFolderPath();

// `location` with one trailing separator when it names an existing folder, else `home` the same
// way; throws when that is empty too.
QString desktopFolderFrom(const QString& location, const QString& home);

}  // namespace tarnwick::app
