#pragma once

#include <QAbstractListModel>

#include "app/preview/ResultPreview.h"

namespace tarnwick::app {

// The preview's rows as list items: a removed line struck through in red, a changed line as its
// old text struck through followed by its new text in green, a left-out stretch as one grey line.
class PreviewRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Items longer than this are cut short; the list stays quick with very long lines.
    static constexpr qsizetype kShownCharacters = 400;

    PreviewRowsModel(const ResultPreview& preview, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Item {
        PreviewRow::Kind kind;
        bool isNewText;
        QString text;
    };

    QList<Item> m_items;
};

}  // namespace tarnwick::app
