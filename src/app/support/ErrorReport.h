#pragma once

#include <QString>

#include "app/support/Dialogs.h"

namespace tarnwick::app {

inline constexpr char kErrorReportTitle[] = "Application Error";

// The report's exact characters: description, CR LF, the location line, CR CR, the request.
QString composeErrorReport(const QString& description, const QString& locationName, int label);

// Shows the report as a warning with a single OK button and returns when it is closed.
void ShowErrorReport(Dialogs& dialogs, const QString& locationName, int label,
                     const QString& description);
// The same with the optional parts of the box, such as a check box whose state comes back.
void ShowErrorReport(Dialogs& dialogs, const QString& locationName, int label,
                     const QString& description, MessageDetails& details);

}  // namespace tarnwick::app
