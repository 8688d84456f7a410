/*
 * Flattens a preview's rows into display items when the model is built, then serves them by row
 * with a fixed-width font and colours chosen from each item's kind. A Changed row becomes several
 * items, one per old line and one per new line, so the list can show the old ones struck and the
 * new ones green.
 */
#include "app/preview/PreviewRowsModel.h"

#include <QBrush>
#include <QFont>
#include <QFontDatabase>

#include "app/support/CountText.h"

namespace tarnwick::app {
namespace {

QString shown(QString text) {
    // For example, a 500-character line keeps its first 400 and gains an ellipsis, 401 in all.
    if (text.size() > PreviewRowsModel::kShownCharacters) {
        text.truncate(PreviewRowsModel::kShownCharacters);
        text += QChar(0x2026);
    }
    return text;
}

QString numbered(std::uint64_t lineNumber, const QString& text) {
    // The number is right-aligned in six places and followed by two spaces, so 42 gives "    42
    // text".
    return QStringLiteral("%1  %2").arg(lineNumber, 6).arg(text);
}

}  // namespace

PreviewRowsModel::PreviewRowsModel(const ResultPreview& preview, QObject* parent)
    : QAbstractListModel(parent) {
    m_items.reserve(static_cast<qsizetype>(preview.rows.size()));
    for (const PreviewRow& row : preview.rows) {
        if (row.kind == PreviewRow::Kind::Skipped) {
            // Eight spaces line the marker up with the text that follows the six-place number and
            // two spaces.
            m_items.append({row.kind, false,
                            QStringLiteral("        \u22ef ") +
                                counted(row.skippedLines, "unchanged line", "unchanged lines")});
            continue;
        }
        if (row.kind != PreviewRow::Kind::Changed) {
            m_items.append({row.kind, false,
                            numbered(row.lineNumber, shown(QString::fromStdString(row.text)))});
            continue;
        }
        // A changed item: its old lines, numbered as the input's, then the lines written in
        // their place, of which only the first carries the item's number: the rest stand for no
        // input line.
        std::uint64_t lineNumber = row.lineNumber;
        for (const QString& line : QString::fromStdString(row.text).split(QLatin1Char('\n'))) {
            m_items.append({row.kind, false, numbered(lineNumber++, shown(line))});
        }
        bool first = true;
        for (const QString& line : QString::fromStdString(row.newText).split(QLatin1Char('\n'))) {
            // Later new lines get six blank places so their text stays aligned.
            m_items.append({row.kind, true,
                            first ? numbered(row.lineNumber, shown(line))
                                  : QStringLiteral("%1  %2").arg(QString(), 6).arg(shown(line))});
            first = false;
        }
    }
}

int PreviewRowsModel::rowCount(const QModelIndex& parent) const {
    // This is a flat list, so only the invalid root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant PreviewRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_items.size()) {
        return {};
    }
    const Item& item = m_items[index.row()];
    // Struck means removed: a Removed item, or the old text of a Changed one.
    const bool struck = item.kind == PreviewRow::Kind::Removed ||
                        (item.kind == PreviewRow::Kind::Changed && !item.isNewText);
    switch (role) {
        case Qt::DisplayRole:
            return item.text;
        case Qt::FontRole: {
            // The system fixed font keeps the number column aligned.
            QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font.setStrikeOut(struck);
            font.setItalic(item.kind == PreviewRow::Kind::Skipped);
            return font;
        }
        case Qt::ForegroundRole:
            if (struck) {
                return QBrush(QColor(0xc0, 0x10, 0x10));
            }
            if (item.isNewText) {
                return QBrush(QColor(0x10, 0x80, 0x20));
            }
            if (item.kind == PreviewRow::Kind::Skipped) {
                return QBrush(Qt::gray);
            }
            return {};
        default:
            return {};
    }
}

}  // namespace tarnwick::app
