/*
 * Shows file paths in a two-column QTreeWidget, paths and per-file results. Its public methods use
 * entries numbered from 1, mapped to row index - 1. Reordering swaps path texts between items
 * instead of moving items, and results are wiped whenever entries are added, swapped or removed.
 * Locking blocks moves, removals, drops and the preview action. Drops of local files come out as
 * filesDropped.
 */
#include "app/filelist/FileListView.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "app/filelist/DragScroll.h"

namespace tarnwick::app {
namespace {

// An entry whose path, cut short in the list, shows whole as its tooltip.
class FileListItem : public QTreeWidgetItem {
public:
    // The path becomes the item's first column text.
    explicit FileListItem(const QString& path) : QTreeWidgetItem(QStringList{path}) {}

    // Other roles and columns go to the base class, so the result column keeps the tooltip set
    // through setToolTip.
    QVariant data(int column, int role) const override {
        if (role == Qt::ToolTipRole && column == FileListView::kPathColumn) {
            return text(column);
        }
        return QTreeWidgetItem::data(column, role);
    }
};

// The local paths a drag carries, in its order; none for text, images or web addresses.
QStringList droppedPaths(const QMimeData* data) {
    QStringList paths;
    if (data != nullptr && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths.append(url.toLocalFile());
            }
        }
    }
    return paths;
}

// Anything but files, and anything while the list is locked, shows that it cannot be dropped here.
void answerDrag(QDropEvent* event, bool locked) {
    if (locked || droppedPaths(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Middle elision keeps both the drive and the file name of a long path visible.
    setTextElideMode(Qt::ElideMiddle);
    setDragEnabled(false);
    setAcceptDrops(true);
    // Drops land on the viewport, so it has to accept them too.
    viewport()->setAcceptDrops(true);
    // Tracking delivers moves with no button held, which mouseMoveEvent needs to notice a release
    // it never received.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    // The last column does not stretch; fitResultColumn sets its width instead.
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Resizing the path column hands the rest of the width to the result column.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == kPathColumn) {
            fitResultColumn();
        }
    });

    m_previewAction = new QAction(QStringLiteral("Preview Result\u2026"), this);
    addAction(m_previewAction);
    connect(m_previewAction, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* item = currentItem()) {
            // Adds 1 because the signal carries a 1-based entry number.
            emit previewRequested(indexOfTopLevelItem(item) + 1);
        }
    });
}

// Results no longer describe the list once it grows, so they are cleared first.
void FileListView::appendEntry(const QString& path) {
    clearOutcomes();
    addTopLevelItem(new FileListItem(path));
}

// Expects index from 1 to count().
QString FileListView::entryText(int index) const {
    return topLevelItem(index - 1)->text(kPathColumn);
}

QStringList FileListView::entries() const {
    QStringList texts;
    for (int index = 1; index <= count(); ++index) {
        texts.append(entryText(index));
    }
    return texts;
}

// Exact, case-sensitive match against the shown path texts.
bool FileListView::ListHasEntry(const QString& path) const {
    return entries().contains(path);
}

void FileListView::clearEntries() {
    // Reset before clear() deletes the items, so m_dragItem never points at a deleted item.
    m_dragItem = nullptr;
    clear();
}

void FileListView::showOutcome(int index, const QString& path, const QString& outcome,
                               const QString& detail) {
    QTreeWidgetItem* item = topLevelItem(index - 1);
    // Drops a result whose row is gone or now holds another path, such as after a swap or a
    // removal.
    if (item == nullptr || item->text(kPathColumn) != path) {
        return;
    }
    item->setText(kResultColumn, outcome);
    item->setToolTip(kResultColumn, detail);
    m_hasOutcomes = true;
}

QString FileListView::outcomeText(int index) const {
    return topLevelItem(index - 1)->text(kResultColumn);
}

QString FileListView::outcomeDetail(int index) const {
    return topLevelItem(index - 1)->toolTip(kResultColumn);
}

void FileListView::clearOutcomes() {
    // The flag skips the walk over all rows when no result is shown.
    if (!m_hasOutcomes) {
        return;
    }
    m_hasOutcomes = false;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        topLevelItem(row)->setText(kResultColumn, QString());
        topLevelItem(row)->setToolTip(kResultColumn, QString());
    }
}

void FileListView::showResultColumn() {
    // Gives paths 11/20 of the viewport, e.g. 220 of 400 pixels. The sectionResized connection
    // then refits the result column.
    setColumnWidth(kPathColumn, viewport()->width() * 11 / 20);
}

void FileListView::fitResultColumn() {
    // The rest of the viewport, e.g. 400 - 220 = 180, but never below the header's minimum section
    // size.
    setColumnWidth(kResultColumn, std::max(header()->minimumSectionSize(),
                                           viewport()->width() - columnWidth(kPathColumn)));
}

void FileListView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    fitResultColumn();
}

void FileListView::setLocked(bool locked) {
    m_locked = locked;
    m_previewAction->setEnabled(!locked);
    // Locking in the middle of a move ends the move.
    if (locked) {
        disarmMove();
    }
}

void FileListView::armMove() {
    // A press while locked never arms a move.
    m_dragArmed = !m_locked;
}

void FileListView::pickEntryToMove(QTreeWidgetItem* item) {
    // The moving cursor is optional; without one the cursor stays as it is.
    if (m_movingCursor) {
        viewport()->setCursor(*m_movingCursor);
    }
    m_dragItem = item;
}

void FileListView::moveWhileArmed(const QPoint& position, const QPoint& screenPosition) {
    // The pointer reset hook runs on every move, armed or not.
    if (m_pointerReset) {
        m_pointerReset();
    }
    if (!m_dragArmed) {
        return;
    }
    QTreeWidgetItem* hit = itemAt(position);
    // Compares by path text, so entries with equal paths are never swapped.
    if (hit == nullptr || m_dragItem == nullptr ||
        hit->text(kPathColumn) == m_dragItem->text(kPathColumn)) {
        return;
    }
    swapEntries(m_dragItem, hit);
    // The dragged path now sits in hit, so later swaps continue from there.
    m_dragItem = hit;

    // Near the top or bottom edge the list brings the next neighbour into view.
    const int index = indexOfTopLevelItem(hit) + 1;
    const int rowHeight = visualItemRect(hit).height();
    // Viewport rectangle in global coordinates, to compare with the pointer's screen Y.
    const QRect area(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    switch (dragScrollFor(screenPosition.y(), area.top() + rowHeight, area.bottom() - rowHeight,
                          index, count())) {
        case DragScroll::Up:
            // index is 1-based, so index - 2 is the row above and index is the row below.
            scrollToItem(topLevelItem(index - 2));
            break;
        case DragScroll::Down:
            scrollToItem(topLevelItem(index));
            break;
        case DragScroll::None:
            break;
    }
}

void FileListView::swapEntries(QTreeWidgetItem* from, QTreeWidgetItem* to) {
    clearOutcomes();
    // Only the path texts change places; each item keeps its own position.
    const QString moved = from->text(kPathColumn);
    from->setText(kPathColumn, to->text(kPathColumn));
    to->setText(kPathColumn, moved);
    // The current item follows the moved path.
    setCurrentItem(to);
}

void FileListView::moveCurrentEntry(int step) {
    QTreeWidgetItem* current = currentItem();
    if (m_locked || current == nullptr) {
        return;
    }
    // topLevelItem returns null past either end, so the first entry cannot move up and the last
    // cannot move down.
    if (QTreeWidgetItem* neighbour = topLevelItem(indexOfTopLevelItem(current) + step)) {
        swapEntries(current, neighbour);
        scrollToItem(neighbour);
    }
}

void FileListView::disarmMove() {
    m_dragArmed = false;
    viewport()->unsetCursor();
}

void FileListView::removeSelectedEntry() {
    if (m_locked || count() == 0) {
        return;
    }
    QTreeWidgetItem* selected = currentItem();
    // A current item must also be selected before it is removed.
    if (selected == nullptr || !selected->isSelected()) {
        return;
    }
    if (selected == m_dragItem) {
        m_dragItem = nullptr;
    }
    // takeTopLevelItem gives up ownership, so the item is deleted here.
    delete takeTopLevelItem(indexOfTopLevelItem(selected));
    clearOutcomes();
}

// Only the left button moves entries: the release of a right-button press goes to the context menu,
// and a move armed by it would follow the pointer with no button held.
void FileListView::mousePressEvent(QMouseEvent* event) {
    // Runs the base handler first, so the press sets the current item before a move is armed.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        armMove();
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
            pickEntryToMove(item);
        }
    }
}

// While an entry is being moved the list's own drag selection stays out of the way. A release the
// list never saw (taken by a dialog, say) ends the move at the next move without the button.
void FileListView::mouseMoveEvent(QMouseEvent* event) {
    // No left button during an armed move means the release was missed.
    if (m_dragArmed && !event->buttons().testFlag(Qt::LeftButton)) {
        disarmMove();
    }
    moveWhileArmed(event->position().toPoint(), event->globalPosition().toPoint());
    if (!m_dragArmed) {
        QTreeWidget::mouseMoveEvent(event);
    }
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    // Every release ends a move, whichever button it came from.
    QTreeWidget::mouseReleaseEvent(event);
    disarmMove();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first, so the double-clicked entry is the selected one that gets
    // removed.
    QTreeWidget::mouseDoubleClickEvent(event);
    removeSelectedEntry();
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        removeSelectedEntry();
        return;
    }
    // Requires Ctrl alone; Ctrl+Shift+Up falls through to the base handler.
    if (event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveCurrentEntry(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    // The keys that open a context menu elsewhere; it opens at the current entry.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        const QTreeWidgetItem* current = currentItem();
        // With no current entry, the menu opens at the viewport's corner.
        const QPoint at = current != nullptr ? visualItemRect(current).center() : QPoint(0, 0);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
        contextMenuEvent(&menu);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The list's actions, whether the menu was asked for by mouse or by keyboard.
void FileListView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lists the widget's actions, the preview action among them.
    QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event, m_locked);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event, m_locked);
}

void FileListView::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(event->mimeData());
    // Checked again at the drop, because the lock may have changed after the drag was accepted.
    if (m_locked || paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

}  // namespace tarnwick::app
