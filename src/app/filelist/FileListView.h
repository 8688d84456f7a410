#pragma once

#include <functional>
#include <optional>

#include <QAction>
#include <QCursor>
#include <QStringList>
#include <QTreeWidget>

namespace tarnwick::app {

// The list of input files: one entry per file, its text the file's full path, in the order added,
// and beside it the outcome of the last run for that file. Entries are removed by double-click or
// the Delete key and moved by dragging with the left button (the moved path travels by swapping
// texts with the entries the pointer passes over) or by Ctrl+Up and Ctrl+Down. The context menu
// opens also by Shift+F10 and the Menu key. Files and folders dropped from a file manager are
// announced with filesDropped. Any change of the entries clears the outcomes.
class FileListView : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int kPathColumn = 0;
    static constexpr int kResultColumn = 1;

    explicit FileListView(QWidget* parent);

    // While locked (the window runs a job), entries cannot be removed, moved, dropped or
    // previewed; the list can still be scrolled and read.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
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

    // Shows the outcome of entry `index` while it still holds `path`; `detail` is its tooltip.
    void showOutcome(int index, const QString& path, const QString& outcome, const QString& detail);
    QString outcomeText(int index) const;
    QString outcomeDetail(int index) const;
    void clearOutcomes();
    // Shares the list's width between the paths and the outcomes, so that both can be read.
    void showResultColumn();

    // The context menu's "Preview Result…", for the current entry.
    QAction* previewAction() const { return m_previewAction; }

    void armMove();
    void pickEntryToMove(QTreeWidgetItem* item);
    void moveWhileArmed(const QPoint& position, const QPoint& screenPosition);
    void disarmMove();
    // By double-click or the Delete key; refused while locked.
    void removeSelectedEntry();
    // Swaps the current entry with its neighbour `step` rows away (-1 up, 1 down), if any;
    // refused while locked.
    void moveCurrentEntry(int step);

signals:
    void filesDropped(const QStringList& paths);
    // `index` from 1.
    void previewRequested(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The Result column takes what the file column leaves of the list's width, so that a
    // horizontal scroll bar appears only when the file column is dragged wider than the list.
    void fitResultColumn();

    // Moves the entry `from` holds into `to`, as a drag passing over `to` does.
    void swapEntries(QTreeWidgetItem* from, QTreeWidgetItem* to);

    bool m_locked = false;
    std::function<void()> m_pointerReset;
    std::optional<QCursor> m_movingCursor;
    QAction* m_previewAction = nullptr;
    bool m_dragArmed = false;
    // Whether any entry shows an outcome, so that appending to a long list stays cheap.
    bool m_hasOutcomes = false;
    QTreeWidgetItem* m_dragItem = nullptr;
};

}  // namespace tarnwick::app
