/*
 * Fills the list from a folder tree. It prompts for an extension, prefilled with the saved one or
 * "vcf", and saves any non-empty answer. It then prompts for a folder, starting at the last saved
 * one, saves the choice, and appends every file CollectFolderFiles finds for "*.<extension>". The
 * walk yields to the event pump and is the window's active job while it runs. Dropped folders go
 * through the same walk with "*.*".
 */
#include <QScopeGuard>

#include "app/filelist/FileIntake.h"
#include "app/support/ErrorReport.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"
#include "core/run/FolderWalk.h"

namespace tarnwick::app {
namespace {

constexpr char kExtensionPrompt[] =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
    "files, etc.)";
constexpr char kFolderPrompt[] = "Please select folder:";
constexpr char kDefaultExtension[] = "vcf";
constexpr char kEveryFile[] = "*.*";

// The label of the walk's step that lists a folder's subfolders.
constexpr int kListSubfoldersLabel = 112;

// The switch has a single step; the return after it covers values outside the enum.
int labelOf(FolderWalkStep step) {
    switch (step) {
        case FolderWalkStep::ListSubfolders:
            return kListSubfoldersLabel;
    }
    return kListSubfoldersLabel;
}

// The walk of a folder tree: yields to the window and reports failures as the folder scan's.
class WindowFolderWalk final : public FolderWalkHooks {
public:
    WindowFolderWalk(Dialogs& dialogs, EventPump& eventPump)
        : m_dialogs(dialogs), m_eventPump(eventPump) {}
    void yield() override { m_eventPump.yieldIfDue(); }
    void failure(const FolderWalkFailure& failure) override {
        ShowErrorReport(m_dialogs, QString::fromLatin1(Location::kGetSubDirectories2016),
                        labelOf(failure.step), QString::fromStdString(failure.description));
    }

private:
    Dialogs& m_dialogs;
    EventPump& m_eventPump;
};

// Attributes of -1 mean not a folder, so such a path is listed as a dropped file.
bool isFolder(const QString& path) {
    const int attributes = FileAttributes(path.toStdString());
    return attributes != -1 && (attributes & Attribute::kFolder) != 0;
}

}  // namespace

// The walk is the window's job while it lasts, so that Stop ends it with the files found so far.
void FileIntake::appendFolderFiles(const QString& folder, const QString& pattern) {
    WindowFolderWalk walk(m_dialogs, m_pump);
    m_window.setActiveJob(&walk);
    // Clears the active job on every exit, including when the walk throws.
    const auto ended = qScopeGuard([this] { m_window.setActiveJob(nullptr); });
    for (const std::string& path :
         CollectFolderFiles(folder.toStdString(), pattern.toStdString(), walk)) {
        m_list.appendEntry(QString::fromStdString(path));
    }
}

void FileIntake::addFolder() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton5Click));
    QString extension;
    trap.line(100, [&] {
        // An input box that returns no value yields an empty extension, which ends the command.
        extension = bareExtension(
            m_dialogs
                .inputBox(QString::fromLatin1(kExtensionPrompt), m_window.applicationTitle(),
                          m_settings.GetSetting(SettingKey::kExtension,
                                                QString::fromLatin1(kDefaultExtension)))
                .value_or(QString()));
    });
    // Only a non-empty extension overwrites the saved one.
    if (trap.test(102, [&] { return !extension.isEmpty(); })) {
        trap.line(104, [&] { m_settings.SaveSetting(SettingKey::kExtension, extension); });
    }
    if (trap.test(106, [&] { return extension.isEmpty(); })) {
        return;
    }
    QString folder;
    trap.line(108, [&] {
        folder = m_dialogs.browseForFolder(QString::fromLatin1(kFolderPrompt),
                                           m_settings.GetSetting(SettingKey::kLastFolder, {}));
    });
    if (trap.test(110, [&] { return folder.isEmpty(); })) {
        return;
    }
    trap.line(112, [&] { m_settings.SaveSetting(SettingKey::kLastFolder, folder); });
    // "vcf" becomes "*.vcf"; "*" becomes "*.*".
    trap.line(116, [&] { appendFolderFiles(folder, QStringLiteral("*.") + extension); });
}

// Dropped file paths are appended without backslash collapsing, unlike dialog picks.
void FileIntake::addDropped(const QStringList& paths) {
    for (const QString& path : paths) {
        if (isFolder(path)) {
            appendFolderFiles(path, QString::fromLatin1(kEveryFile));
        } else {
            m_list.appendEntry(path);
        }
    }
}

}  // namespace tarnwick::app
