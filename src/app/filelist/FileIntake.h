#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "app/filelist/FileListView.h"
#include "app/settings/SettingsStore.h"
#include "app/support/Dialogs.h"
#include "app/support/EventPump.h"
#include "core/run/Reporter.h"

namespace tarnwick::app {

// What intake needs of the window it serves: the title its prompts carry, and where a folder scan
// is announced as the window's job (so that Stop can end it) and, with nullptr, as ended.
struct IntakeWindow {
    std::function<QString()> applicationTitle;
    std::function<void(Reporter*)> setActiveJob;
};

// Every way of filling and emptying the file list: the file dialog, the folder scan, drops from
// a file manager and "Clear List". Failures are reported under the window's operation names.
class FileIntake {
public:
    FileIntake(Dialogs& dialogs, SettingsStore& settings, FileListView& list, EventPump& pump,
               IntakeWindow window);

    void addChosenFiles();
    void addFolder();
    // Dropped folders are walked for every file; dropped files are listed exactly as given.
    void addDropped(const QStringList& paths);
    void clearList();

private:
    void appendFolderFiles(const QString& folder, const QString& pattern);

    Dialogs& m_dialogs;
    SettingsStore& m_settings;
    FileListView& m_list;
    EventPump& m_pump;
    IntakeWindow m_window;
};

// The extension as typed ("vcf", ".vcf", "*.vcf", "*.*" or "*") in its bare form: "vcf" or "*".
QString bareExtension(const QString& typed);

}  // namespace tarnwick::app
