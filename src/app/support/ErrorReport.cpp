/*
 * Composes the report text and passes it to Dialogs::messageBox under kErrorReportTitle. The
 * overload without details lends an empty MessageDetails to the other, so only one overload talks
 * to the dialogs.
 */
#include "app/support/ErrorReport.h"

#include "app/support/ProductInfo.h"

namespace tarnwick::app {

QString composeErrorReport(const QString& description, const QString& locationName, int label) {
    return description + QStringLiteral("\r\nin ") + locationName + QStringLiteral(" at line ") +
           QString::number(label) +
           QStringLiteral("\r\rPlease email screenshot of this message to ") +
           QString::fromLatin1(kSupportAddress);
}

void ShowErrorReport(Dialogs& dialogs, const QString& locationName, int label,
                     const QString& description) {
    MessageDetails none;
    ShowErrorReport(dialogs, locationName, label, description, none);
}

void ShowErrorReport(Dialogs& dialogs, const QString& locationName, int label,
                     const QString& description, MessageDetails& details) {
    dialogs.messageBox(composeErrorReport(description, locationName, label),
                       QString::fromLatin1(kErrorReportTitle), MessageIcon::Warning,
                       MessageButtons::Ok, details);
}

}  // namespace tarnwick::app
