/*
 * Chooses a folder to offer the user: the desktop when it exists, else home, in native separators
 * and ending in a separator.
 */
#include "app/mainwindow/DesktopFolder.h"

#include <stdexcept>

#include <QDir>
#include <QStandardPaths>

#include "core/platform/PathHelpers.h"

namespace tarnwick::app {

QString DesktopFolderPath() {
    return desktopFolderFrom(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                             QDir::homePath());
}

QString desktopFolderFrom(const QString& location, const QString& home) {
    // An empty location never reaches FolderExists. A location naming no existing folder falls
    // back to home.
    const bool desktopExists = !location.isEmpty() && FolderExists(location.toStdString());
    const QString folder = QDir::toNativeSeparators(desktopExists ? location : home);
    if (folder.isEmpty()) {
        throw std::runtime_error("No desktop or home folder is known for this user");
    }
    // For example, "/home/u/Desktop" gains "/", while "C:\" stays as it is.
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

}  // namespace tarnwick::app
