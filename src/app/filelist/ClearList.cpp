#include "app/mainwindow/Form1.h"
#include "app/mainwindow/PointerCode.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"

namespace tarnwick::app {

void Form1::PushButton7_Click() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton7Click));
    trap.line(100, [&] {
        if (m_pointer != PointerCode::kBusy) {
            m_listView1->clearEntries();
        }
    });
}

}  // namespace tarnwick::app
