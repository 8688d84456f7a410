#include "app/mainwindow/Form1.h"
#include "app/preview/PreviewDialog.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::app {

// Shows what "Start Removing" would make of one entry with the current rule and options; nothing
// is written, so where results would go does not matter here.
void Form1::ListView1_PreviewResult(int index) {
    const QString path = m_listView1->entryText(index);
    if (const auto problem = textProblem(takeRemovalJob(0))) {
        tell(problemMessage(*problem));
        return;
    }
    int rowNumber = 0;
    if (ruleFromDisplayText(m_combo1->currentText().toStdString()) ==
        RemovalRule::RemoveLineNumber) {
        const RowNumberAnswer row = askRowNumber();
        if (row.kind != RowNumberAnswer::Kind::Number) {
            refuseRowNumber(row);
            return;
        }
        rowNumber = row.value;
    }
    const RemovalJob job = takeRemovalJob(rowNumber);
    ResultPreview preview;
    try {
        preview = PreviewRemoval(job, path.toStdString());
    } catch (const std::exception& failure) {
        m_dialogs.messageBox(QString::fromUtf8(failure.what()), m_applicationTitle,
                             MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    m_dialogs.showPreview(ResultPreviewWindow(
        QString::fromStdString(GetFileName(path.toStdString())), std::move(preview)));
}

}  // namespace tarnwick::app
