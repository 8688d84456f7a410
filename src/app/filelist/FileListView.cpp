#include "app/filelist/FileListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

#include "app/filelist/DragScroll.h"

namespace tarnwick::app {
namespace {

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
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemPressed, this, &FileListView::ListView1_ItemClick);
}

void FileListView::appendEntry(const QString& path) {
    addTopLevelItem(new QTreeWidgetItem(QStringList{path}));
}

QString FileListView::entryText(int index) const {
    return topLevelItem(index - 1)->text(0);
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

void FileListView::ListView1_MouseDown() {
    m_dragArmed = true;
}

void FileListView::ListView1_ItemClick(QTreeWidgetItem* item) {
    if (m_movingCursor) {
        viewport()->setCursor(*m_movingCursor);
    }
    m_dragItem = item;
}

void FileListView::ListView1_MouseMove(const QPoint& position, const QPoint& screenPosition) {
    if (m_pointerReset) {
        m_pointerReset();
    }
    if (!m_dragArmed) {
        return;
    }
    QTreeWidgetItem* hit = itemAt(position);
    if (hit == nullptr || m_dragItem == nullptr || hit->text(0) == m_dragItem->text(0)) {
        return;
    }
    const QString moved = m_dragItem->text(0);
    m_dragItem->setText(0, hit->text(0));
    hit->setText(0, moved);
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

void FileListView::ListView1_MouseUp() {
    m_dragArmed = false;
    viewport()->unsetCursor();
}

void FileListView::ListView1_DblClick() {
    if ((m_isBusy && m_isBusy()) || count() == 0) {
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
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    ListView1_MouseDown();
    QTreeWidget::mousePressEvent(event);
}

// While an entry is being moved the list's own drag selection stays out of the way.
void FileListView::mouseMoveEvent(QMouseEvent* event) {
    ListView1_MouseMove(event->position().toPoint(), event->globalPosition().toPoint());
    if (!m_dragArmed) {
        QTreeWidget::mouseMoveEvent(event);
    }
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    ListView1_MouseUp();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    ListView1_DblClick();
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
