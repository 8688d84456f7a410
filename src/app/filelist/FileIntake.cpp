/*
 * Stores the services FileIntake works through. bareExtension trims the text, drops one leading
 * '*' unless it stands alone, then one leading dot: "*.vcf" gives "vcf", and "*.*" gives "*".
 */
#include "app/filelist/FileIntake.h"

#include <utility>

namespace tarnwick::app {

FileIntake::FileIntake(Dialogs& dialogs, SettingsStore& settings, FileListView& list,
                       EventPump& pump, IntakeWindow window)
    : m_dialogs(dialogs),
      m_settings(settings),
      m_list(list),
      m_pump(pump),
      m_window(std::move(window)) {}

QString bareExtension(const QString& typed) {
    QString bare = typed.trimmed();
    if (bare.startsWith(QLatin1Char('*')) && bare.size() > 1) {
        bare.remove(0, 1);
    }
    if (bare.startsWith(QLatin1Char('.'))) {
        bare.remove(0, 1);
    }
    return bare;
}

}  // namespace tarnwick::app
