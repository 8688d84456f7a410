/*
 * Qt Test cases for Form1's PushButton8 ("Start Removing"). FormFixture::prepareRun sets the
 * listed files, the condition text, the rule index and the output folder, and clicking the button
 * starts a run. The tests check the refusals shown before anything is written, the row-number
 * prompt, the progress bar and pointer during a run, the three condition check boxes, the question
 * asked before replacing files, error reports for a failing file, and the locking of controls
 * while the run yields. Dialogs take their answers from queues on the fixture (inputAnswers,
 * replaceAnswers) and are recorded there for comparison.
 */
#include <memory>

#include <QtTest>

#include "app/mainwindow/PointerCode.h"
#include "app/support/ErrorReport.h"
#include "support/FormFixture.h"

using namespace tarnwick::app;
using tarnwick::app::test::AskedMessage;
using tarnwick::app::test::FormFixture;

namespace {

// Removing lines that contain "email", with case ignored as it is by default, turns kCard into
// kCardWithoutEmail.
const QByteArray kCard =
    "BEGIN:VCARD\r\nFN:Mira Holt\r\nEMAIL:mira@holt.example\r\nTEL:+1 555 0100\r\nEND:VCARD\r\n";
const QByteArray kCardWithoutEmail =
    "BEGIN:VCARD\r\nFN:Mira Holt\r\nTEL:+1 555 0100\r\nEND:VCARD\r\n";
// kCard split into its lines, without line ends, for linesWithout.
const QStringList kCardLines = {"BEGIN:VCARD", "FN:Mira Holt", "EMAIL:mira@holt.example",
                                "TEL:+1 555 0100", "END:VCARD"};
// The rule indices as prepareRun takes them, named after the behaviour these tests show for each.
constexpr int kRuleRemoveLinesContaining = 0;
constexpr int kRuleRemoveLineNumber = 4;
constexpr int kRuleRemoveBlankLines = 5;
constexpr int kRuleRemoveProperties = 6;

// Rebuilds kCard without the line numbered lineNumber, counting from 1, with CRLF line ends. For
// example, linesWithout(3) drops the EMAIL line and equals kCardWithoutEmail; 0, or any number
// outside 1 to 5, gives the whole card.
QByteArray linesWithout(int lineNumber) {
    QByteArray text;
    for (int number = 1; number <= kCardLines.size(); ++number) {
        if (number != lineNumber) {
            text += kCardLines[number - 1].toUtf8() + "\r\n";
        }
    }
    return text;
}

// What the progress bar and the window's pointer showed at one moment; the defaulted == lets
// QCOMPARE compare whole lists of them.
struct BarState {
    int value;
    QString text;
    int pointer;
    bool operator==(const BarState&) const = default;
};

}  // namespace

// These types are registered so that test data columns can hold them.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(ReplaceAnswer)

class StartRemovingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Makes C the default locale, so that locale-dependent reading or display of numbers, such
        // as the "2.5" row answer, does not depend on the machine.
        QLocale::setDefault(QLocale::c());
        m_fixture = std::make_unique<FormFixture>();
        m_input = m_fixture->inputFolder();
        m_output = m_fixture->outputFolder();
        QVERIFY(QDir().mkpath(m_output));
        // The same card goes into all three files, so every result is compared with
        // kCardWithoutEmail.
        for (const QString name : {"a.vcf", "b.vcf", "c.vcf"}) {
            FormFixture::writeFile(m_input + "/" + name, kCard);
        }
    }

    void cleanup() {
        m_fixture.reset();
        FormFixture::verifyNoWindowLeftOpen();
    }

    // Each row must produce exactly one refusal. Together the rows show the order of the checks:
    // an empty list is refused before anything else; a missing or empty folder is refused before a
    // missing text; with Option2 the folder is not checked, so the missing text is reported; the
    // property rule then checks the names it is given.
    void startChecks_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("option2");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list, whatever else")
            << QStringList{} << false << "/no/such/folder/"
            << "" << kRuleRemoveLineNumber << "No files added.";
        QTest::newRow("missing output folder")
            << QStringList{"a.vcf"} << false << "/no/such/folder/"
            << "email" << kRuleRemoveLinesContaining
            << "Folder does not exist. Please select another folder.";
        QTest::newRow("empty output folder")
            << QStringList{"a.vcf"} << false << ""
            << "email" << kRuleRemoveLinesContaining
            << "Folder does not exist. Please select another folder.";
        QTest::newRow("original folder passes a missing folder, then needs text")
            << QStringList{"a.vcf"} << true << "/no/such/folder/"
            << "" << kRuleRemoveLinesContaining << "Please provide text for: If file contains";
        // "<out>" is replaced with the real output folder, so the folder check passes and the
        // property-name check is reached.
        QTest::newRow("a card's frame is never removed")
            << QStringList{"a.vcf"} << false << "<out>"
            << "PHOTO, Version" << kRuleRemoveProperties
            << "Version cannot be removed: BEGIN, END and VERSION hold the cards together";
        QTest::newRow("separators name no property")
            << QStringList{"a.vcf"} << false << "<out>"
            << " ,, " << kRuleRemoveProperties << "no property name given";
        QTest::newRow("a name no property has")
            << QStringList{"a.vcf"} << false << "<out>"
            << "PHOTO;VALUE=uri" << kRuleRemoveProperties
            << "no property is named PHOTO;VALUE=uri: a name holds only letters, digits and '-', "
               "with '*' only at its end, and a group prefix such as item1. is not part of it "
               "(use -E for a pattern)";
    }
    void startChecks() {
        QFETCH(QStringList, files);
        QFETCH(bool, option2);
        QFETCH(QString, folder);
        QFETCH(QString, condition);
        QFETCH(int, rule);
        QFETCH(QString, message);
        Form1& form =
            m_fixture->prepareRun(files, condition, rule, folder.replace("<out>", m_output));
        if (option2) {
            // A real mouse click goes through the same signal path as a user's click.
            QTest::mouseClick(form.Option2(), Qt::LeftButton);
        }
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{message});
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Tarnwick"));
        QCOMPARE(m_fixture->dialogs.messages[0].icon, MessageIcon::None);
        QVERIFY(m_fixture->dialogs.inputs.isEmpty());
        QVERIFY(QDir(m_output).isEmpty());
        QVERIFY(!QFile::exists(m_input + "/a_removed.vcf"));
        // The bar still shows its idle text, which proves the run never started.
        QCOMPARE(form.ProgressBar1()->text(), QStringLiteral("Progress Bar"));
    }

    // With Check2 on, the condition is a regular expression, and a bad one is refused before the
    // run. "(e?mail|x" has 9 characters, so the error is reported one past its end, at 10. "éé(x"
    // is 4 characters but 6 bytes in UTF-8, and the error at 5 shows that characters are counted,
    // not bytes.
    void invalidPatternIsRefusedBeforeTheRun_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("message");
        // Positions count characters from 1.
        QTest::newRow("unclosed group")
            << kRuleRemoveLinesContaining << "(e?mail|x"
            << "The regular expression is not valid at position 10: missing closing parenthesis";
        QTest::newRow("an unmatched closing parenthesis")
            << kRuleRemoveLinesContaining << "e?mail|fax)"
            << "The regular expression is not valid at position 11: unmatched closing parenthesis";
        QTest::newRow("letters of two bytes count once")
            << kRuleRemoveLinesContaining << "\u00e9\u00e9(x"
            << "The regular expression is not valid at position 5: missing closing parenthesis";
        // For the property rule with Check2 on, the names are also read as a pattern: the '*' at
        // position 7 follows '|', which cannot be repeated.
        QTest::newRow("property names as a pattern")
            << kRuleRemoveProperties << "PHOTO|*"
            << "The regular expression is not valid at position 7: quantifier does not follow a "
               "repeatable item";
    }
    void invalidPatternIsRefusedBeforeTheRun() {
        QFETCH(int, rule);
        QFETCH(QString, condition);
        QFETCH(QString, message);
        Form1& form = m_fixture->prepareRun({"a.vcf"}, condition, rule, m_output);
        QTest::mouseClick(form.Check2(), Qt::LeftButton);
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{message});
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Tarnwick"));
        QVERIFY(QDir(m_output).isEmpty());
        QCOMPARE(form.ProgressBar1()->text(), QStringLiteral("Progress Bar"));
    }

    // The answer given to the row prompt. Halves round to the even neighbour (2.5 gives 2, 3.5
    // gives 4); 0 removes no line; Cancel and non-numeric text get the same refusal; 40000 lies
    // outside -32768 to 32767.
    void rowNumberPrompt_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("removedLine");
        QTest::newRow("3 removes the third line") << std::optional<QString>("3") << "" << 3;
        QTest::newRow("0 keeps every line") << std::optional<QString>("0") << "" << 0;
        QTest::newRow("2.5 goes to the even 2") << std::optional<QString>("2.5") << "" << 2;
        QTest::newRow("3.5 goes to the even 4") << std::optional<QString>("3.5") << "" << 4;
        QTest::newRow("Cancel") << std::optional<QString>() << "Must be numeric value." << 0;
        QTest::newRow("abc") << std::optional<QString>("abc") << "Must be numeric value." << 0;
        QTest::newRow("40000 is out of range")
            << std::optional<QString>("40000")
            << "The row number must be a whole number from -32768 to 32767." << 0;
    }
    void rowNumberPrompt() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, refusal);
        QFETCH(int, removedLine);
        // The condition "x" only satisfies prepareRun; the line-number rule takes its number from
        // the prompt.
        Form1& form = m_fixture->prepareRun({"a.vcf"}, "x", kRuleRemoveLineNumber, m_output);
        // The empty optional is the row labelled Cancel.
        m_fixture->dialogs.inputAnswers.push_back(answer);
        form.PushButton8()->click();

        QCOMPARE(m_fixture->dialogs.inputs.size(), 1);
        QCOMPARE(m_fixture->dialogs.inputs[0].prompt, QStringLiteral("Enter row number n: "));
        QCOMPARE(m_fixture->dialogs.inputs[0].title, QStringLiteral("Input Row Number n"));
        QCOMPARE(m_fixture->dialogs.inputs[0].defaultText, QStringLiteral("10"));
        if (refusal.isEmpty()) {
            QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
            // A removedLine of 0 makes linesWithout return the whole card, so nothing was removed.
            QCOMPARE(FormFixture::readFile(m_output + "/a.vcf"), linesWithout(removedLine));
        } else {
            QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{refusal});
            QCOMPARE(m_fixture->dialogs.messages[0].title,
                     QStringLiteral("Numerical Value Required"));
            QCOMPARE(m_fixture->dialogs.messages[0].icon, MessageIcon::Warning);
            // A refused answer leaves the output folder empty.
            QVERIFY(QDir(m_output).isEmpty());
        }
    }

    // The rules that never read the text need none: the run asks the job's one check.
    void blankLineRuleRunsWithoutText() {
        // Accepted with an empty condition; kCard has no blank lines, so the result equals the
        // input.
        Form1& form = m_fixture->prepareRun({"a.vcf"}, "", kRuleRemoveBlankLines, m_output);
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
        QCOMPARE(FormFixture::readFile(m_output + "/a.vcf"), kCard);
    }

    // Checks what the bar and pointer show while three files are processed and what they show when
    // "Done." appears.
    void wholeRun() {
        Form1& form = m_fixture->prepareRun({"a.vcf", "b.vcf", "c.vcf"}, "EMAIL",
                                            kRuleRemoveLinesContaining, m_output);
        QList<BarState> seen;
        connect(form.ProgressBar1(), &QProgressBar::valueChanged, &form, [&](int value) {
            // Each change of value is recorded together with the bar text and pointer at that
            // moment.
            seen.append({value, form.ProgressBar1()->text(), form.pointer()});
        });
        BarState atDone{};
        // Captures the state when the final message is asked, so the bar and pointer must be reset
        // before "Done." is shown, not after it.
        m_fixture->dialogs.onMessage = [&](const AskedMessage&) {
            atDone = {form.ProgressBar1()->value(), form.ProgressBar1()->text(), form.pointer()};
        };
        form.PushButton8()->click();

        // With three files the values are 1/3, 2/3 and 3/3 of 100, rounded: 33.33 gives 33 and
        // 66.67 gives 67. Only the first three changes are compared.
        QCOMPARE(seen.mid(0, 3), QList<BarState>({{33, "Processing: a.vcf", PointerCode::kBusy},
                                                  {67, "Processing: b.vcf", PointerCode::kBusy},
                                                  {100, "Processing: c.vcf", PointerCode::kBusy}}));
        QCOMPARE(atDone, (BarState{0, "Progress Bar", PointerCode::kDefault}));
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Tarnwick"));
        for (const QString name : {"a.vcf", "b.vcf", "c.vcf"}) {
            QCOMPARE(FormFixture::readFile(m_output + "/" + name), kCardWithoutEmail);
            // The inputs are left as they were; results go only to the output folder.
            QCOMPARE(FormFixture::readFile(m_input + "/" + name), kCard);
        }
    }

    // Each check box of the Condition Options frame, read as the run takes its job.
    void conditionCheckBoxesShapeTheJob_data() {
        // Check1 joins folded lines, Check2 reads the condition as a pattern, and Check3 makes the
        // match case-sensitive. The NOTE property is folded onto a continuation line " wick", so
        // it unfolds to "NOTE:candlewick". Only the unfolded text contains "lew", which "le+w"
        // needs. head.left(13) is "BEGIN:VCARD\r\n", so in the case-ignoring "mira" row both the
        // FN and EMAIL lines go; with case matched only the lower-case "mira@" in EMAIL matches.
        QTest::addColumn<bool>("foldedLines");
        QTest::addColumn<bool>("regularExpression");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray head = "BEGIN:VCARD\r\nFN:Mira Holt\r\n";
        const QByteArray note = "NOTE:candle\r\n wick\r\n";
        const QByteArray email = "EMAIL:mira@holt.example\r\n";
        const QByteArray tail = "END:VCARD\r\n";
        QTest::newRow("folded lines: the folded note goes whole")
            << true << false << false << "candle" << head + email + tail;
        QTest::newRow("physical lines: line by line")
            << false << false << false << "candle" << head + " wick\r\n" + email + tail;
        QTest::newRow("a pattern sees the unfolded note")
            << true << true << false << "le+w" << head + email + tail;
        QTest::newRow("a pattern ignores case")
            << true << true << false << "^(note|email):" << head + tail;
        QTest::newRow("a pattern matching case")
            << true << true << true << "^(note|EMAIL):" << head + note + tail;
        QTest::newRow("a fixed text ignores case")
            << true << false << false << "mira" << head.left(13) + note + tail;
        QTest::newRow("a fixed text matching case")
            << true << false << true << "mira" << head + note + tail;
    }
    void conditionCheckBoxesShapeTheJob() {
        QFETCH(bool, foldedLines);
        QFETCH(bool, regularExpression);
        QFETCH(bool, matchCase);
        QFETCH(QString, condition);
        QFETCH(QByteArray, expected);
        FormFixture::writeFile(m_input + "/folded.vcf",
                               "BEGIN:VCARD\r\nFN:Mira Holt\r\n"
                               "NOTE:candle\r\n wick\r\n"
                               "EMAIL:mira@holt.example\r\nEND:VCARD\r\n");
        Form1& form =
            m_fixture->prepareRun({"folded.vcf"}, condition, kRuleRemoveLinesContaining, m_output);
        const QList<std::pair<QCheckBox*, bool>> wanted{{form.Check1(), foldedLines},
                                                        {form.Check2(), regularExpression},
                                                        {form.Check3(), matchCase}};
        // Only boxes whose state differs are clicked, so the rows do not depend on how the boxes
        // start.
        for (const auto& [box, checked] : wanted) {
            if (box->isChecked() != checked) {
                QTest::mouseClick(box, Qt::LeftButton);
            }
        }
        form.PushButton8()->click();
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
        QCOMPARE(FormFixture::readFile(m_output + "/folded.vcf"), expected);
    }

    // Files that results would replace are named once, before anything is written.
    void replaceQuestion_data() {
        // olderFiles are placed relative to the parent of the input folder, under in/ and out/,
        // before the run. The "nothing there" row holds only other.vcf, which no result is named
        // after, so no question is asked and its queued Cancel is never used. With KeepBoth, a
        // clashing result gets "_removed" appended to its name; beside the originals the names
        // already end in "_removed", so a clash gets " (2)" instead.
        QTest::addColumn<bool>("besideOriginals");
        QTest::addColumn<QStringList>("olderFiles");  // under the test's folder, holding "older"
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::addColumn<QString>("question");  // empty: nothing asked
        QTest::addColumn<QStringList>("results");
        const QStringList older{"out/a.vcf", "out/b.vcf", "out/other.vcf"};
        const QString twoInOut = "2 files in <root>/out would be replaced: a.vcf, b.vcf";
        QTest::newRow("nothing there: nothing asked")
            << false << QStringList{"out/other.vcf"} << ReplaceAnswer::Cancel << ""
            << QStringList{"out/a.vcf", "out/b.vcf", "out/c.vcf"};
        QTest::newRow("replace") << false << older << ReplaceAnswer::Replace << twoInOut
                                 << QStringList{"out/a.vcf", "out/b.vcf", "out/c.vcf"};
        QTest::newRow("keep both")
            << false << older << ReplaceAnswer::KeepBoth << twoInOut
            << QStringList{"out/a_removed.vcf", "out/b_removed.vcf", "out/c.vcf"};
        QTest::newRow("cancel") << false << older << ReplaceAnswer::Cancel << twoInOut
                                << QStringList{};
        QTest::newRow("beside the originals, keep both")
            << true << QStringList{"in/b_removed.vcf"} << ReplaceAnswer::KeepBoth
            << "1 file in <root>/in would be replaced: b_removed.vcf"
            << QStringList{"in/a_removed.vcf", "in/b_removed (2).vcf", "in/c_removed.vcf"};
        QTest::newRow("beside the originals, replace")
            << true << QStringList{"in/b_removed.vcf"} << ReplaceAnswer::Replace
            << "1 file in <root>/in would be replaced: b_removed.vcf"
            << QStringList{"in/a_removed.vcf", "in/b_removed.vcf", "in/c_removed.vcf"};
    }
    void replaceQuestion() {
        QFETCH(bool, besideOriginals);
        QFETCH(QStringList, olderFiles);
        QFETCH(ReplaceAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, results);
        // The input and output folders sit side by side under this root, as the in/ and out/ paths
        // below show.
        const QString root = QFileInfo(m_input).absolutePath();
        for (const QString& file : olderFiles) {
            FormFixture::writeFile(root + "/" + file, "older");
        }
        Form1& form = m_fixture->prepareRun({"a.vcf", "b.vcf", "c.vcf"}, "email",
                                            kRuleRemoveLinesContaining, m_output);
        if (besideOriginals) {
            QTest::mouseClick(form.Option2(), Qt::LeftButton);
        }
        m_fixture->dialogs.replaceAnswers.push_back(answer);
        int pointerWhenAsked = -1;
        // Records the pointer at the moment of the question: it must be the default pointer, not
        // the busy one, while the user is asked.
        m_fixture->dialogs.onReplace = [&] { pointerWhenAsked = form.pointer(); };
        form.PushButton8()->click();

        const auto& asked = m_fixture->dialogs.replaceQuestions;
        QCOMPARE(asked.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            QCOMPARE(asked[0].text, question.replace("<root>", root));
            QCOMPARE(asked[0].title, QStringLiteral("Tarnwick"));
            QCOMPARE(pointerWhenAsked, PointerCode::kDefault);
        }
        // Counts as cancelled only when a question was actually asked and answered Cancel; a
        // Cancel answer is then followed by no "Done." message.
        const bool cancelled = !question.isEmpty() && answer == ReplaceAnswer::Cancel;
        QCOMPARE(m_fixture->dialogs.messageTexts(),
                 cancelled ? QStringList{} : QStringList{"Done."});
        for (const QString& file : olderFiles) {
            const bool replaced = results.contains(file);
            // An older file not among the results must still hold "older", showing that the run
            // did not touch it.
            QCOMPARE(FormFixture::readFile(root + "/" + file),
                     replaced ? kCardWithoutEmail : QByteArray("older"));
        }
        for (const QString& file : results) {
            QCOMPARE(FormFixture::readFile(root + "/" + file), kCardWithoutEmail);
        }
        // Every file that should exist (older files, results, inputs) is compared with a listing
        // of both folders, which proves the run wrote nothing else.
        QStringList everything = olderFiles + results;
        for (const QString name : {"a.vcf", "b.vcf", "c.vcf"}) {
            everything.append("in/" + name);
        }
        everything.removeDuplicates();
        QStringList onDisk;
        for (const QString folder : {"in", "out"}) {
            for (const QString& name : QDir(root + "/" + folder).entryList(QDir::Files)) {
                onDisk.append(folder + "/" + name);
            }
        }
        everything.sort();
        onDisk.sort();
        QCOMPARE(onDisk, everything);
        QCOMPARE(form.ProgressBar1()->text(), QStringLiteral("Progress Bar"));
        QCOMPARE(form.pointer(), PointerCode::kDefault);
    }

    // With Option2 on, the missing output folder is ignored and the result is written next to the
    // input as a_removed.vcf.
    void resultsBesideTheOriginals() {
        Form1& form = m_fixture->prepareRun({"a.vcf"}, "email", kRuleRemoveLinesContaining,
                                            "/no/such/folder/");
        QTest::mouseClick(form.Option2(), Qt::LeftButton);
        form.PushButton8()->click();
        QCOMPARE(FormFixture::readFile(m_input + "/a_removed.vcf"), kCardWithoutEmail);
    }

    // missing.vcf is never written, so reading it fails. The failure is reported with the title
    // "Application Error" and the file's path, the run goes on to c.vcf, and "Done." follows.
    void failingFileIsReportedAndTheRunGoesOn() {
        Form1& form = m_fixture->prepareRun({"a.vcf", "missing.vcf", "c.vcf"}, "email",
                                            kRuleRemoveLinesContaining, m_output);
        form.PushButton8()->click();
        const QStringList texts = m_fixture->dialogs.messageTexts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Application Error"));
        QVERIFY2(texts[0].contains(m_input + "/missing.vcf"), qPrintable(texts[0]));
        // The first CRLF-separated line of the report is its description; the whole text must
        // equal what composeErrorReport builds from that description and the other two arguments.
        const QString description = texts[0].section("\r\n", 0, 0);
        QCOMPARE(texts[0],
                 composeErrorReport(description, "Brevimo2021/08/31.Form1.PushButton8_Click", 148));
        QCOMPARE(texts[1], QStringLiteral("Done."));
        QCOMPARE(FormFixture::readFile(m_output + "/a.vcf"), kCardWithoutEmail);
        QCOMPARE(FormFixture::readFile(m_output + "/c.vcf"), kCardWithoutEmail);
    }

    // Changes that still reach the controls while the run yields (the window locks them against
    // the user, not against the program) leave the run with what it took at its start, and
    // removal from the list is refused.
    void theRunWorksOnTheJobItTookAtItsStart() {
        Form1& form = m_fixture->prepareRun({"a.vcf", "b.vcf"}, "email", kRuleRemoveLinesContaining,
                                            m_output);
        bool edited = false;
        // On the first progress step the test edits Text1, appends c.vcf and clicks PushButton7.
        // The results still lack EMAIL rather than TEL, c.vcf is not processed, and the list keeps
        // all three entries because the removal was refused.
        connect(form.ProgressBar1(), &QProgressBar::valueChanged, &form, [&] {
            if (!edited) {
                edited = true;
                form.Text1()->setText("TEL");
                form.ListView1()->appendEntry(m_input + "/c.vcf");
                form.PushButton7()->click();
            }
        });
        form.PushButton8()->click();
        QVERIFY(edited);
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{"Done."});
        QCOMPARE(FormFixture::readFile(m_output + "/a.vcf"), kCardWithoutEmail);
        QCOMPARE(FormFixture::readFile(m_output + "/b.vcf"), kCardWithoutEmail);
        QVERIFY(!QFile::exists(m_output + "/c.vcf"));
        QCOMPARE(form.ListView1()->count(), 3);
    }

    // During a run only Stop is live: the list, the options and the other jobs are locked, and
    // the list's own gestures (Delete, double-click, drops, the preview) refuse to act.
    void everythingButStopIsLockedDuringARun() {
        Form1& form = m_fixture->prepareRun({"a.vcf", "b.vcf"}, "email", kRuleRemoveLinesContaining,
                                            m_output, true);
        const QList<QWidget*> locked{form.PushButton1(), form.PushButton3(), form.PushButton5(),
                                     form.PushButton7(), form.Frame1(),      form.Frame3()};
        QList<bool> enabledDuringRun;
        QStringList entriesAfterGestures;
        bool previewOffered = true;
        bool stopLive = false;
        // At the first progress step the test records whether each control is enabled, checks that
        // PushButton8 is live and reads "Stop", then tries Delete, Ctrl+Down and a double-click on
        // the first entry; the entries must stay as they were and the preview action must be
        // disabled.
        connect(form.ProgressBar1(), &QProgressBar::valueChanged, &form, [&] {
            // Guards the checks so the gestures are tried only once, at the first step.
            if (!enabledDuringRun.isEmpty()) {
                return;
            }
            for (QWidget* control : locked) {
                enabledDuringRun.append(control->isEnabled());
            }
            stopLive = form.PushButton8()->isEnabled() && form.PushButton8()->text() == "Stop";
            FileListView* list = form.ListView1();
            list->setCurrentItem(list->topLevelItem(0));
            QTest::keyClick(list, Qt::Key_Delete);
            QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->topLevelItem(0)).center());
            entriesAfterGestures = list->entries();
            previewOffered = list->previewAction()->isEnabled();
        });
        form.PushButton8()->click();
        QCOMPARE(enabledDuringRun, QList<bool>(locked.size(), false));
        QVERIFY(stopLive);
        QCOMPARE(entriesAfterGestures, QStringList({m_input + "/a.vcf", m_input + "/b.vcf"}));
        QVERIFY(!previewOffered);
        // After the run every locked control, the preview action and the Start label come back.
        for (QWidget* control : locked) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QVERIFY(form.ListView1()->previewAction()->isEnabled());
        QCOMPARE(form.PushButton8()->text(), QStringLiteral("Start Removing"));
    }

private:
    // Set again by init before every test.
    std::unique_ptr<FormFixture> m_fixture;
    QString m_input;
    QString m_output;
};

QTEST_MAIN(StartRemovingTest)
#include "StartRemoving_test.moc"
