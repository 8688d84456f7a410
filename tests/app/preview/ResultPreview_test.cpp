/*
 * Qt Test cases for PreviewRemoval, which applies a RemovalJob to one file without writing
 * anything and returns rows marked kept, removed, changed or skipped, together with counts and the
 * number of changes beyond a limit. They also cover PreviewDialog, which displays such a result,
 * and the list's preview action on Form1, which checks the job the way a run does.
 * rowsAgreeWithTheWrittenResult runs RunRemoval and PreviewRemoval on the same job for every
 * decision file, rule and line mode and requires both to agree.
 */
#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/preview/PreviewDialog.h"
#include "app/preview/ResultPreview.h"
#include "core/run/RemovalRun.h"
#include "core/text/FileError.h"
#include "support/DecisionCases.h"
#include "support/FormFixture.h"

using namespace tarnwick;
using namespace tarnwick::app;
using tarnwick::app::test::FormFixture;

namespace {

const QByteArray kCard =
    "BEGIN:VCARD\r\nFN:Ivo Brandt\r\nEMAIL:ivo@brandt.example\r\n\r\nNOTE:ivo\r\nEND:VCARD\r\n";

// A row as one short text: K kept, R removed, C changed ("old>new"), S skipped ("S<first>x<n>").
QStringList rowTexts(const ResultPreview& preview) {
    QStringList texts;
    for (const PreviewRow& row : preview.rows) {
        const QString number = QString::number(row.lineNumber);
        switch (row.kind) {
            case PreviewRow::Kind::Kept:
                texts.append("K" + number + " " + QString::fromStdString(row.text));
                break;
            case PreviewRow::Kind::Removed:
                texts.append("R" + number + " " + QString::fromStdString(row.text));
                break;
            case PreviewRow::Kind::Changed:
                texts.append("C" + number + " " + QString::fromStdString(row.text) + ">" +
                             QString::fromStdString(row.newText));
                break;
            case PreviewRow::Kind::Skipped:
                // A skipped row is its first line number followed by 'x' and the length of the
                // stretch, e.g. "S14x7".
                texts.append("S" + number + "x" + QString::number(row.skippedLines));
                break;
        }
    }
    return texts;
}

QByteArray numberedLines(int count) {
    QByteArray text;
    for (int number = 1; number <= count; ++number) {
        text += "line " + QByteArray::number(number) + "\n";
    }
    return text;
}

// The text as UTF-16 LE with its byte-order mark.
QByteArray utf16LittleEndian(const QString& text) {
    // Writes the byte-order mark FF FE, then each UTF-16 code unit low byte first; characters
    // outside the BMP come out as their two surrogate units.
    QByteArray bytes("\xFF\xFE");
    for (const QChar unit : text) {
        bytes += static_cast<char>(unit.unicode() & 0xFF);
        bytes += static_cast<char>(unit.unicode() >> 8);
    }
    return bytes;
}

using Counts = QList<quint64>;  // read, written, removed, changed, not shown

// Keeps the outcome of a run of one file.
struct OutcomeHooks final : RemovalHooks {
    // Keeps the outcome of the last file finished; the tests that use it run one file per job.
    void fileFinished(std::size_t /*index*/, const FileOutcome& finished) override {
        outcome = finished;
    }
    FileOutcome outcome;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class ResultPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void preview_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("rowNumber");
        QTest::addColumn<int>("limit");
        QTest::addColumn<Counts>("counts");
        QTest::addColumn<QStringList>("rows");

        // Turns a RemovalRule into the int the rule column holds.
        const auto rule = [](RemovalRule value) { return static_cast<int>(value); };
        // "IVO" matches "Ivo" and "ivo", because case is ignored: of 6 lines read, 3 are removed
        // and 3 written.
        QTest::newRow("lines containing the text are removed")
            << kCard << rule(RemovalRule::RemoveLinesContaining) << "IVO" << 0 << 5000
            << Counts{6, 3, 3, 0, 0}
            << QStringList{
                   "K1 BEGIN:VCARD", "R2 FN:Ivo Brandt", "R3 EMAIL:ivo@brandt.example", "K4 ",
                   "R5 NOTE:ivo",    "K6 END:VCARD"};
        QTest::newRow("lines without the text are removed")
            << kCard << rule(RemovalRule::RemoveLinesNotContaining) << "brandt" << 0 << 5000
            << Counts{6, 2, 4, 0, 0}
            << QStringList{
                   "R1 BEGIN:VCARD", "K2 FN:Ivo Brandt", "K3 EMAIL:ivo@brandt.example", "R4 ",
                   "R5 NOTE:ivo",    "R6 END:VCARD"};
        // Every occurrence is cut out, ignoring case, so "FN:Ivo Brandt" becomes "FN: Brandt"; no
        // line is removed, and the 3 lines with a match count as changed.
        QTest::newRow("removing text changes lines")
            << kCard << rule(RemovalRule::RemoveText) << "ivo" << 0 << 5000 << Counts{6, 6, 0, 3, 0}
            << QStringList{"K1 BEGIN:VCARD",
                           "C2 FN:Ivo Brandt>FN: Brandt",
                           "C3 EMAIL:ivo@brandt.example>EMAIL:@brandt.example",
                           "K4 ",
                           "C5 NOTE:ivo>NOTE:",
                           "K6 END:VCARD"};
        // A line that is exactly the text is kept as it is; a line containing it is cut down to
        // the match in its own case ("Ivo"); a line without it is removed.
        QTest::newRow("keeping only the text changes and removes lines")
            << QByteArray("ivo\nIvo Brandt\nnothing\n") << rule(RemovalRule::KeepOnlyText) << "IVO"
            << 0 << 5000 << Counts{3, 2, 1, 1, 0}
            << QStringList{"K1 ivo", "C2 Ivo Brandt>Ivo", "R3 nothing"};
        QTest::newRow("line number 2 is removed")
            << kCard << rule(RemovalRule::RemoveLineNumber) << "x" << 2 << 5000
            << Counts{6, 5, 1, 0, 0}
            << QStringList{
                   "K1 BEGIN:VCARD", "R2 FN:Ivo Brandt", "K3 EMAIL:ivo@brandt.example", "K4 ",
                   "K5 NOTE:ivo",    "K6 END:VCARD"};
        QTest::newRow("blank lines are removed")
            << kCard << rule(RemovalRule::RemoveBlankLines) << "x" << 0 << 5000
            << Counts{6, 5, 1, 0, 0}
            << QStringList{
                   "K1 BEGIN:VCARD", "K2 FN:Ivo Brandt", "K3 EMAIL:ivo@brandt.example", "R4 ",
                   "K5 NOTE:ivo",    "K6 END:VCARD"};
        // The continuation lines starting with a space or a tab go with their PHOTO property, but
        // each physical line still gets its own row.
        QTest::newRow("a folded vCard property is removed with its continuation lines")
            << QByteArray(
                   "BEGIN:VCARD\r\nPHOTO;ENCODING=b:QUJD\r\n REVG\r\n\tR0hJ\r\n"
                   "FN:Ivo Brandt\r\nEND:VCARD\r\n")
            << rule(RemovalRule::RemoveLinesContaining) << "photo" << 0 << 5000
            << Counts{6, 3, 3, 0, 0}
            << QStringList{"K1 BEGIN:VCARD", "R2 PHOTO;ENCODING=b:QUJD", "R3  REVG",
                           "R4 \tR0hJ",      "K5 FN:Ivo Brandt",         "K6 END:VCARD"};
        // The UTF-16 file is decoded, and "BRÄNDT" matches "Brändt", so case is ignored beyond
        // ASCII too.
        QTest::newRow("a UTF-16 file shows its text")
            << utf16LittleEndian(
                   "BEGIN:VCARD\r\nFN:Ivo Br\u00e4ndt\r\nEMAIL:ivo@brandt.example\r\n"
                   "END:VCARD\r\n")
            << rule(RemovalRule::RemoveLinesContaining) << "BRÄNDT" << 0 << 5000
            << Counts{4, 3, 1, 0, 0}
            << QStringList{"K1 BEGIN:VCARD", "R2 FN:Ivo Br\u00e4ndt", "K3 EMAIL:ivo@brandt.example",
                           "K4 END:VCARD"};
        // Only LF and CRLF end a line: "a\rb" stays one line, "c\r\r\n" gives the line "c\r", and
        // the unterminated "d" is the last of 4 lines.
        QTest::newRow("any line break, and a lone CR inside a line, pair with the output")
            << QByteArray("a\rb\nivo\r\nc\r\r\nd") << rule(RemovalRule::RemoveLinesContaining)
            << "ivo" << 0 << 5000 << Counts{4, 3, 1, 0, 0}
            << QStringList{"K1 a\rb", "R2 ivo", "K3 c\r", "K4 d"};
        QTest::newRow("long unchanged stretches are left out around a change")
            << numberedLines(20) << rule(RemovalRule::RemoveLineNumber) << "x" << 10 << 5000
            << Counts{20, 19, 1, 0, 0}
            << QStringList{"S1x6",        "K7 line 7",   "K8 line 8",   "K9 line 9", "R10 line 10",
                           "K11 line 11", "K12 line 12", "K13 line 13", "S14x7"};
        QTest::newRow("no change at all is one left-out stretch")
            << numberedLines(5) << rule(RemovalRule::RemoveLinesContaining) << "ivo" << 0 << 5000
            << Counts{5, 5, 0, 0, 0} << QStringList{"S1x5"};
        QTest::newRow("a single line is never left out on its own")
            << numberedLines(9) << rule(RemovalRule::RemoveLineNumber) << "x" << 5 << 5000
            << Counts{9, 8, 1, 0, 0}
            << QStringList{"K1 line 1", "K2 line 2", "K3 line 3", "K4 line 4", "R5 line 5",
                           "K6 line 6", "K7 line 7", "K8 line 8", "K9 line 9"};
        // With a limit of 3, only the first 3 of the 10 removals become rows and the other 7 go to
        // changesNotShown, while the counts still cover all 10; no skipped row follows.
        QTest::newRow("changes past the limit are only counted")
            << numberedLines(10) << rule(RemovalRule::RemoveLinesContaining) << "line" << 0 << 3
            << Counts{10, 0, 10, 0, 7} << QStringList{"R1 line 1", "R2 line 2", "R3 line 3"};
        // With a limit of 2, the three context lines after the second change are still shown and
        // then the rows stop; the removal of "ivo 7" only adds 1 to changesNotShown, and 8 - 3 = 5
        // lines are written.
        QTest::newRow("the limit keeps the lines after the last shown change")
            << QByteArray("ivo 1\nivo 2\nkeep 3\nkeep 4\nkeep 5\nkeep 6\nivo 7\nkeep 8\n")
            << rule(RemovalRule::RemoveLinesContaining) << "ivo" << 0 << 2 << Counts{8, 5, 3, 0, 1}
            << QStringList{"R1 ivo 1", "R2 ivo 2", "K3 keep 3", "K4 keep 4", "K5 keep 5"};
    }
    void preview() {
        QFETCH(QByteArray, content);
        QFETCH(int, rule);
        QFETCH(QString, condition);
        QFETCH(int, rowNumber);
        QFETCH(int, limit);
        QFETCH(Counts, counts);
        QFETCH(QStringList, rows);
        QTemporaryDir folder;
        const QString path = folder.filePath("card.vcf");
        FormFixture::writeFile(path, content);
        RemovalJob job;
        job.rule = static_cast<RemovalRule>(rule);
        job.conditionText = condition.toStdString();
        job.rowNumber = rowNumber;

        const ResultPreview preview = PreviewRemoval(job, path.toStdString(), limit);
        QCOMPARE(rowTexts(preview), rows);
        QCOMPARE((Counts{preview.counts.linesRead, preview.counts.linesWritten,
                         preview.counts.linesRemoved, preview.counts.linesChanged,
                         preview.changesNotShown}),
                 counts);
        // The preview leaves the file unchanged and writes nothing else into its folder.
        QCOMPARE(FormFixture::readFile(path), content);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"card.vcf"});
    }

    void missingFileFails() {
        RemovalJob job;
        job.conditionText = "ivo";
        // A file that cannot be read makes PreviewRemoval throw FileError, here with its default
        // limit.
        QVERIFY_THROWS_EXCEPTION(FileError, PreviewRemoval(job, "/no/such/card.vcf"));
    }

    // A hand-made result: the counts are formatted with grouping. Each changed row shows its old
    // lines, then its new ones, and a skipped row takes one line. That gives 1 + 1 + 2 + (2 + 3) +
    // 1 = 10 model rows.
    void dialogShowsTheCountsAndMarksTheLines() {
        ResultPreview preview;
        preview.counts.linesRead = 1204;
        preview.counts.linesWritten = 1010;
        preview.counts.linesRemoved = 180;
        preview.counts.linesChanged = 14;
        preview.changesNotShown = 2311;
        preview.rows = {
            {PreviewRow::Kind::Kept, 1, "BEGIN:VCARD", {}},
            {PreviewRow::Kind::Removed, 2, "EMAIL:ivo@brandt.example", {}},
            {PreviewRow::Kind::Changed, 3, "FN:Ivo Brandt", "FN: Brandt"},
            // A property folded again into more lines than it had.
            {PreviewRow::Kind::Changed, 4, "NOTE:one two\n  three", "NOTE:one\n  tw\n o"},
            {PreviewRow::Kind::Skipped, 6, {}, {}, 1200}};
        // US English gives the "1,204" grouping that the labels are compared with.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PreviewDialog dialog(nullptr, "card.vcf", preview);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview Result: card.vcf"));
        QCOMPARE(dialog.findChild<QLabel*>("counts")->text(),
                 QStringLiteral("1,204 lines read, 1,010 written: 180 removed, 14 changed."));
        QCOMPARE(dialog.findChild<QLabel*>("remainder")->text(),
                 QStringLiteral("2,311 more changes are not shown."));

        const QAbstractItemModel* model = dialog.findChild<QListView*>("lines")->model();
        QCOMPARE(model->rowCount(), 10);
        const auto struck = [&](int row) {
            return model->index(row, 0).data(Qt::FontRole).value<QFont>().strikeOut();
        };
        const auto text = [&](int row) {
            // simplified() collapses whitespace, so the indentation of continuation lines and any
            // padding of the numbers do not matter.
            return model->index(row, 0).data(Qt::DisplayRole).toString().simplified();
        };
        QCOMPARE(text(1), QStringLiteral("2 EMAIL:ivo@brandt.example"));
        QCOMPARE(text(2), QStringLiteral("3 FN:Ivo Brandt"));
        QCOMPARE(text(3), QStringLiteral("3 FN: Brandt"));
        // The old lines numbered as read, the new ones after them, only the first numbered.
        QCOMPARE((QStringList{text(4), text(5), text(6), text(7), text(8)}),
                 (QStringList{"4 NOTE:one two", "5 three", "4 NOTE:one", "tw", "o"}));
        QVERIFY(text(9).contains("1,200 unchanged lines"));
        QList<bool> struckRows;
        for (int row = 0; row < model->rowCount(); ++row) {
            struckRows.append(struck(row));
        }
        // Removed lines and old lines of changed rows are struck out; kept, new and skipped rows
        // are not.
        QCOMPARE(struckRows,
                 (QList<bool>{false, true, true, false, true, true, false, false, false, false}));
    }

    void previewFromTheList_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<std::optional<QString>>("rowAnswer");
        QTest::addColumn<QString>("message");
        // Rule 0 removes lines containing the text, 4 asks for a row number, 6 takes property
        // names. A removed value of -1 means no preview is expected, and the message "<missing>"
        // marks the row whose file is never written.
        QTest::addColumn<int>("removed");
        const std::optional<QString> noRow;
        QTest::newRow("the current rule and text") << 0 << "ivo" << false << noRow << "" << 3;
        QTest::newRow("the row number is asked for")
            << 4 << "x" << false << std::optional<QString>("2") << "" << 1;
        QTest::newRow("a cancelled row number shows nothing")
            << 4 << "x" << false << noRow << "Must be numeric value." << -1;
        QTest::newRow("no text, as for a run")
            << 0 << "" << false << noRow << "Please provide text for: If file contains" << -1;
        QTest::newRow("a pattern a run refuses, in its words")
            << 0 << "(e?mail|x" << true << noRow
            << "The regular expression is not valid at position 10: missing closing parenthesis"
            << -1;
        QTest::newRow("property names a run refuses")
            << 6 << "PHOTO, VERSION" << false << noRow
            << "VERSION cannot be removed: BEGIN, END and VERSION hold the cards together" << -1;
        QTest::newRow("a missing file says why")
            << 0 << "ivo" << false << noRow << "<missing>" << -1;
    }
    void previewFromTheList() {
        QFETCH(int, rule);
        QFETCH(QString, condition);
        QFETCH(bool, regex);
        QFETCH(std::optional<QString>, rowAnswer);
        QFETCH(QString, message);
        QFETCH(int, removed);
        FormFixture fixture;
        const QString output = fixture.outputFolder();
        QVERIFY(QDir().mkpath(output));
        const QString file = message == "<missing>" ? "gone.vcf" : "card.vcf";
        const QString path = fixture.inputFolder() + "/" + file;
        if (message != "<missing>") {
            FormFixture::writeFile(path, kCard);
        }
        // The list holds other.vcf first, a file that does not exist, and the second item is
        // selected, so the preview must use the current item and never read the first.
        Form1& form = fixture.prepareRun({"other.vcf", file}, condition, rule, output);
        form.Check2()->setChecked(regex);
        fixture.dialogs.inputAnswers.push_back(rowAnswer);
        form.ListView1()->setCurrentItem(form.ListView1()->topLevelItem(1));
        form.ListView1()->previewAction()->trigger();

        // Only the row-number rule asks its question, and only once.
        QCOMPARE(fixture.dialogs.inputs.size(), rule == 4 ? 1 : 0);
        if (removed < 0) {
            QCOMPARE(fixture.dialogs.previews.size(), 0);
            QCOMPARE(fixture.dialogs.messages.size(), 1);
            if (message == "<missing>") {
                QVERIFY2(fixture.dialogs.messages[0].text.contains(path),
                         qPrintable(fixture.dialogs.messages[0].text));
            } else {
                QCOMPARE(fixture.dialogs.messages[0].text, message);
            }
        } else {
            QVERIFY(fixture.dialogs.messages.isEmpty());
            QCOMPARE(fixture.dialogs.previews.size(), 1);
            QCOMPARE(fixture.dialogs.previews[0].fileName, QStringLiteral("card.vcf"));
            QCOMPARE(fixture.dialogs.previews[0].preview.counts.linesRead, quint64{6});
            QCOMPARE(fixture.dialogs.previews[0].preview.counts.linesRemoved, quint64(removed));
        }
        // Neither the output folder nor the input folder gains a file from a preview.
        QVERIFY(QDir(output).isEmpty());
        QCOMPARE(QDir(fixture.inputFolder()).entryList(QDir::Files),
                 message == "<missing>" ? QStringList{} : QStringList{"card.vcf"});
    }

    // For every rule and both line modes: the preview's rows, read in order, are the input (kept,
    // removed and old lines) and the written result (kept and new lines), and its counts are the
    // run's.
    void rowsAgreeWithTheWrittenResult() {
        QTemporaryDir folder;
        // For each file and rule from the shared decision cases, both line modes are tried with
        // results saved to the out folder.
        for (const tarnwick::test::DecisionFile& file : tarnwick::test::decisionFiles()) {
            const QString path = folder.filePath(file.name);
            FormFixture::writeFile(path, QByteArray::fromStdString(file.bytes));
            const std::vector<std::string> input = tarnwick::test::textLines(file.bytes);
            for (const tarnwick::test::DecisionRule& rule : tarnwick::test::decisionRules()) {
                for (const LineMode mode : {LineMode::Auto, LineMode::Physical}) {
                    RemovalJob job;
                    job.sourcePaths = {path.toStdString()};
                    job.rule = rule.rule;
                    job.conditionText = rule.text;
                    job.rowNumber = tarnwick::test::kDecisionRow;
                    job.lineMode = mode;
                    job.saveMode = SaveMode::SaveToFolder;
                    job.outputFolder = folder.filePath("out").toStdString();
                    QDir(folder.path()).mkpath("out");
                    const QString label =
                        QStringLiteral("%1 %2 %3")
                            .arg(file.name,
                                 QString::fromLatin1(kRuleNames[static_cast<int>(rule.rule)]),
                                 mode == LineMode::Auto ? "auto" : "physical");
                    OutcomeHooks hooks;
                    RunRemoval(job, hooks);
                    ResultPreview preview;
                    try {
                        // SIZE_MAX as the limit makes every change a row, so the rows can be
                        // replayed into the full input and result.
                        preview = PreviewRemoval(job, path.toStdString(), SIZE_MAX);
                    } catch (const FileError&) {
                        // A preview that cannot read the file is acceptable only if the run failed
                        // on the same file.
                        QVERIFY2(hooks.outcome.kind == FileOutcome::Kind::Failed,
                                 qPrintable(label));
                        continue;
                    }
                    const QString resultPath = folder.filePath("out/") + file.name;
                    const std::vector<std::string> result =
                        QFile::exists(resultPath)
                            ? tarnwick::test::textLines(
                                  FormFixture::readFile(resultPath).toStdString())
                            : std::vector<std::string>{};
                    // Removed so that the next combination's QFile::exists check sees only its own
                    // result.
                    QFile::remove(resultPath);

                    std::vector<std::string> shownInput;
                    std::vector<std::string> shownResult;
                    for (const PreviewRow& row : preview.rows) {
                        // Rows must follow the input in order with no gap: each row starts at the
                        // next input line not yet shown.
                        QCOMPARE(row.lineNumber, shownInput.size() + 1);
                        // A changed row can hold several lines joined by '\n', such as a property
                        // folded again, so they are split back apart.
                        const auto lines = [](const std::string& text) {
                            std::vector<std::string> split;
                            for (const QString& line :
                                 QString::fromStdString(text).split(QLatin1Char('\n'))) {
                                split.push_back(line.toStdString());
                            }
                            return split;
                        };
                        switch (row.kind) {
                            case PreviewRow::Kind::Kept:
                                shownInput.push_back(row.text);
                                shownResult.push_back(row.text);
                                break;
                            case PreviewRow::Kind::Removed:
                                shownInput.push_back(row.text);
                                break;
                            case PreviewRow::Kind::Changed:
                                for (const std::string& line : lines(row.text)) {
                                    shownInput.push_back(line);
                                }
                                for (const std::string& line : lines(row.newText)) {
                                    shownResult.push_back(line);
                                }
                                break;
                            case PreviewRow::Kind::Skipped:
                                for (std::uint64_t i = 0; i < row.skippedLines; ++i) {
                                    // A skipped stretch is unchanged input, so each line goes into
                                    // both lists. The result is filled first, because both lines
                                    // are indexed by shownInput.size() before it grows; the other
                                    // order would copy the next input line into the result.
                                    shownResult.push_back(input[shownInput.size()]);
                                    shownInput.push_back(input[shownInput.size()]);
                                }
                                break;
                        }
                    }
                    QVERIFY2(shownInput == input, qPrintable(label));
                    QVERIFY2(shownResult == result, qPrintable(label));
                    const RuleCounts& ran = hooks.outcome.counts;
                    QVERIFY2(preview.counts.linesRead == ran.linesRead &&
                                 preview.counts.linesWritten == ran.linesWritten &&
                                 preview.counts.linesRemoved == ran.linesRemoved &&
                                 preview.counts.linesChanged == ran.linesChanged &&
                                 preview.counts.propertiesRemoved == ran.propertiesRemoved &&
                                 preview.counts.contactsRemoved == ran.contactsRemoved,
                             qPrintable(label));
                    // The run's count of lines written must equal the number of lines in the file
                    // it wrote.
                    QCOMPARE(ran.linesWritten, result.size());
                }
            }
        }
    }

    void everyChangeShownLeavesNoRemainder() {
        ResultPreview preview;
        // An empty result has nothing beyond the limit, so the dialog creates no "remainder" label
        // at all.
        PreviewDialog dialog(nullptr, "card.vcf", preview);
        QCOMPARE(dialog.findChild<QLabel*>("remainder"), nullptr);
    }
};

QTEST_MAIN(ResultPreviewTest)
#include "ResultPreview_test.moc"
