/*
 * Handler for "Clear List": inside an ErrorTrap, it empties the list only when it is not locked.
 */
#include "app/filelist/FileIntake.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"

namespace tarnwick::app {

void FileIntake::clearList() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton7Click));
    trap.line(100, [&] {
        if (!m_list.isLocked()) {
            m_list.clearEntries();
        }
    });
}

}  // namespace tarnwick::app
