#include "app/support/SupportFiles.h"

#include <QDir>

namespace tarnwick::app {

QString supportFilePath(const QString& programFolder, const QString& relativeName) {
    return QDir::toNativeSeparators(QDir(programFolder).filePath(relativeName));
}

}  // namespace tarnwick::app
