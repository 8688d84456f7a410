/*
 * Drives the whole form through `FormFixture` to check what the user sees during and after a
 * removal run. That covers each file's outcome line, the closing "Done." box and its Open Folder
 * button, error reports and their silencing check box, and stopping by button, Escape or closing
 * the window. Tests queue answers, check-box ticks and message failures on the fixture's dialogs
 * object before clicking Start. Afterwards they read back the recorded messages and opened URLs.
 * `init` writes one card with a single email line and one file holding only email lines, and every
 * run goes through `prepare`, which removes "email" lines into the output folder.
 */
#include <memory>

#include <QTimer>
#include <QtTest>

#include "app/mainwindow/PointerCode.h"
#include "support/FormFixture.h"

using namespace tarnwick::app;
using tarnwick::app::test::AskedMessage;
using tarnwick::app::test::FormFixture;

namespace {

// One contact with exactly one EMAIL line, so a run removes one property of one line and still
// leaves a result.
const QByteArray kCard =
    "BEGIN:VCARD\r\nFN:Lale Demir\r\nEMAIL:lale@demir.example\r\nTEL:+90 555 0101\r\nEND:VCARD\r\n";
// Nothing but email lines, so a run leaves no lines and writes no result.
const QByteArray kOnlyEmails = "EMAIL:lale@demir.example\r\nEMAIL:l.demir@work.example\r\n";
// The check-box label every run error report is expected to carry.
constexpr char kSilence[] = "Don't report further failures of this run";

}  // namespace

class RunFeedbackTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_fixture = std::make_unique<FormFixture>();
        m_input = m_fixture->inputFolder();
        m_output = m_fixture->outputFolder();
        // The output folder must exist before a run writes into it.
        QVERIFY(QDir().mkpath(m_output));
        FormFixture::writeFile(m_input + "/card.vcf", kCard);
        FormFixture::writeFile(m_input + "/emails.vcf", kOnlyEmails);
    }

    void cleanup() {
        // The fixture goes first so that the window check sees what remains after it is torn down.
        m_fixture.reset();
        FormFixture::verifyNoWindowLeftOpen();
    }

    void eachFileShowsItsOutcome_data() {
        QTest::addColumn<bool>("besideOriginals");
        QTest::newRow("into a folder") << false;
        QTest::newRow("beside the originals") << true;
    }
    void eachFileShowsItsOutcome() {
        QFETCH(bool, besideOriginals);
        Form1& form = prepare({"card.vcf", "emails.vcf", "missing.vcf"});
        if (besideOriginals) {
            // Option2 switches to saving beside the originals, where a result gets a "_removed"
            // suffix; saving into the folder keeps the original name.
            form.Option2()->click();
        }
        form.PushButton8()->click();

        const QString result =
            besideOriginals ? m_input + "/card_removed.vcf" : m_output + "/card.vcf";
        FileListView* list = form.ListView1();
        // List rows follow the order of the files passed to `prepare`, starting at 1.
        QCOMPARE(list->outcomeText(1),
                 QFileInfo(result).fileName() +
                     QString::fromUtf8(" \u2014 1 property removed (1 line)"));
        QCOMPARE(list->outcomeDetail(1), result);
        QCOMPARE(list->outcomeText(2), QStringLiteral("no lines left, no result"));
        // A missing input fails with the system's error text, and its detail names the missing
        // path.
        QCOMPARE(list->outcomeText(3), QStringLiteral("failed: No such file or directory"));
        QVERIFY2(list->outcomeDetail(3).contains(m_input + "/missing.vcf"),
                 qPrintable(list->outcomeDetail(3)));

        const AskedMessage done = m_fixture->dialogs.messages.last();
        QCOMPARE(done.text, QStringLiteral("Done."));
        QCOMPARE(done.details.informativeText,
                 (besideOriginals ? QStringLiteral("1 result written beside the originals")
                                  : "1 result written to " + m_output) +
                     ", 1 file left no lines, 1 failed.");
        QCOMPARE(done.details.extraButton, QStringLiteral("Open Folder"));
    }

    void openFolderOpensWhereTheResultsWent_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("opened");
        QTest::newRow("Open Folder") << MessageAnswer::Extra << 1;
        QTest::newRow("OK") << MessageAnswer::Ok << 0;
    }
    void openFolderOpensWhereTheResultsWent() {
        QFETCH(MessageAnswer, answer);
        QFETCH(int, opened);
        Form1& form = prepare({"card.vcf"});
        // The queued answer is consumed by the "Done." box. Only the extra button opens a URL, and
        // it points at the output folder.
        m_fixture->dialogs.messageAnswers.push_back(answer);
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.openedUrls.size(), opened);
        if (opened > 0) {
            QCOMPARE(QDir(m_fixture->dialogs.openedUrls[0].toLocalFile()).canonicalPath(),
                     QDir(m_output).canonicalPath());
        }
    }

    void noFolderToOpenWithoutResults_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("summary");
        QTest::newRow("nothing written") << QStringList{"emails.vcf", "missing.vcf"}
                                         << "No results written, 1 file left no lines, 1 failed.";
        QTest::newRow("results in two folders") << QStringList{"card.vcf", "other/card.vcf"}
                                                << "2 results written beside the originals.";
    }
    void noFolderToOpenWithoutResults() {
        QFETCH(QStringList, files);
        QFETCH(QString, summary);
        // Gives the second row a real input in another folder, so saving beside the originals
        // produces results in two folders.
        FormFixture::writeFile(m_input + "/other/card.vcf", kCard);
        Form1& form = prepare(files);
        form.Option2()->click();
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.messages.last().details.informativeText, summary);
        // There is no Open Folder button when nothing was written or when results went to more
        // than one folder.
        QCOMPARE(m_fixture->dialogs.messages.last().details.extraButton, QString());
    }

    // Each failure is reported with the check box; once it is ticked, the run's later failures
    // only reach the list and the summary.
    void theCheckBoxSilencesFurtherReports_data() {
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<int>("reports");
        QTest::newRow("never ticked") << QList<bool>{false, false, false} << 3;
        QTest::newRow("ticked at the first") << QList<bool>{true} << 1;
        QTest::newRow("ticked at the second") << QList<bool>{false, true} << 2;
    }
    void theCheckBoxSilencesFurtherReports() {
        QFETCH(QList<bool>, ticks);
        QFETCH(int, reports);
        Form1& form = prepare({"gone1.vcf", "gone2.vcf", "card.vcf", "gone3.vcf"});
        // One tick answer is consumed per error report. Once a tick is given, the remaining
        // failures are not reported, so the list needs no more entries.
        m_fixture->dialogs.checkBoxAnswers.assign(ticks.begin(), ticks.end());
        form.PushButton8()->click();

        const QList<AskedMessage>& messages = m_fixture->dialogs.messages;
        // The reports come first and the "Done." box is always last.
        QCOMPARE(messages.size(), reports + 1);
        for (int report = 0; report < reports; ++report) {
            QCOMPARE(messages[report].title, QStringLiteral("Application Error"));
            QCOMPARE(messages[report].details.checkBox, QString::fromLatin1(kSilence));
        }
        QCOMPARE(messages.last().text, QStringLiteral("Done."));
        QVERIFY(messages.last().details.informativeText.endsWith("3 failed."));
        // The last missing file still fails in the list after reports were silenced, and card.vcf
        // between the failures is still written.
        QCOMPARE(form.ListView1()->outcomeText(4),
                 QStringLiteral("failed: No such file or directory"));
        QVERIFY(QFile::exists(m_output + "/card.vcf"));
    }

    // A run cut short by a failure it cannot report leaves the window ready for the next one.
    void aRunEndedByAnUnreportableFailureLeavesTheIdleLook() {
        Form1& form = prepare({"gone.vcf", "card.vcf"});
        // The first message box itself fails with this text. Only one message is recorded and no
        // "Done." box follows, yet the button caption, progress caption and pointer return to
        // their idle values.
        m_fixture->dialogs.messageFailures.push_back("Device not ready");
        form.PushButton8()->click();

        QCOMPARE(m_fixture->dialogs.messages.size(), 1);
        QVERIFY2(m_fixture->dialogs.messages[0].text.startsWith("Device not ready"),
                 qPrintable(m_fixture->dialogs.messages[0].text));
        QCOMPARE(form.PushButton8()->text(), QStringLiteral("Start Removing"));
        QCOMPARE(form.ProgressBar1()->text(), QStringLiteral("Progress Bar"));
        QCOMPARE(form.pointer(), PointerCode::kDefault);
    }

    void thereIsNothingToSilenceInOtherReports() {
        Form1& form = m_fixture->load();
        m_fixture->dialogs.messageFailures.push_back("Device not ready");
        // A failing report raised outside a run offers no check box.
        form.PushButton2()->click();
        QCOMPARE(m_fixture->dialogs.messages.size(), 1);
        QCOMPARE(m_fixture->dialogs.messages[0].details.checkBox, QString());
    }

    // A stop in the middle of a file leaves nothing of it and starts no further file.
    void stopInTheMiddleOfAFile_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Stop") << "button";
        QTest::newRow("Escape") << "escape";
    }
    void stopInTheMiddleOfAFile() {
        QFETCH(QString, gesture);
        // Four blocks of the reader; every yield is due, and the stop comes at the fourth look at
        // the clock once the file has started, that is after its first block.
        FormFixture::writeFile(m_input + "/big.vcf", kCard.repeated(50000));
        // Stays null until `prepare` returns, so clock calls during setup are not counted.
        Form1* form = nullptr;
        QString captionWhileRunning;
        int looksDuringTheFile = 0;
        qint64 ticks = 0;
        // Every call advances the clock by a whole second, so each check for a due yield finds
        // one. Only calls made while the progress caption names big.vcf are counted.
        m_fixture->clockMs = [&] {
            if (form != nullptr && form->ProgressBar1()->text() == "Processing: big.vcf" &&
                ++looksDuringTheFile == 4) {
                // The caption is captured just before stopping to show that the Start button reads
                // "Stop" during a run.
                captionWhileRunning = form->PushButton8()->text();
                if (gesture == "button") {
                    form->PushButton8()->click();
                } else {
                    QTest::keyClick(form, Qt::Key_Escape);
                }
            }
            return ticks += 1000;
        };
        form = &prepare({"big.vcf", "card.vcf"});
        form->PushButton8()->click();

        QVERIFY(looksDuringTheFile >= 4);
        QCOMPARE(captionWhileRunning, QStringLiteral("Stop"));
        // No file at all is left in the output folder, hidden ones included, so nothing partial of
        // big.vcf remains.
        QCOMPARE(QDir(m_output).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(form->ListView1()->outcomeText(2), QStringLiteral("not reached"));
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
        // The stopped file counts neither as done nor in the "0 of 2".
        QVERIFY2(m_fixture->dialogs.messages[0].details.informativeText.endsWith(
                     "\nStopped after 0 of 2 files."),
                 qPrintable(m_fixture->dialogs.messages[0].details.informativeText));
        QCOMPARE(form->PushButton8()->text(), QStringLiteral("Start Removing"));
        QCOMPARE(form->pointer(), PointerCode::kDefault);
        QCOMPARE(form->ProgressBar1()->text(), QStringLiteral("Progress Bar"));
    }

    void escapeWithoutARunDoesNothing() {
        Form1& form = prepare({"card.vcf"});
        // Escape with no run in progress neither asks anything nor writes anything.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
        QVERIFY(QDir(m_output).isEmpty());
    }

    // Closing the window during a run stops it and ends the program, with no box.
    void closingDuringARunStopsItWithoutABox() {
        // The window is shown because closing only ends the event loop for a visible window.
        Form1& form = prepare({"card.vcf", "emails.vcf"}, true);
        // Closes the window at the first progress update, that is, once the run is under way; the
        // visibility check keeps later updates from closing it again.
        connect(form.ProgressBar1(), &QProgressBar::valueChanged, &form, [&] {
            if (form.isVisible()) {
                form.close();
            }
        });
        // As in the program: the run starts from the event loop, which ends when the window
        // closes; a loop that does not end fails the test instead of hanging it.
        QTimer::singleShot(0, &form, [&] { form.PushButton8()->click(); });
        QTimer stuck;
        connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        // After a minute `exec` returns 1 instead of 0, so a loop that never ends fails the
        // comparison.
        stuck.start(60000);
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(!form.isVisible());
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
        QVERIFY(QDir(m_output).isEmpty());
        // Even card.vcf leaves no result, and the second file is marked not reached.
        QCOMPARE(form.ListView1()->outcomeText(2), QStringLiteral("not reached"));
    }

private:
    // The files to remove "email" lines from, with the first rule, into the output folder.
    Form1& prepare(const QStringList& files, bool shown = false) {
        // Arguments are the files, the text to remove, the rule index, the output folder and
        // whether to show the window.
        return m_fixture->prepareRun(files, "email", 0, m_output, shown);
    }

    std::unique_ptr<FormFixture> m_fixture;
    QString m_input;
    QString m_output;
};

QTEST_MAIN(RunFeedbackTest)
#include "RunFeedback_test.moc"
