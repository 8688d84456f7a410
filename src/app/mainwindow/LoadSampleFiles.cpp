/*
 * Adds the recorded sample files to the file list, offers to open their folder, then fills the
 * condition box with a sample condition. The paths come from the Snapshot setting that
 * RecordSampleFiles writes at load, so they name the files the Samples folder held then.
 */
#include <QUrl>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/SampleFiles.h"
#include "app/support/ErrorTrap.h"
#include "app/support/FileIsPresent.h"
#include "app/support/SupportFiles.h"
#include "app/support/TrapLocations.h"

namespace tarnwick::app {
namespace {

constexpr char kOpenFolderQuestion[] =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";
constexpr char kSampleCondition[] = "email";

}  // namespace

void Form1::PushButton3_Click() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton3Click));
    trap.line(100, [&] {
        const QString snapshot =
            m_settings.GetSetting(SettingKey::kSnapshot, QStringLiteral("False"));
        for (const QString& path : samplePathsFromSnapshot(snapshot)) {
            // The presence check drops paths whose files are gone since the snapshot was taken,
            // and ListHasEntry keeps a second press from adding duplicates.
            if (FileIsPresent(path) && !m_listView1->ListHasEntry(path)) {
                m_listView1->appendEntry(path);
            }
        }
        if (m_dialogs.messageBox(QString::fromLatin1(kOpenFolderQuestion), m_applicationTitle,
                                 MessageIcon::None, MessageButtons::YesNo) == MessageAnswer::Yes) {
            m_dialogs.openUrl(QUrl::fromLocalFile(
                supportFilePath(m_programFolder, QString::fromLatin1(kSamplesFolder))));
        }
    });
    trap.line(102, [&] { m_text1->setText(QString::fromLatin1(kSampleCondition)); });
}

}  // namespace tarnwick::app
