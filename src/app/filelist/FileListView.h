#pragma once

#include <functional>
#include <optional>

#include <QCursor>
#include <QStringList>
#include <QTreeWidget>

namespace tarnwick::app {

// The list of input files: one entry per file, its only text the file's full path, in the order
// added. Entries are removed by double-click and moved by dragging: the moved path travels by
// swapping texts with the entries the pointer passes over. Files and folders dropped from a file
// manager are announced with filesDropped.
class FileListView : public QTreeWidget {
    Q_OBJECT

public:
    explicit FileListView(QWidget* parent);

    // While busy, entries cannot be removed.
    void setBusyTest(std::function<bool()> isBusy) { m_isBusy = std::move(isBusy); }
    // Runs on every mouse move over the list, as over the bare window.
    void setPointerReset(std::function<void()> reset) { m_pointerReset = std::move(reset); }
    void setMovingCursor(std::optional<QCursor> cursor) { m_movingCursor = std::move(cursor); }

    void appendEntry(const QString& path);
    int count() const { return topLevelItemCount(); }
    // `index` from 1 to count().
    QString entryText(int index) const;
    QStringList entries() const;
    bool ListHasEntry(const QString& path) const;
    void clearEntries();

    void ListView1_MouseDown();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView1_MouseMove(const QPoint& position, const QPoint& screenPosition);
    void ListView1_MouseUp();
    void ListView1_DblClick();

signals:
    void filesDropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<bool()> m_isBusy;
    std::function<void()> m_pointerReset;
    std::optional<QCursor> m_movingCursor;
    bool m_dragArmed = false;
    QTreeWidgetItem* m_dragItem = nullptr;
};

}  // namespace tarnwick::app
