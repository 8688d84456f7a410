/*
 * Lists the folders that may hold the shipped support files, and finds a named file in the first
 * of them that has it.
 */
#include "app/support/SupportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwick::app {
namespace {

constexpr char kDataSubfolder[] = "tarnwick";

}  // namespace

QStringList supportFolders(const QString& programFolder, const QStringList& dataFolders) {
    const QDir program(programFolder);
    QStringList folders{program.path(),
                        QDir::cleanPath(program.filePath(QStringLiteral("../share/") +
                                                         QString::fromLatin1(kDataSubfolder)))};
    for (const QString& dataFolder : dataFolders) {
        folders.append(QDir(dataFolder).filePath(QString::fromLatin1(kDataSubfolder)));
    }
    return folders;
}

QString supportFilePath(const QString& programFolder, const QString& relativeName) {
    const QStringList folders = supportFolders(
        programFolder, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(relativeName);
        // The first folder that holds the name wins, so the program's own folder shadows an
        // installed copy.
        if (QFileInfo::exists(candidate)) {
            return QDir::toNativeSeparators(candidate);
        }
    }
    // This fallback path is returned even though no folder holds the file.
    return QDir::toNativeSeparators(QDir(programFolder).filePath(relativeName));
}

}  // namespace tarnwick::app
