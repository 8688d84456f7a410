#pragma once

#include <QDialog>

#include "app/preview/ResultPreview.h"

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

}  // namespace tarnwick::app
