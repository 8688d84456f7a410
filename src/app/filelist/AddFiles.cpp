/*
 * Adds files picked in a multi-select dialog filtered to .vcf files to the list, after collapsing
 * backslashes in each path. Every step runs through an ErrorTrap under a numbered label. Its
 * handler takes over only a SelectionOverflow, showing the "too many files" message; any other
 * failure is left to the trap.
 */
#include "app/filelist/FileIntake.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::app {
namespace {

constexpr char kDialogTitle[] = "Add File(s) - Hold Ctrl to select multiple files";
constexpr char kDialogFilter[] = "VCF Files (*.vcf)";
constexpr char kTooManyFiles[] =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

}  // namespace

void FileIntake::addChosenFiles() {
    // A selection too large for the dialog adds nothing and points to the folder scan instead.
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton1Click),
                   [this](const std::exception& failure) {
                       // Returns false for every failure but SelectionOverflow.
                       if (dynamic_cast<const SelectionOverflow*>(&failure) == nullptr) {
                           return false;
                       }
                       m_dialogs.messageBox(QString::fromLatin1(kTooManyFiles),
                                            m_window.applicationTitle(), MessageIcon::None,
                                            MessageButtons::Ok);
                       return true;
                   });
    QStringList chosen;
    trap.line(100, [&] {
        chosen = m_dialogs.openFiles(QString::fromLatin1(kDialogTitle),
                                     QString::fromLatin1(kDialogFilter));
    });
    // An empty selection returns before the list is touched.
    if (trap.test(102, [&] { return chosen.isEmpty(); })) {
        return;
    }
    for (const QString& path : chosen) {
        trap.line(104, [&] {
            m_list.appendEntry(QString::fromStdString(CollapseBackslashes(path.toStdString())));
        });
    }
}

}  // namespace tarnwick::app
