#pragma once

#include <utility>

#include <QDialog>

#include "app/preview/ResultPreview.h"
#include "app/support/PreviewWindow.h"

namespace tarnwick::app {

// "1,204 lines read, 1,010 written: 180 removed, 14 changed."
QString previewCounts(const ResultPreview& preview);
// "2,311 more changed lines are not shown.", or "" when every change is shown.
QString previewRemainder(const ResultPreview& preview);

// Shows what a run would make of one file: the counts on top, then the changed lines with a few
// lines around them.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(QWidget* owner, const QString& fileName, const ResultPreview& preview);
};

// The preview of the file `fileName`, handed to the dialogs to show.
class ResultPreviewWindow final : public PreviewWindow {
public:
    ResultPreviewWindow(QString fileName, ResultPreview preview)
        : m_fileName(std::move(fileName)), m_preview(std::move(preview)) {}
    std::unique_ptr<QDialog> makeDialog(QWidget* owner) const override {
        return std::make_unique<PreviewDialog>(owner, m_fileName, m_preview);
    }
    const QString& fileName() const { return m_fileName; }
    const ResultPreview& preview() const { return m_preview; }

private:
    QString m_fileName;
    ResultPreview m_preview;
};

}  // namespace tarnwick::app
