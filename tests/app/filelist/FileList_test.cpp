/*
 * Qt Test cases for the file list and the Add, Add All, Clear and Stop buttons, run through a
 * FormFixture. init makes a fresh fixture and writes a small folder tree under its config path,
 * with one two-line card in every file. cleanup destroys the fixture and then checks that no
 * window is left open. Dialogs are answered from queues that each test fills before clicking; the
 * fixture records what was asked, so tests compare prompts, titles and stored settings. Where a
 * menu or a folder scan runs its own event loop, a zero-delay QTimer::singleShot acts from inside
 * that loop.
 */
#include <memory>

#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "app/filelist/DragScroll.h"
#include "app/mainwindow/PointerCode.h"
#include "app/support/ErrorReport.h"
#include "support/FormFixture.h"

using namespace tarnwick::app;
using tarnwick::app::test::FormFixture;

namespace {

// A folder tree for the scans: R holds A (with A1) and B; some names are left out by the walk.
const QStringList kTreeFiles = {"a.vcf",   "b.txt",      "~c.vcf",         ".hidden.vcf", "A/x.vcf",
                                "B/y.vcf", "A/A1/z.vcf", "A/A1/notes.txt", "B/~lock.vcf"};

// Joins each relative path to the root with a single '/', giving the absolute paths the list is
// expected to hold.
QStringList prefixed(const QString& root, const QStringList& relativePaths) {
    QStringList paths;
    for (const QString& relative : relativePaths) {
        paths.append(root + "/" + relative);
    }
    return paths;
}

}  // namespace

class FileListTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so each row gets its own fixture, config folder and tree, and
    // m_tree points into that row's folder.
    void init() {
        m_fixture = std::make_unique<FormFixture>();
        m_tree = m_fixture->config.path() + "/R";
        for (const QString& relative : kTreeFiles) {
            FormFixture::writeFile(m_tree + "/" + relative, "BEGIN:VCARD\r\nEND:VCARD\r\n");
        }
    }

    // The fixture is reset before the window check, so windows it owns are closed first and only
    // leftovers fail the test.
    void cleanup() {
        m_fixture.reset();
        FormFixture::verifyNoWindowLeftOpen();
    }

    // With the band 305–364 passed to dragScrollFor, both edges count as inside. One pixel above
    // scrolls up and one below scrolls down, but not at the first entry (index 1) or the last
    // (index 5 of 5).
    void dragScroll_data() {
        QTest::addColumn<int>("pointerY");
        QTest::addColumn<int>("index");
        QTest::addColumn<DragScroll>("scroll");
        QTest::newRow("305 stays") << 305 << 3 << DragScroll::None;
        QTest::newRow("364 stays") << 364 << 3 << DragScroll::None;
        QTest::newRow("304 scrolls up") << 304 << 3 << DragScroll::Up;
        QTest::newRow("304 at the first entry stays") << 304 << 1 << DragScroll::None;
        QTest::newRow("365 scrolls down") << 365 << 3 << DragScroll::Down;
        QTest::newRow("365 at the last entry stays") << 365 << 5 << DragScroll::None;
    }
    void dragScroll() {
        QFETCH(int, pointerY);
        QFETCH(int, index);
        QFETCH(DragScroll, scroll);
        QCOMPARE(dragScrollFor(pointerY, 305, 364, index, 5), scroll);
    }

    // Pressing on entry 3 and dragging through 4 to 5 moves "3" to the end. The moved entry stays
    // current and selected at row 4, counting from 0.
    void movingAnEntryDown() {
        FileListView* list = shownListWith({"1", "2", "3", "4", "5"});
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(list, 3));
        QTest::mouseMove(list->viewport(), centre(list, 4));
        QTest::mouseMove(list->viewport(), centre(list, 5));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 5));
        QCOMPARE(list->entries(), QStringList({"1", "2", "4", "5", "3"}));
        QCOMPARE(list->currentItem(), list->topLevelItem(4));
        QVERIFY(list->currentItem()->isSelected());
    }

    // Dragging the first "/a.vcf" onto the second, identical one must leave the order as it was.
    void equalTextsSwapNothing() {
        FileListView* list = shownListWith({"/a.vcf", "/a.vcf", "/b.vcf"});
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        QTest::mouseMove(list->viewport(), centre(list, 2));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        QCOMPARE(list->entries(), QStringList({"/a.vcf", "/a.vcf", "/b.vcf"}));
    }

    // Entry 1 is clicked first. The press then lands below the three entries, yet the drag to
    // entry 2 still moves "1" there, because the last clicked path is what moves.
    void pressOnEmptySpaceMovesThePreviouslyClickedPath() {
        FileListView* list = shownListWith({"1", "2", "3"});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        const QPoint below(10, list->viewport()->height() - 5);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseMove(list->viewport(), centre(list, 2));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        QCOMPARE(list->entries(), QStringList({"2", "1", "3"}));
    }

    // The click remembers entry 1 and the double-click removes it. A later press at (10,150)
    // dragged across both rows must then move nothing, because the remembered entry is gone.
    void removingTheMovedEntryEndsTheMove() {
        FileListView* list = shownListWith({"1", "2", "3"});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        QCOMPARE(list->entries(), QStringList({"2", "3"}));
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(10, 150));
        QTest::mouseMove(list->viewport(), centre(list, 1));
        QTest::mouseMove(list->viewport(), centre(list, 2));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        QCOMPARE(list->entries(), QStringList({"2", "3"}));
    }

    // A press of another button, or a left press whose release went elsewhere (to a menu or a
    // dialog), leaves no move behind: moving the pointer without the button changes nothing.
    void onlyAHeldLeftButtonMoves_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right button") << Qt::RightButton;
        QTest::newRow("middle button") << Qt::MiddleButton;
        QTest::newRow("left press without its release") << Qt::LeftButton;
    }
    // Raw events are sent instead of QTest helpers so that each move reports no held button. Even
    // after a left press with no release, such moves must leave the order unchanged.
    void onlyAHeldLeftButtonMoves() {
        QFETCH(Qt::MouseButton, button);
        FileListView* list = shownListWith({"1", "2", "3"});
        QMouseEvent press(QEvent::MouseButtonPress, centre(list, 1),
                          list->viewport()->mapToGlobal(centre(list, 1)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        for (const int index : {2, 3}) {
            QMouseEvent move(QEvent::MouseMove, centre(list, index),
                             list->viewport()->mapToGlobal(centre(list, index)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        }
        QCOMPARE(list->entries(), QStringList({"1", "2", "3"}));
    }

    // `current` and `currentAfter` count from 1. For example, Ctrl+Down on entry 2 gives
    // {1,3,2,4}, and the current entry follows the moved one to 3.
    void movingByKeyboard_data() {
        QTest::addColumn<int>("current");  // from 1
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("currentAfter");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+Down")
            << 2 << Qt::Key_Down << ctrl << false << QStringList{"1", "3", "2", "4"} << 3;
        QTest::newRow("Ctrl+Up") << 2 << Qt::Key_Up << ctrl << false
                                 << QStringList{"2", "1", "3", "4"} << 1;
        QTest::newRow("Ctrl+Up on the first stays")
            << 1 << Qt::Key_Up << ctrl << false << QStringList{"1", "2", "3", "4"} << 1;
        QTest::newRow("Ctrl+Down on the last stays")
            << 4 << Qt::Key_Down << ctrl << false << QStringList{"1", "2", "3", "4"} << 4;
        QTest::newRow("Down alone only moves the selection")
            << 2 << Qt::Key_Down << Qt::KeyboardModifiers() << false
            << QStringList{"1", "2", "3", "4"} << 3;
        QTest::newRow("refused while busy")
            << 2 << Qt::Key_Down << ctrl << true << QStringList{"1", "2", "3", "4"} << 2;
    }
    // A Reporter set as the active job makes the form busy; nullptr clears it. The Reporter lives
    // until the end of the row.
    void movingByKeyboard() {
        QFETCH(int, current);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, busy);
        QFETCH(QStringList, entries);
        QFETCH(int, currentAfter);
        FileListView* list = shownListWith({"1", "2", "3", "4"});
        // Converts the 1-based row number to the 0-based index that topLevelItem expects.
        list->setCurrentItem(list->topLevelItem(current - 1));
        tarnwick::Reporter job;
        m_fixture->form->setActiveJob(busy ? &job : nullptr);
        QTest::keyClick(list, key, modifiers);
        QCOMPARE(list->entries(), entries);
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()) + 1, currentAfter);
    }

    void contextMenuByKeyboard_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Menu key") << Qt::Key_Menu << Qt::KeyboardModifiers();
    }
    // The key opens the menu in its own event loop, so keyClick would not return while it is open.
    // The zero-delay timer fires inside that loop, records the actions and the position, and
    // closes the menu.
    void contextMenuByKeyboard() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        FileListView* list = shownListWith({"1", "2", "3"});
        list->setCurrentItem(list->topLevelItem(1));
        QStringList offered;
        QPoint shownAt;
        QTimer::singleShot(0, list, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu != nullptr) {
                for (const QAction* action : menu->actions()) {
                    offered.append(action->text());
                }
                shownAt = menu->pos();
                menu->close();
            }
        });
        QTest::keyClick(list, key, modifiers);
        QCOMPARE(offered, QStringList{"Preview Result\u2026"});
        const QRect entry = list->visualItemRect(list->topLevelItem(1));
        // The menu must open at the centre of the current entry, row 2, not at the pointer.
        QCOMPARE(list->viewport()->mapFromGlobal(shownAt), entry.center());
    }

    void movingPointerShowsWhileMoving_data() {
        QTest::addColumn<bool>("shipped");
        QTest::newRow("drag.ico shipped") << true;
        QTest::newRow("drag.ico missing") << false;
    }
    // The row with drag.ico shipped copies the icon into the program folder before the list is
    // shown. A press then shows a bitmap cursor, otherwise the arrow, and the release always
    // restores the arrow.
    void movingPointerShowsWhileMoving() {
        QFETCH(bool, shipped);
        if (shipped) {
            // TARNWICK_ASSETS_DIR is a string literal macro, so it joins the file name by literal
            // concatenation.
            QVERIFY(
                QFile::copy(TARNWICK_ASSETS_DIR "/drag.ico", m_fixture->programFile("drag.ico")));
        }
        FileListView* list = shownListWith({"1", "2"});
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        QCOMPARE(list->viewport()->cursor().shape(), shipped ? Qt::BitmapCursor : Qt::ArrowCursor);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
        QCOMPARE(list->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void doubleClickRemoval_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("removes the clicked entry")
            << QStringList{"1", "2", "3"} << false << QStringList{"1", "3"};
        QTest::newRow("refused while busy")
            << QStringList{"1", "2", "3"} << true << QStringList{"1", "2", "3"};
        QTest::newRow("empty list") << QStringList{} << false << QStringList{};
    }
    // Double-clicks entry 2, or (10,10) when the list is empty. The row is removed only when no
    // job is active, and no message box appears in any case.
    void doubleClickRemoval() {
        QFETCH(QStringList, entries);
        QFETCH(bool, busy);
        QFETCH(QStringList, remaining);
        FileListView* list = shownListWith(entries);
        tarnwick::Reporter job;
        m_fixture->form->setActiveJob(busy ? &job : nullptr);
        const QPoint where = entries.isEmpty() ? QPoint(10, 10) : centre(list, 2);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(list->entries(), remaining);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // Reuses the double-click rows, so Delete must behave the same in all three cases.
    void deleteKeyRemoval_data() { doubleClickRemoval_data(); }
    void deleteKeyRemoval() {
        QFETCH(QStringList, entries);
        QFETCH(bool, busy);
        QFETCH(QStringList, remaining);
        FileListView* list = shownListWith(entries);
        // Clicking entry 2 makes it current; with an empty list there is nothing to click and
        // Delete must do nothing.
        if (!entries.isEmpty()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        }
        tarnwick::Reporter job;
        m_fixture->form->setActiveJob(busy ? &job : nullptr);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->entries(), remaining);
    }

    // Twenty repeats of "contacts/" make the path wider than the column. The tooltip of the path
    // column keeps the full text while the shown text is elided in the middle.
    void longPathsElideInTheMiddleWithTheFullPathAsTooltip() {
        const QString path = "/home/ana/" + QString("contacts/").repeated(20) + "2023/friends.vcf";
        FileListView* list = shownListWith({path});
        QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
        QCOMPARE(list->topLevelItem(0)->data(FileListView::kPathColumn, Qt::ToolTipRole).toString(),
                 path);
    }

    // The file column keeps its width; the Result column fills the rest, so a scroll bar shows
    // only once the file column is dragged wider than the list, also when a vertical bar appears.
    void horizontalScrollBarOnlyForAWideFileColumn() {
        // The width of the file column is recorded before anything else changes so it can be
        // compared after rows are added.
        FileListView* list = shownListWith({"/srv/cards/0.vcf"});
        const int fileColumn = list->columnWidth(FileListView::kPathColumn);
        // Lets the layout settle before reading the scroll bar range.
        QApplication::processEvents();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // Adds 39 rows, 40 in all, enough to bring up the vertical bar. QTRY_VERIFY waits for it,
        // because it appears only after layout.
        for (int n = 1; n < 40; ++n) {
            list->appendEntry(QStringLiteral("/srv/cards/%1.vcf").arg(n));
        }
        QApplication::processEvents();
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QApplication::processEvents();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(list->columnWidth(FileListView::kPathColumn), fileColumn);
        // Making the file column 80 pixels wider than the viewport is the one case that must give
        // the horizontal bar a range.
        list->setColumnWidth(FileListView::kPathColumn, list->viewport()->width() + 80);
        QApplication::processEvents();
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
    }

    // Outcomes belong to the list as the run saw it; any change of the entries clears them.
    void listChangesClearTheOutcomes_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("add") << "add";
        QTest::newRow("double-click removal") << "double-click";
        QTest::newRow("move") << "move";
        QTest::newRow("clear") << "clear";
    }
    // Every entry first gets an outcome that names its own text, so each one is shown. After the
    // change, every remaining row must have an empty outcome text and detail.
    void listChangesClearTheOutcomes() {
        QFETCH(QString, change);
        FileListView* list = shownListWith({"/a.vcf", "/b.vcf", "/c.vcf"});
        for (int index = 1; index <= 3; ++index) {
            list->showOutcome(index, list->entryText(index), "written", "/out/x.vcf");
        }
        if (change == "add") {
            list->appendEntry("/d.vcf");
        } else if (change == "double-click") {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        } else if (change == "move") {
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(list, 1));
            QTest::mouseMove(list->viewport(), centre(list, 2));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(list, 2));
        } else {
            // PushButton7 clears the list, as clearList shows.
            m_fixture->form->PushButton7()->click();
        }
        // Keeps the loop below from passing without checking anything, except when the list was
        // cleared.
        QVERIFY(list->count() > 0 || change == "clear");
        for (int index = 1; index <= list->count(); ++index) {
            QCOMPARE(list->outcomeText(index), QString());
            QCOMPARE(list->outcomeDetail(index), QString());
        }
    }

    // showOutcome takes the entry text the outcome was made for. Entry 2 holds "/b.vcf", so an
    // outcome for "/moved.vcf" must not appear beside it.
    void anOutcomeIsShownOnlyBesideTheEntryItBelongsTo() {
        FileListView* list = shownListWith({"/a.vcf", "/b.vcf"});
        list->showOutcome(1, "/a.vcf", "a_removed.vcf", "/a_removed.vcf");
        list->showOutcome(2, "/moved.vcf", "moved.vcf", "/moved.vcf");
        QCOMPARE(list->outcomeText(1), QStringLiteral("a_removed.vcf"));
        QCOMPARE(list->outcomeDetail(1), QStringLiteral("/a_removed.vcf"));
        QCOMPARE(list->outcomeText(2), QString());
    }

    void clearList_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("clears") << QStringList{"1", "2"} << false << QStringList{};
        QTest::newRow("refused while busy")
            << QStringList{"1", "2"} << true << QStringList{"1", "2"};
        QTest::newRow("empty list") << QStringList{} << false << QStringList{};
    }
    // While busy the button is disabled, and the list refuses to be cleared in any case.
    void clearList() {
        QFETCH(QStringList, entries);
        QFETCH(bool, busy);
        QFETCH(QStringList, remaining);
        Form1& form = m_fixture->load();
        for (const QString& entry : entries) {
            form.ListView1()->appendEntry(entry);
        }
        tarnwick::Reporter job;
        form.setActiveJob(busy ? &job : nullptr);
        form.PushButton7()->click();
        form.PushButton7_Click();
        QCOMPARE(form.ListView1()->entries(), remaining);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // An empty answer stands for a cancelled dialog. Paths keep the dialog's order, a leading "//"
    // is reduced to "/", and a path already listed is appended again.
    void addFilesByDialog_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("cancel") << QStringList{} << QStringList{};
        QTest::newRow("one file") << QStringList{"/data/Cards/a.vcf"}
                                  << QStringList{"/data/Cards/a.vcf"};
        QTest::newRow("three files in the dialog's order")
            << QStringList{"/data/Cards/c.vcf", "/data/Cards/a.vcf", "/data/Cards/b.vcf"}
            << QStringList{"/data/Cards/c.vcf", "/data/Cards/a.vcf", "/data/Cards/b.vcf"};
        QTest::newRow("files in the root keep single separators")
            << QStringList{"//a.vcf", "/b.vcf"} << QStringList{"/a.vcf", "/b.vcf"};
        QTest::newRow("a listed file is added again")
            << QStringList{"/listed.vcf"} << QStringList{"/listed.vcf"};
    }
    // "/listed.vcf" is added first so the duplicate row can show that already listed paths are not
    // filtered.
    void addFilesByDialog() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, added);
        Form1& form = m_fixture->load();
        form.ListView1()->appendEntry("/listed.vcf");
        // The answer is queued before the click; the fake dialog takes it when the Add button
        // asks.
        m_fixture->dialogs.fileAnswers.push_back(chosen);
        form.PushButton1()->click();
        QCOMPARE(m_fixture->dialogs.fileDialogTitles,
                 QStringList{"Add File(s) - Hold Ctrl to select multiple files"});
        QCOMPARE(form.ListView1()->entries(), QStringList{"/listed.vcf"} + added);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // The overflow flag makes the next file dialog report too many files. The list stays empty and
    // a single message is shown, whose text uses "\r\r" as its line break and is compared as UTF-8
    // bytes.
    void tooManyFilesAddNothing() {
        Form1& form = m_fixture->load();
        m_fixture->dialogs.overflowNextFileDialog = true;
        form.PushButton1()->click();
        QCOMPARE(form.ListView1()->count(), 0);
        QCOMPARE(m_fixture->dialogs.messages.size(), 1);
        QCOMPARE(m_fixture->dialogs.messages[0].text.toUtf8(),
                 QByteArray("You've selected too many files to add.\r\rPlease try adding via the "
                            "\"Add All\" button."));
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Tarnwick"));
        QCOMPARE(m_fixture->dialogs.messages[0].icon, MessageIcon::None);
    }

    // The walk is breadth first: R's own files, then A and B, then A/A1. Names starting with '~'
    // or '.' are skipped. Extension answers are trimmed and lose a leading "." or "*.", so " *.vcf
    // " is stored as "vcf", and "*.*" is stored as "*".
    void addFolder_data() {
        QTest::addColumn<std::optional<QString>>("extension");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("storedExtension");
        QTest::addColumn<QString>("storedLastFolder");
        QTest::newRow("vcf in breadth-first folder order")
            << std::optional<QString>("vcf") << "<tree>"
            << QStringList{"a.vcf", "A/x.vcf", "B/y.vcf", "A/A1/z.vcf"} << "vcf"
            << "<tree>";
        QTest::newRow("every file with *")
            << std::optional<QString>("*") << "<tree>"
            << QStringList{"a.vcf", "b.txt", "A/x.vcf", "B/y.vcf", "A/A1/notes.txt", "A/A1/z.vcf"}
            << "*"
            << "<tree>";
        QTest::newRow("txt is remembered")
            << std::optional<QString>("txt") << "<tree>/A" << QStringList{"A1/notes.txt"} << "txt"
            << "<tree>/A";
        QTest::newRow(".vcf is stored bare")
            << std::optional<QString>(".vcf") << "<tree>"
            << QStringList{"a.vcf", "A/x.vcf", "B/y.vcf", "A/A1/z.vcf"} << "vcf"
            << "<tree>";
        QTest::newRow("*.vcf is stored bare")
            << std::optional<QString>(" *.vcf ") << "<tree>"
            << QStringList{"a.vcf", "A/x.vcf", "B/y.vcf", "A/A1/z.vcf"} << "vcf"
            << "<tree>";
        QTest::newRow("*.* is every file, stored as *")
            << std::optional<QString>("*.*") << "<tree>"
            << QStringList{"a.vcf", "b.txt", "A/x.vcf", "B/y.vcf", "A/A1/notes.txt", "A/A1/z.vcf"}
            << "*"
            << "<tree>";
        QTest::newRow("cancelled prompt stores nothing")
            << std::optional<QString>() << "<tree>" << QStringList{} << "<none>"
            << "/before";
        QTest::newRow("empty answer stores nothing")
            << std::optional<QString>("") << "<tree>" << QStringList{} << "<none>"
            << "/before";
        // An empty folder answer is a cancelled browser: the extension is still stored as "vcf",
        // but LastFolder stays "/before".
        QTest::newRow("cancelled browser keeps the last folder")
            << std::optional<QString>("vcf") << "" << QStringList{} << "vcf"
            << "/before";
    }
    void addFolder() {
        QFETCH(std::optional<QString>, extension);
        QFETCH(QString, folder);
        QFETCH(QStringList, added);
        QFETCH(QString, storedExtension);
        QFETCH(QString, storedLastFolder);
        // "<tree>" in the data is replaced by m_tree here, since the tree's path belongs to the
        // fixture that init made for this row.
        folder.replace("<tree>", m_tree);
        storedLastFolder.replace("<tree>", m_tree);
        // The LastFolder value is stored before load, so the form reads it as it starts.
        m_fixture->config.store("LastFolder", "/before");
        Form1& form = m_fixture->load();
        m_fixture->dialogs.inputAnswers.push_back(extension);
        m_fixture->dialogs.folderAnswers.push_back(folder);
        form.PushButton5()->click();

        QCOMPARE(m_fixture->dialogs.inputs.size(), 1);
        QCOMPARE(m_fixture->dialogs.inputs[0].prompt.toUtf8(),
                 QByteArray("Enter file extension to load:\r\r(* for all files, txt for all txt "
                            "files, doc for all doc files, etc.)"));
        QCOMPARE(m_fixture->dialogs.inputs[0].title, QStringLiteral("Tarnwick"));
        // With no Extension stored, the prompt offers "vcf" by default.
        QCOMPARE(m_fixture->dialogs.inputs[0].defaultText, QStringLiteral("vcf"));
        QCOMPARE(form.ListView1()->entries(), prefixed(folder, added));
        QCOMPARE(m_fixture->config.stored("Extension").toString(),
                 storedExtension == "<none>" ? QString() : storedExtension);
        QCOMPARE(m_fixture->config.stored("LastFolder").toString(), storedLastFolder);
        // The pointer must be back to the default after every outcome, including the cancelled
        // ones.
        QCOMPARE(form.pointer(), PointerCode::kDefault);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // A stored Extension becomes the prompt's default, and a stored LastFolder is where the folder
    // browser opens with its fixed title.
    void folderScanStartsWhereTheLastEnded() {
        m_fixture->config.store("Extension", "txt");
        m_fixture->config.store("LastFolder", m_tree);
        Form1& form = m_fixture->load();
        m_fixture->dialogs.inputAnswers.push_back(QStringLiteral("txt"));
        form.PushButton5()->click();
        QCOMPARE(m_fixture->dialogs.inputs[0].defaultText, QStringLiteral("txt"));
        QCOMPARE(m_fixture->dialogs.folders.size(), 1);
        QCOMPARE(m_fixture->dialogs.folders[0].title, QStringLiteral("Please select folder:"));
        QCOMPARE(m_fixture->dialogs.folders[0].startFolder, m_tree);
    }

    // The scan yields to the window: meanwhile the pointer is busy, and everything that would
    // change the list or the options or start another job is disabled; Stop stays.
    void folderScanIsBusyWhileItWalks() {
        // "/listed.vcf" is listed before the scan so the test can check that the disabled Clear
        // button kept it.
        Form1& form = m_fixture->load();
        form.ListView1()->appendEntry("/listed.vcf");
        m_fixture->dialogs.inputAnswers.push_back(QStringLiteral("vcf"));
        m_fixture->dialogs.folderAnswers.push_back(m_tree);
        int pointerDuringScan = -1;
        QList<bool> enabledDuringScan;
        QString stopCaption;
        // The scan yields to the event loop, so this zero-delay timer runs in the middle of it. It
        // records the pointer, the enabled state of each locked control and the Stop caption, then
        // tries Clear, which must be ignored.
        QTimer::singleShot(0, &form, [&] {
            pointerDuringScan = form.pointer();
            for (QWidget* control : lockedControls(form)) {
                enabledDuringScan.append(control->isEnabled());
            }
            stopCaption = form.PushButton8()->isEnabled() ? form.PushButton8()->text() : "";
            form.PushButton7()->click();
        });
        form.PushButton5()->click();
        QCOMPARE(pointerDuringScan, PointerCode::kBusy);
        QCOMPARE(enabledDuringScan, QList<bool>(lockedControls(form).size(), false));
        QCOMPARE(stopCaption, QStringLiteral("Stop"));
        for (QWidget* control : lockedControls(form)) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QCOMPARE(form.PushButton8()->text(), QStringLiteral("Start Removing"));
        QCOMPARE(form.ListView1()->entries().first(), QStringLiteral("/listed.vcf"));
        // One listed entry plus the four .vcf files in the tree gives 5.
        QCOMPARE(form.ListView1()->count(), 5);
        QCOMPARE(form.pointer(), PointerCode::kDefault);
    }

    // Stop ends a scan as it ends a run: the files found so far are listed, no further folder.
    void stopEndsAFolderScan_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape") << true;
    }
    // Stop, by button or by Escape, fired from inside the scan, must end it early with fewer than
    // the four matches and no message.
    void stopEndsAFolderScan() {
        QFETCH(bool, byEscape);
        Form1& form = m_fixture->load();
        m_fixture->dialogs.inputAnswers.push_back(QStringLiteral("vcf"));
        m_fixture->dialogs.folderAnswers.push_back(m_tree);
        QTimer::singleShot(0, &form, [&] {
            if (byEscape) {
                QTest::keyClick(&form, Qt::Key_Escape);
            } else {
                form.PushButton8()->click();
            }
        });
        form.PushButton5()->click();
        QVERIFY(form.ListView1()->count() < 4);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
        QCOMPARE(form.PushButton8()->text(), QStringLiteral("Start Removing"));
        QVERIFY(form.PushButton5()->isEnabled());
        // The window is ready for the next scan, which walks the whole tree.
        m_fixture->dialogs.inputAnswers.push_back(QStringLiteral("vcf"));
        m_fixture->dialogs.folderAnswers.push_back(m_tree);
        form.ListView1()->clearEntries();
        form.PushButton5()->click();
        QCOMPARE(form.ListView1()->count(), 4);
    }

    // While a job runs, a local file drag is refused at drag enter, and a drop sent anyway adds
    // nothing. The Preview action is disabled until the job is cleared.
    void dropsAreRefusedWhileBusy() {
        Form1& form = m_fixture->load();
        tarnwick::Reporter job;
        form.setActiveJob(&job);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_tree + "/a.vcf")});
        QVERIFY(!dragIsAccepted(form.ListView1(), &data));
        QDropEvent dropEvent(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(form.ListView1()->viewport(), &dropEvent);
        QCOMPARE(form.ListView1()->count(), 0);
        QVERIFY(!form.ListView1()->previewAction()->isEnabled());
        form.setActiveJob(nullptr);
        QVERIFY(dragIsAccepted(form.ListView1(), &data));
        QVERIFY(form.ListView1()->previewAction()->isEnabled());
    }

    // Dropped files are added in drop order whatever their extension, including a '~' file. A
    // dropped folder gives its files breadth first, skipping '~' and hidden names. A folder plus a
    // file inside it adds that file twice.
    void drop_data() {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("files of any extension in the dropped order")
            << QStringList{"b.txt", "a.vcf", "A/A1/notes.txt"}
            << QStringList{"b.txt", "a.vcf", "A/A1/notes.txt"};
        QTest::newRow("a dropped ~ file is added")
            << QStringList{"~c.vcf"} << QStringList{"~c.vcf"};
        QTest::newRow("a folder gives every file but ~ and hidden ones")
            << QStringList{"A"} << QStringList{"A/x.vcf", "A/A1/notes.txt", "A/A1/z.vcf"};
        QTest::newRow("two folders one after the other")
            << QStringList{"B", "A/A1"} << QStringList{"B/y.vcf", "A/A1/notes.txt", "A/A1/z.vcf"};
        QTest::newRow("a folder and a file inside it")
            << QStringList{"B", "B/y.vcf"} << QStringList{"B/y.vcf", "B/y.vcf"};
    }
    void drop() {
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, added);
        Form1& form = m_fixture->load();
        QList<QUrl> urls;
        for (const QString& path : prefixed(m_tree, dropped)) {
            urls.append(QUrl::fromLocalFile(path));
        }
        QMimeData data;
        data.setUrls(urls);
        QVERIFY(dragIsAccepted(form.ListView1(), &data));
        QDropEvent dropEvent(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(form.ListView1()->viewport(), &dropEvent);
        QCOMPARE(form.ListView1()->entries(), prefixed(m_tree, added));
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // Only local file URLs are accepted; plain text, a web URL and image data are refused at drag
    // enter and add nothing when dropped.
    void otherDragsCannotBeDropped_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("web address") << "url";
        QTest::newRow("image") << "image";
    }
    void otherDragsCannotBeDropped() {
        QFETCH(QString, kind);
        Form1& form = m_fixture->load();
        QMimeData data;
        if (kind == "text") {
            data.setText("BEGIN:VCARD");
        } else if (kind == "url") {
            data.setUrls({QUrl("http://www.veldrane.example/a.vcf")});
        } else {
            data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        }
        QVERIFY(!dragIsAccepted(form.ListView1(), &data));
        QDropEvent dropEvent(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(form.ListView1()->viewport(), &dropEvent);
        QCOMPARE(form.ListView1()->count(), 0);
    }

private:
    // Uses loadShown so that the rows have real geometry; centre and the mouse helpers depend on
    // it.
    FileListView* shownListWith(const QStringList& entries) {
        Form1& form = m_fixture->loadShown();
        for (const QString& entry : entries) {
            form.ListView1()->appendEntry(entry);
        }
        return form.ListView1();
    }

    // `index` counts from 1, like the rows in the test data.
    static QPoint centre(FileListView* list, int index) {
        return list->visualItemRect(list->topLevelItem(index - 1)).center();
    }

    // What a job locks; the Stop button is not among them.
    static QList<QWidget*> lockedControls(Form1& form) {
        return {form.PushButton1(), form.PushButton3(), form.PushButton5(),
                form.PushButton7(), form.Frame1(),      form.Frame3()};
    }

    // Sends only a drag enter event and reports whether the list accepted it.
    static bool dragIsAccepted(FileListView* list, QMimeData* data) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        return enter.isAccepted();
    }

    // Made in init and reset in cleanup; every test reaches the form, dialogs and config through
    // it.
    std::unique_ptr<FormFixture> m_fixture;
    // Root of the folder tree written by init inside the fixture's config folder.
    QString m_tree;
};

// Builds the application object and runs every slot above. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FileListTest)
#include "FileList_test.moc"
