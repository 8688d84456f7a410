#include "app/mainwindow/DesktopFolder.h"

#include <stdexcept>

#include <QDir>
#include <QStandardPaths>

namespace tarnwick::app {

QString DesktopFolderPath() {
    return desktopFolderFrom(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString desktopFolderFrom(const QString& location) {
    const QString desktop = QDir::toNativeSeparators(location);
    if (desktop.isEmpty()) {
        throw std::runtime_error("No desktop folder is known for this user");
    }
    return desktop.endsWith(QDir::separator()) ? desktop : desktop + QDir::separator();
}

}  // namespace tarnwick::app
