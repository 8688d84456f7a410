/*
 * Exercises the error trap and its helpers against FakeDialogs, which records each message box
 * instead of showing it. Each test builds an ErrorTrap over the dialogs and a fixed location, then
 * runs numbered steps through line, test or stops in call order. A step that throws is turned into
 * one warning whose text comes from composeErrorReport, unless an interceptor claims the failure
 * and ends the trap. The remaining tests cover displayLines, the feature request text,
 * FileIsPresent and the timing of EventPump.
 */
#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/support/ErrorReport.h"
#include "app/support/ErrorTrap.h"
#include "app/support/EventPump.h"
#include "app/support/FeatureRequest.h"
#include "app/support/FileIsPresent.h"
#include "app/support/QtDialogs.h"
#include "support/FakeDialogs.h"

using namespace tarnwick::app;
using tarnwick::app::test::FakeDialogs;

namespace {

// Every expected report is built from this same location, so it is compared verbatim and never
// parsed.
const QString kLocation = QStringLiteral("Brevimo2021/08/31.Form1.PushButton7_Click");

// The std::runtime_error text becomes the report description, as the expected texts show.
void fail(const char* description) {
    throw std::runtime_error(description);
}

// A routine without a trap of its own.
int untrappedCallee() {
    // Throws before returning, so the return is never reached and the caller's assignment never
    // happens.
    fail("Permission denied");
    return 1;
}

}  // namespace

class ErrorTrapTest : public QObject {
    Q_OBJECT

private slots:
    // A report is the description, CR LF, "in <location> at line <label>", then CR CR and a
    // contact sentence; an empty description still leaves the leading CR LF.
    void reportText_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("label");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("file failure at the first line")
            << QStringLiteral("open /data/a.vcf: No such file or directory") << 100
            << QByteArray(
                   "open /data/a.vcf: No such file or directory\r\nin "
                   "Brevimo2021/08/31.Form1.PushButton7_Click at line 100\r\rPlease email "
                   "screenshot of this message to support@veldrane.example");
        QTest::newRow("empty description still starts with CR LF")
            << QString() << 226
            << QByteArray(
                   "\r\nin Brevimo2021/08/31.Form1.PushButton7_Click at line 226\r\rPlease "
                   "email screenshot of this message to support@veldrane.example");
    }
    void reportText() {
        QFETCH(QString, description);
        QFETCH(int, label);
        QFETCH(QByteArray, expected);
        // Compared as UTF-8 bytes so that each CR and LF must match exactly.
        QCOMPARE(composeErrorReport(description, kLocation, label).toUtf8(), expected);
    }

    void reportIsAWarningTitledApplicationError() {
        FakeDialogs dialogs;
        // The argument order is location, label, description, which differs from
        // composeErrorReport.
        ShowErrorReport(dialogs, kLocation, 104, QStringLiteral("Disk full"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Application Error"));
        QCOMPARE(dialogs.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(dialogs.messages[0].buttons, MessageButtons::Ok);
    }

    // The throw aborts the rest of the step, so "102 finished" is never recorded, yet the trap
    // goes on to step 104.
    void failingLineIsReportedAndTheNextLineRuns() {
        FakeDialogs dialogs;
        QStringList ran;
        ErrorTrap trap(dialogs, kLocation);
        trap.line(100, [&] { ran << "100"; });
        trap.line(102, [&] {
            fail("Bad file name");
            ran << "102 finished";
        });
        trap.line(104, [&] { ran << "104"; });
        QCOMPARE(ran, QStringList({"100", "104"}));
        QCOMPARE(dialogs.messageTexts(),
                 QStringList({composeErrorReport("Bad file name", kLocation, 102)}));
    }

    // Each failing step gives its own report in call order, and a failure does not end the trap.
    void twoFailingLinesGiveTwoReportsInOrder() {
        FakeDialogs dialogs;
        bool lastLineRan = false;
        ErrorTrap trap(dialogs, kLocation);
        trap.line(100, [] { fail("first"); });
        trap.line(102, [] { fail("second"); });
        trap.line(104, [&] { lastLineRan = true; });
        QCOMPARE(dialogs.messageTexts(),
                 QStringList({composeErrorReport("first", kLocation, 100),
                              composeErrorReport("second", kLocation, 102)}));
        QVERIFY(lastLineRan);
    }

    // When the condition itself throws, test returns true as if it held, and the current label
    // stays at that step.
    void failingTestRunsTheThenBranch() {
        FakeDialogs dialogs;
        ErrorTrap trap(dialogs, kLocation);
        const bool entered = trap.test(100, [] {
            fail("Overflow");
            return false;
        });
        QVERIFY(entered);
        QCOMPARE(trap.currentLabel(), 100);
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // Outcome 1 holds, so there is no stop; 0 does not hold, so stops is true; -1 throws, giving
    // one report and no stop.
    void guardClause_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<int>("reports");
        QTest::newRow("holds: goes on") << 1 << false << 0;
        QTest::newRow("does not hold: stops") << 0 << true << 0;
        QTest::newRow("fails: reported, goes on") << -1 << false << 1;
    }
    void guardClause() {
        QFETCH(int, outcome);
        QFETCH(bool, stops);
        QFETCH(int, reports);
        FakeDialogs dialogs;
        ErrorTrap trap(dialogs, kLocation);
        QCOMPARE(trap.stops(100,
                            [&] {
                                if (outcome < 0) {
                                    fail("Overflow");
                                }
                                return outcome == 1;
                            }),
                 stops);
        QCOMPARE(dialogs.messages.size(), reports);
    }

    // A failure raised inside a called function is reported under the label of the step that
    // called it, 148 here.
    void untrappedCalleeIsReportedUnderTheCallersLabel() {
        FakeDialogs dialogs;
        int value = 7;
        ErrorTrap trap(dialogs, kLocation);
        trap.line(100, [] {});
        trap.line(148, [&] { value = untrappedCallee(); });
        QCOMPARE(value, 7);
        QCOMPARE(dialogs.messageTexts(),
                 QStringList({composeErrorReport("Permission denied", kLocation, 148)}));
    }

    // The interceptor claims only SelectionOverflow; a claimed failure ends the trap, skips later
    // steps and shows nothing.
    void interceptedFailureEndsTheOperationWithoutReport() {
        FakeDialogs dialogs;
        bool laterLineRan = false;
        ErrorTrap trap(dialogs, kLocation, [](const std::exception& failure) {
            return dynamic_cast<const SelectionOverflow*>(&failure) != nullptr;
        });
        trap.line(100, [] { throw SelectionOverflow(); });
        trap.line(102, [&] { laterLineRan = true; });
        QVERIFY(trap.ended());
        QVERIFY(!laterLineRan);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // An interceptor returning false leaves the normal path in place: one report, and the trap is
    // not ended.
    void otherFailuresPassTheInterceptor() {
        FakeDialogs dialogs;
        ErrorTrap trap(dialogs, kLocation, [](const std::exception&) { return false; });
        trap.line(100, [] { fail("Out of memory"); });
        QVERIFY(!trap.ended());
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // CR LF and a lone CR each become LF, so CR CR yields an empty line, while an existing LF is
    // kept.
    void displayLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("CR CR makes an empty line") << "a\r\rb"
                                                   << "a\n\nb";
        QTest::newRow("mixed") << "a\r\nb\r\rc"
                               << "a\nb\n\nc";
        QTest::newRow("LF stays") << "a\nb"
                                  << "a\nb";
    }
    void displayLines() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(tarnwick::app::displayLines(text), shown);
    }

    // The blank middle line comes from the second CR LF pair, giving three lines.
    void featureRequestHasThreeLines() {
        QCOMPARE(featureRequestText().toUtf8(),
                 QByteArray("Do you need remove features added?\r\n\r\nPlease contact Team "
                            "Veldrane at http://www.veldrane.example/contact/"));
    }

    void fileIsPresent_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("present");
        QTest::newRow("existing file") << "card.vcf" << true;
        QTest::newRow("missing file") << "missing.vcf" << false;
        QTest::newRow("inside a missing folder") << "nowhere/card.vcf" << false;
    }
    void fileIsPresent() {
        QFETCH(QString, relativePath);
        QFETCH(bool, present);
        // The temporary folder holds only card.vcf, so a missing file and a path through a missing
        // folder both give false.
        QTemporaryDir folder;
        QFile card(folder.filePath("card.vcf"));
        QVERIFY(card.open(QIODevice::WriteOnly));
        card.close();
        QCOMPARE(FileIsPresent(folder.filePath(relativePath)), present);
    }

    // Posted work runs at the first yield and again once the interval has passed, not between.
    void eventPumpYieldsOnlyWhenDue() {
        qint64 now = 1000;
        EventPump pump([&] { return now; });
        int handled = 0;
        const auto post = [&] {
            // The queued call is only posted, so handled rises only when the pump processes
            // events.
            QMetaObject::invokeMethod(
                this, [&] { ++handled; }, Qt::QueuedConnection);
        };
        post();
        pump.yieldIfDue();
        QCOMPARE(handled, 1);
        post();
        // One millisecond short of the interval, so this yield must leave the second call waiting.
        now += EventPump::kIntervalMs - 1;
        pump.yieldIfDue();
        QCOMPARE(handled, 1);
        now += 1;
        pump.yieldIfDue();
        QCOMPARE(handled, 2);
    }
};

// No GUI is needed because FakeDialogs answers every dialog without showing a window.
QTEST_GUILESS_MAIN(ErrorTrapTest)
#include "ErrorTrap_test.moc"
