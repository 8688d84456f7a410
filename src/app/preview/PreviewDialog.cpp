/*
 * Builds the preview dialog for one file: a bold counts line, a read-only list of the preview's
 * rows drawn by PreviewRowsModel, an optional line counting the changes left out, and a Close
 * button.
 */
#include "app/preview/PreviewDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "app/preview/PreviewRowsModel.h"
#include "app/support/CountText.h"

namespace tarnwick::app {

QString previewCounts(const ResultPreview& preview) {
    return QStringLiteral("%1 lines read, %2 written: %3 removed, %4 changed.")
        .arg(localeNumber(preview.counts.linesRead), localeNumber(preview.counts.linesWritten),
             localeNumber(preview.counts.linesRemoved), localeNumber(preview.counts.linesChanged));
}

QString previewRemainder(const ResultPreview& preview) {
    // Zero gives an empty string, which the dialog takes to mean no remainder label; 1 gives "1
    // more change is not shown."
    if (preview.changesNotShown == 0) {
        return {};
    }
    return QStringLiteral("%1 more %2 not shown.")
        .arg(localeNumber(preview.changesNotShown), preview.changesNotShown == 1
                                                        ? QStringLiteral("change is")
                                                        : QStringLiteral("changes are"));
}

PreviewDialog::PreviewDialog(QWidget* owner, const QString& fileName, const ResultPreview& preview)
    : QDialog(owner) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("Preview Result: ") + fileName);
    resize(720, 520);

    auto* counts = new QLabel(previewCounts(preview), this);
    counts->setObjectName(QStringLiteral("counts"));
    QFont countsFont = counts->font();
    countsFont.setBold(true);
    counts->setFont(countsFont);

    auto* lines = new QListView(this);
    lines->setObjectName(QStringLiteral("lines"));
    lines->setUniformItemSizes(true);
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list is only for reading: it allows no editing, selection or focus.
    lines->setSelectionMode(QAbstractItemView::NoSelection);
    lines->setFocusPolicy(Qt::NoFocus);
    // The model is parented to the list, so it is deleted with it.
    lines->setModel(new PreviewRowsModel(preview, lines));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so the dialog ends as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts);
    layout->addWidget(lines);
    // The remainder label sits between the list and the buttons, and only when some changes were
    // left out.
    if (const QString remainder = previewRemainder(preview); !remainder.isEmpty()) {
        auto* more = new QLabel(remainder, this);
        more->setObjectName(QStringLiteral("remainder"));
        layout->addWidget(more);
    }
    layout->addWidget(buttons);
}

}  // namespace tarnwick::app
