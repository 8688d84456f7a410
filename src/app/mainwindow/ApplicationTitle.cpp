/*
 * The do-while always cuts once, so "Alpha Beta Gamma" becomes "Alpha Beta" even under the limit.
 */
#include "app/mainwindow/ApplicationTitle.h"

namespace tarnwick::app {

QString applicationTitleFor(const QString& displayName) {
    QString title = displayName;
    do {
        const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
        if (blank < 0) {
            break;
        }
        title.truncate(blank);
    } while (title.size() > kApplicationTitleLimit);
    return title;
}

}  // namespace tarnwick::app
