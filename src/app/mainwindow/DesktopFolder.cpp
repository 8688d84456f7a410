#include "mainwindow/DesktopFolder.h"

#include <stdexcept>

#include <QDir>
#include <QStandardPaths>

namespace tarnwick::app {

QString DesktopFolderPath() {
    const QString desktop =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (desktop.isEmpty()) {
        throw std::runtime_error("No desktop folder is known for this user");
    }
    return desktop.endsWith(QDir::separator()) ? desktop : desktop + QDir::separator();
}

}  // namespace tarnwick::app
