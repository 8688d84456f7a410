/*
 * Records which files the program's Samples folder holds as one |-joined list of full paths,
 * scrambled and stored under Snapshot, and reads that list back. Form_Load records it when
 * Snapshot is empty or absent, and PushButton3_Click reads it to list the samples.
 */
#include "app/mainwindow/SampleFiles.h"

#include <string>

#include "app/mainwindow/Scramble.h"
#include "app/support/SupportFiles.h"
#include "core/platform/PathHelpers.h"
#include "core/run/FolderWalk.h"

namespace tarnwick::app {
namespace {

constexpr QChar kSeparator = QLatin1Char('|');
constexpr char kEveryFile[] = "*.*";

}  // namespace

QString sampleList(const QString& programFolder) {
    const QString folder = supportFilePath(programFolder, QString::fromLatin1(kSamplesFolder));
    QStringList paths;
    for (const std::string& name : ListFolderFiles(folder.toStdString(), kEveryFile)) {
        paths.append(folder + QLatin1Char(kPathSeparator) + QString::fromStdString(name));
    }
    return paths.join(kSeparator);
}

QString scrambledSnapshot(const QString& list) {
    const std::string scrambled = ScrambleText(list.toStdString(), kSnapshotKey);
    // Each scrambled byte becomes one Latin-1 character, so the toLatin1 call below gets back
    // exactly the same bytes.
    return QString::fromLatin1(scrambled.data(), static_cast<qsizetype>(scrambled.size()));
}

QStringList samplePathsFromSnapshot(const QString& snapshot) {
    const QByteArray bytes = snapshot.toLatin1();
    const std::string list =
        UnscrambleText(std::string_view(bytes.constData(), bytes.size()), kSnapshotKey);
    // Without this, an empty list would split into one empty path.
    if (list.empty()) {
        return {};
    }
    return QString::fromStdString(list).split(kSeparator);
}

void RecordSampleFiles(SettingsStore& settings, const QString& programFolder) {
    settings.SaveSetting(SettingKey::kSnapshot, scrambledSnapshot(sampleList(programFolder)));
}

}  // namespace tarnwick::app
