#include "app/filelist/FileListView.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "app/filelist/DragScroll.h"

namespace tarnwick::app {
namespace {

// An entry whose path, cut short in the list, shows whole as its tooltip.
class FileListItem : public QTreeWidgetItem {
public:
    explicit FileListItem(const QString& path) : QTreeWidgetItem(QStringList{path}) {}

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

// Anything but files shows that it cannot be dropped here.
void answerDrag(QDropEvent* event) {
    if (droppedPaths(event->mimeData()).isEmpty()) {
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
    setTextElideMode(Qt::ElideMiddle);
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemPressed, this, &FileListView::pickEntryToMove);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == kPathColumn) {
            fitResultColumn();
        }
    });

    m_previewAction = new QAction(QStringLiteral("Preview Result\u2026"), this);
    addAction(m_previewAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_previewAction, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* item = currentItem()) {
            emit previewRequested(indexOfTopLevelItem(item) + 1);
        }
    });
}

void FileListView::appendEntry(const QString& path) {
    clearOutcomes();
    addTopLevelItem(new FileListItem(path));
}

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

bool FileListView::ListHasEntry(const QString& path) const {
    return entries().contains(path);
}

void FileListView::clearEntries() {
    m_dragItem = nullptr;
    clear();
}

void FileListView::showOutcome(int index, const QString& path, const QString& outcome,
                               const QString& detail) {
    QTreeWidgetItem* item = topLevelItem(index - 1);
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
    setColumnWidth(kPathColumn, viewport()->width() * 11 / 20);
}

void FileListView::fitResultColumn() {
    setColumnWidth(kResultColumn, std::max(header()->minimumSectionSize(),
                                           viewport()->width() - columnWidth(kPathColumn)));
}

void FileListView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    fitResultColumn();
}

void FileListView::armMove() {
    m_dragArmed = true;
}

void FileListView::pickEntryToMove(QTreeWidgetItem* item) {
    if (m_movingCursor) {
        viewport()->setCursor(*m_movingCursor);
    }
    m_dragItem = item;
}

void FileListView::moveWhileArmed(const QPoint& position, const QPoint& screenPosition) {
    if (m_pointerReset) {
        m_pointerReset();
    }
    if (!m_dragArmed) {
        return;
    }
    QTreeWidgetItem* hit = itemAt(position);
    if (hit == nullptr || m_dragItem == nullptr ||
        hit->text(kPathColumn) == m_dragItem->text(kPathColumn)) {
        return;
    }
    clearOutcomes();
    const QString moved = m_dragItem->text(kPathColumn);
    m_dragItem->setText(kPathColumn, hit->text(kPathColumn));
    hit->setText(kPathColumn, moved);
    setCurrentItem(hit);
    m_dragItem = hit;

    // Near the top or bottom edge the list brings the next neighbour into view.
    const int index = indexOfTopLevelItem(hit) + 1;
    const int rowHeight = visualItemRect(hit).height();
    const QRect area(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    switch (dragScrollFor(screenPosition.y(), area.top() + rowHeight, area.bottom() - rowHeight,
                          index, count())) {
        case DragScroll::Up:
            scrollToItem(topLevelItem(index - 2));
            break;
        case DragScroll::Down:
            scrollToItem(topLevelItem(index));
            break;
        case DragScroll::None:
            break;
    }
}

void FileListView::disarmMove() {
    m_dragArmed = false;
    viewport()->unsetCursor();
}

void FileListView::removeSelectedEntry() {
    if (isBusy() || count() == 0) {
        return;
    }
    QTreeWidgetItem* selected = currentItem();
    if (selected == nullptr || !selected->isSelected()) {
        return;
    }
    if (selected == m_dragItem) {
        m_dragItem = nullptr;
    }
    delete takeTopLevelItem(indexOfTopLevelItem(selected));
    clearOutcomes();
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    armMove();
    QTreeWidget::mousePressEvent(event);
}

// While an entry is being moved the list's own drag selection stays out of the way.
void FileListView::mouseMoveEvent(QMouseEvent* event) {
    moveWhileArmed(event->position().toPoint(), event->globalPosition().toPoint());
    if (!m_dragArmed) {
        QTreeWidget::mouseMoveEvent(event);
    }
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    disarmMove();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    removeSelectedEntry();
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        removeSelectedEntry();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void FileListView::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

}  // namespace tarnwick::app
