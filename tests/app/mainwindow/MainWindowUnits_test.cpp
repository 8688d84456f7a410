/*
 * Checks the main window's helper functions on their own, without building the form. Most tests
 * pair a `_data` table with one slot that passes each row to a single function and compares the
 * result. The helpers covered are title shortening, desktop folder resolution, parsing of stored
 * list indices and booleans, locale-aware row numbers, the home page draw, cursor loading, the
 * settings store, and the wording of the replace question, run summary and per-file outcome.
 * `init` and `cleanup` give every test function, and every row of a data-driven one, its own
 * `TemporaryUserConfig`, so files written by one row are gone before the next.
 */
#include <memory>
#include <stdexcept>

#include <QTemporaryDir>
#include <QtTest>

#include "app/mainwindow/ApplicationTitle.h"
#include "app/mainwindow/DesktopFolder.h"
#include "app/mainwindow/HomePageVisit.h"
#include "app/mainwindow/ReplaceQuestion.h"
#include "app/mainwindow/RowNumber.h"
#include "app/mainwindow/RunReport.h"
#include "app/mainwindow/SettingConversions.h"
#include "app/settings/SettingsStore.h"
#include "app/support/CursorFile.h"
#include "support/TemporaryUserConfig.h"

using namespace tarnwick::app;
using tarnwick::app::test::TemporaryUserConfig;

class MainWindowUnitsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this before each test function and before each row of a data-driven one, so settings
    // and cursor files never leak between rows.
    void init() { m_config = std::make_unique<TemporaryUserConfig>(); }
    // Destroying the config here discards its folder before the next row starts.
    void cleanup() { m_config.reset(); }

    void applicationTitle_data() {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("title");
        QTest::newRow("one word stays whole") << "Tarnwick"
                                              << "Tarnwick";
        // At 34 characters this is under 40, yet the last word is still dropped, so the rule is
        // not only about length.
        QTest::newRow("34 characters lose their last word") << "Tarnwick Line Remover for Cards v2"
                                                            << "Tarnwick Line Remover for Cards";
        // At 52 characters this drops "Files" (46 left), then "Text" (41), then "and" (37),
        // stopping at the first length of 40 or fewer.
        QTest::newRow("over 40 characters lose words until 40 or fewer")
            << "Tarnwick Batch Line Remover for vCard and Text Files"
            << "Tarnwick Batch Line Remover for vCard";
        // "…for vCardsss" is exactly 40 characters, so only " Files" goes and the cut stops there.
        QTest::newRow("a cut leaving exactly 40 stops there")
            << "Tarnwick Batch Line Remover for vCardsss Files"
            << "Tarnwick Batch Line Remover for vCardsss";
    }
    void applicationTitle() {
        QFETCH(QString, displayName);
        QFETCH(QString, title);
        QCOMPARE(applicationTitleFor(displayName), title);
    }

    // "<tmp>" stands for an existing folder, "<home>" for the home folder given alongside.
    void desktopFolder_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("folder");
        QTest::newRow("gets its separator") << "<tmp>/Desktop"
                                            << "<tmp>/Desktop/";
        QTest::newRow("keeps a single one") << "<tmp>/Desktop/"
                                            << "<tmp>/Desktop/";
        QTest::newRow("the root") << "/"
                                  << "/";
        // No "Bureau" folder is created, so this falls back to home. The home folder is never
        // created either, so the fallback does not require it to exist.
        QTest::newRow("missing desktop gives home") << "<tmp>/Bureau"
                                                    << "<home>/";
        QTest::newRow("unknown desktop gives home") << ""
                                                    << "<home>/";
    }
    void desktopFolder() {
        QFETCH(QString, location);
        QFETCH(QString, folder);
        // A fresh directory per row in which only "Desktop" exists; every "<tmp>" and "<home>" in
        // both columns is expanded against it before comparing.
        QTemporaryDir temporary;
        QVERIFY(QDir(temporary.path()).mkpath("Desktop"));
        const QString home = temporary.path() + "/home";
        const auto resolve = [&](QString text) {
            return text.replace("<tmp>", temporary.path()).replace("<home>", home);
        };
        QCOMPARE(desktopFolderFrom(resolve(location), home), resolve(folder));
    }

    void noDesktopOrHomeFolderFails() {
        // With neither a desktop location nor a home folder there is nothing to fall back to, so
        // the call throws instead of returning a path.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, desktopFolderFrom(QString(), QString()));
    }

    void listIndex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("last") << "5" << 5;
        QTest::newRow("nothing selected") << "-1" << -1;
        QTest::newRow("blanks around") << " 3 " << 3;
    }
    void listIndex() {
        QFETCH(QString, text);
        QFETCH(int, index);
        // The 5 is the highest accepted index, so 0 to 5 are valid and -1 means no selection;
        // surrounding blanks are trimmed before parsing.
        QCOMPARE(toListIndex("Combo1", text, 5), index);
    }

    void listIndexRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("word") << "abc";
        QTest::newRow("empty") << "";
        // One past the highest index passed in is refused, as are negative values below -1,
        // non-numbers and empty text.
        QTest::newRow("past the last rule") << "6";
        QTest::newRow("below nothing selected") << "-2";
    }
    void listIndexRefused() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, toListIndex("Combo1", text, 5));
    }

    void boolean_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("false in lower case") << "false" << false;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("zero") << "0" << false;
        // Numbers count as booleans with zero false and any other value true, so -1 reads as true;
        // the words are matched without regard to case.
        QTest::newRow("minus one") << "-1" << true;
    }
    void boolean() {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(toBoolean("Option1", text), value);
    }

    void booleanRefused() {
        try {
            toBoolean("Option2", "maybe");
            QFAIL("no failure");
        } catch (const std::runtime_error& failure) {
            // The message names the setting and quotes its stored text, so the user can find the
            // offending entry.
            QCOMPARE(
                QString::fromUtf8(failure.what()),
                QStringLiteral("The setting Option2 holds \"maybe\", which is not True or False"));
        }
    }

    void rowNumber_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<RowNumberAnswer::Kind>("kind");
        QTest::addColumn<int>("value");
        const QLocale c = QLocale::c();
        const QLocale german(QLocale::German, QLocale::Germany);
        using Kind = RowNumberAnswer::Kind;
        QTest::newRow("3") << "3" << c << Kind::Number << 3;
        QTest::newRow("blanks around") << " 7 " << c << Kind::Number << 7;
        // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
        QTest::newRow("2.5 to even") << "2.5" << c << Kind::Number << 2;
        QTest::newRow("3.5 to even") << "3.5" << c << Kind::Number << 4;
        QTest::newRow("-2.5 to even") << "-2.5" << c << Kind::Number << -2;
        QTest::newRow("exponent") << "1e2" << c << Kind::Number << 100;
        // The accepted range is -32768 to 32767. Rounding happens before the range check, so
        // 32767.4 gives 32767, but 32767.5 rounds to 32768 and is out of range.
        QTest::newRow("lowest") << "-32768" << c << Kind::Number << -32768;
        QTest::newRow("rounds down into range") << "32767.4" << c << Kind::Number << 32767;
        QTest::newRow("rounds up out of range") << "32767.5" << c << Kind::OutOfRange << 0;
        // Whenever the kind is not Number, `value` is expected to be 0.
        QTest::newRow("40000") << "40000" << c << Kind::OutOfRange << 0;
        QTest::newRow("1e6") << "1e6" << c << Kind::OutOfRange << 0;
        QTest::newRow("word") << "abc" << c << Kind::NotNumeric << 0;
        QTest::newRow("empty") << "" << c << Kind::NotNumeric << 0;
        // In the C locale a group separator is refused rather than skipped, and "inf" is not taken
        // as a number.
        QTest::newRow("grouping") << "1,000" << c << Kind::NotNumeric << 0;
        QTest::newRow("infinity") << "inf" << c << Kind::NotNumeric << 0;
        // Under a German locale the comma is the decimal mark (2,5 rounds to even, giving 2) and a
        // point makes the text non-numeric.
        QTest::newRow("German decimal comma") << "2,5" << german << Kind::Number << 2;
        QTest::newRow("German point is no decimal") << "2.5" << german << Kind::NotNumeric << 0;
    }
    void rowNumber() {
        QFETCH(QString, answer);
        QFETCH(QLocale, locale);
        QFETCH(RowNumberAnswer::Kind, kind);
        QFETCH(int, value);
        const RowNumberAnswer read = readRowNumber(answer, locale);
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.value, value);
    }

    void homePageDraw_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("visits");
        // The row names imply draw = floor(fraction × 100) + 1, and only draw 7 visits. So 0.06
        // and 0.0699 both give 7, while 0.07 already gives 8.
        QTest::newRow("draw 1") << 0.0 << false;
        QTest::newRow("draw 7, low end") << 0.06 << true;
        QTest::newRow("draw 7, high end") << 0.0699 << true;
        QTest::newRow("draw 8") << 0.07 << false;
        QTest::newRow("draw 100") << 0.999 << false;
    }
    void homePageDraw() {
        QFETCH(double, fraction);
        QFETCH(bool, visits);
        QCOMPARE(drawsHomePageVisit(fraction), visits);
    }

    void cursorFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("hotSpot");
        // A .CUR file supplies its own hot spot; the .ico gets the centre of its 32×32 image, (16,
        // 16).
        QTest::newRow("hand cursor names its fingertip") << "HAND-M.CUR" << QPoint(6, 1);
        QTest::newRow("moving icon uses its centre") << "drag.ico" << QPoint(16, 16);
    }
    void cursorFiles() {
        QFETCH(QString, file);
        QFETCH(QPoint, hotSpot);
        // The assets folder is a compile-time string literal, joined to "/" by adjacent-literal
        // concatenation before the file name is appended.
        const auto cursor = loadCursorFile(QStringLiteral(TARNWICK_ASSETS_DIR "/") + file);
        QVERIFY(cursor.has_value());
        QCOMPARE(cursor->hotSpot(), hotSpot);
        QCOMPARE(cursor->pixmap().size(), QSize(32, 32));
    }

    void unreadableCursorFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        // Both a missing file and a file of arbitrary bytes yield an empty optional rather than an
        // exception.
        QTest::newRow("not an image") << QByteArray("hello, not a cursor") << true;
    }
    void unreadableCursorFiles() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        // The path lies inside this row's temporary config folder, so a created file is removed
        // with it.
        const QString path = m_config->path() + "/pointer.cur";
        if (create) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(!loadCursorFile(path).has_value());
    }

    void settingsKeepEmptyTextAndDefaults() {
        SettingsStore store;
        // While the key is absent the given default comes back and `HasSetting` reports false.
        QCOMPARE(store.GetSetting("Text2", "/home/desk/"), QStringLiteral("/home/desk/"));
        QVERIFY(!store.HasSetting("Text2"));
        // An empty string is stored as a real value, so afterwards the default is no longer
        // returned.
        store.SaveSetting("Text2", "");
        QCOMPARE(store.GetSetting("Text2", "/home/desk/"), QString());
        QVERIFY(store.HasSetting("Text2"));
    }

    void settingsAreOnDiskWhenSaveReturns() {
        SettingsStore store;
        store.SaveSetting("Text1", "email, phone");
        // `stored` reads the file directly rather than through the store, proving `SaveSetting`
        // wrote to disk before returning. Canonical paths are compared so that symlinks in the
        // temporary path do not cause a mismatch.
        QCOMPARE(m_config->stored("Text1").toString(), QStringLiteral("email, phone"));
        QCOMPARE(QFileInfo(store.fileName()).canonicalFilePath(),
                 QFileInfo(m_config->settingsFile()).canonicalFilePath());
    }

    void aLinkPutInPlaceLaterIsLeftAlone() {
        SettingsStore store;
        store.SaveSetting("Combo1", "2");
        const QString target = m_config->path() + "/elsewhere.ini";
        const QByteArray targetContent = "[Tarnwick]\nCombo1=5\n";
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetContent);
        file.close();
        // After one normal save, the settings file is swapped for a symlink to another INI file
        // holding a different Combo1.
        QVERIFY(QFile::remove(m_config->settingsFile()));
        QVERIFY(QFile::link(target, m_config->settingsFile()));

        // The first save after the swap throws, but the second returns normally.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, store.SaveSetting("Text1", "kept"));
        store.SaveSetting("Text2", "also kept");
        // Every value, including the one whose save threw, still reads back from the store, and
        // Combo1 keeps 2 rather than the linked file's 5.
        QCOMPARE(store.GetSetting("Combo1", "0"), QStringLiteral("2"));
        QCOMPARE(store.GetSetting("Text1", ""), QStringLiteral("kept"));
        QCOMPARE(store.GetSetting("Text2", ""), QStringLiteral("also kept"));
        // The link is still a link, and its target keeps its exact original bytes.
        QVERIFY(QFileInfo(m_config->settingsFile()).isSymLink());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), targetContent);
    }

    void unwritableSettingsThrow() {
        // A directory now occupies the settings file's path.
        QVERIFY(QDir().mkpath(m_config->settingsFile()));
        SettingsStore store;
        // Reading still works and returns the default; only saving throws.
        QCOMPARE(store.GetSetting("Combo1", "0"), QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, store.SaveSetting("Combo1", "2"));
    }

    void replaceQuestionText_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("question");
        // With a single folder, that folder is named once and only file names follow; one file
        // uses the singular "file".
        QTest::newRow("one file") << QStringList{"/home/ana/Desktop/contacts.vcf"}
                                  << "1 file in /home/ana/Desktop would be replaced: contacts.vcf";
        QTest::newRow("five names, no more") << QStringList{"/o/a", "/o/b", "/o/c", "/o/d", "/o/e"}
                                             << "5 files in /o would be replaced: a, b, c, d, e";
        // At most five names are listed; with seven files the remaining two are counted as "(and 2
        // more)".
        QTest::newRow("the rest counted")
            << QStringList{"/o/a", "/o/b", "/o/c", "/o/d", "/o/e", "/o/f", "/o/g"}
            << "7 files in /o would be replaced: a, b, c, d, e (and 2 more)";
        // When the files lie in different folders, no folder is named and whole paths are listed.
        QTest::newRow("several folders name whole paths")
            << QStringList{"/x/a_removed.vcf", "/y/a_removed.vcf"}
            << "2 files would be replaced: /x/a_removed.vcf, /y/a_removed.vcf";
        QTest::newRow("the root folder")
            << QStringList{"/a.vcf"} << "1 file in / would be replaced: a.vcf";
    }
    void replaceQuestionText() {
        QFETCH(QStringList, paths);
        QFETCH(QString, question);
        std::vector<std::string> files;
        for (const QString& path : paths) {
            files.push_back(path.toStdString());
        }
        QCOMPARE(replaceQuestion(files), question);
    }

    void runSummary_data() {
        QTest::addColumn<QList<int>>("counts");  // written, no lines, failed, not reached
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("toFolder");
        QTest::addColumn<QString>("summary");
        // Counts of zero are left out of the sentence; when nothing was written it opens with "No
        // results written".
        QTest::newRow("every kind")
            << QList<int>{3, 1, 2, 0} << false << true
            << "3 results written to /out/, 1 file left no lines, 2 failed.";
        QTest::newRow("one result beside its original")
            << QList<int>{1, 0, 0, 0} << false << false << "1 result written beside the originals.";
        QTest::newRow("nothing written") << QList<int>{0, 2, 0, 0} << false << true
                                         << "No results written, 2 files left no lines.";
        // The total here is 10. "Stopped after 3" counts the written, empty and failed files (2 +
        // 1 + 0) and leaves out the 7 not reached.
        QTest::newRow("stopped") << QList<int>{2, 1, 0, 7} << true << true
                                 << "2 results written to /out/, 1 file left no lines.\n"
                                    "Stopped after 3 of 10 files.";
        QTest::newRow("stopped before the only file") << QList<int>{0, 0, 0, 1} << true << false
                                                      << "No results written.\n"
                                                         "Stopped after 0 of 1 file.";
    }
    void runSummary() {
        QFETCH(QList<int>, counts);
        QFETCH(bool, stopped);
        QFETCH(bool, toFolder);
        QFETCH(QString, summary);
        tarnwick::RemovalSummary run;
        run.resultsWritten = counts[0];
        run.filesWithoutOutput = counts[1];
        run.failures = counts[2];
        run.notReached = counts[3];
        run.stopped = stopped;
        // The total passed to the summary is the sum of all four counts, so it always matches the
        // rows.
        const std::size_t files = counts[0] + counts[1] + counts[2] + counts[3];
        QCOMPARE(runSummaryText(run, files,
                                toFolder ? tarnwick::SaveMode::SaveToFolder
                                         : tarnwick::SaveMode::SaveBesideOriginal,
                                "/out/"),
                 summary);
    }

    void outcome_data() {
        QTest::addColumn<int>("kind");
        // Lines removed and changed, properties removed and changed, contacts removed.
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        using Kind = tarnwick::FileOutcome::Kind;
        const QString written = "/home/ana/contacts_removed.vcf";
        QTest::newRow("12 lines removed")
            << int(Kind::Written) << QList<int>{12, 0, 0, 0, 0}
            << "contacts_removed.vcf \u2014 12 lines removed" << written;
        QTest::newRow("1 line removed") << int(Kind::Written) << QList<int>{1, 0, 0, 0, 0}
                                        << "contacts_removed.vcf \u2014 1 line removed" << written;
        QTest::newRow("nothing done") << int(Kind::Written) << QList<int>{0, 0, 0, 0, 0}
                                      << "contacts_removed.vcf \u2014 0 lines removed" << written;
        // Removed properties are reported with their line count in parentheses, and the raw line
        // count is then not repeated.
        QTest::newRow("properties removed")
            << int(Kind::Written) << QList<int>{13, 0, 2, 0, 0}
            << "contacts_removed.vcf \u2014 2 properties removed (13 lines)" << written;
        QTest::newRow("lines changed") << int(Kind::Written) << QList<int>{0, 40, 0, 0, 0}
                                       << "contacts_removed.vcf \u2014 40 lines changed" << written;
        // Removed contacts are reported alone, without the 31 lines they spanned.
        QTest::newRow("contacts removed")
            << int(Kind::Written) << QList<int>{31, 0, 0, 0, 3}
            << "contacts_removed.vcf \u2014 3 contacts removed" << written;
        // Here linesChanged (3) appears inside the parentheses of the changed property rather than
        // as its own "lines changed" clause.
        QTest::newRow("removed and changed")
            << int(Kind::Written) << QList<int>{5, 3, 0, 1, 0}
            << "contacts_removed.vcf \u2014 5 lines removed, 1 property changed (3 lines)"
            << written;
        // Kinds other than Written ignore the counts: five removed lines are not mentioned.
        QTest::newRow("no lines left")
            << int(Kind::NoLinesLeft) << QList<int>{5, 0, 0, 0, 0} << "no lines left, no result"
            << "Every line was removed, so no result was written.";
        QTest::newRow("failed") << int(Kind::Failed) << QList<int>{0, 0, 0, 0, 0}
                                << "failed: No space left on device"
                                << "cannot write /home/ana/contacts_removed.vcf: No space left on "
                                   "device";
        QTest::newRow("not reached")
            << int(Kind::NotReached) << QList<int>{0, 0, 0, 0, 0} << "not reached"
            << "The run was stopped before this file.";
    }
    void outcome() {
        QFETCH(int, kind);
        QFETCH(QList<int>, counts);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        tarnwick::FileOutcome outcome;
        // The table stores the kind as an int because that is the column type; it is cast back
        // here.
        outcome.kind = static_cast<tarnwick::FileOutcome::Kind>(kind);
        outcome.sourcePath = "/home/ana/contacts.vcf";
        outcome.resultPath = "/home/ana/contacts_removed.vcf";
        outcome.counts.linesRemoved = counts[0];
        outcome.counts.linesChanged = counts[1];
        outcome.counts.propertiesRemoved = counts[2];
        outcome.counts.propertiesChanged = counts[3];
        outcome.counts.contactsRemoved = counts[4];
        // Only the Failed row gets a failure. Its second string shows up in `outcomeText` and its
        // third in `outcomeDetail`.
        if (outcome.kind == tarnwick::FileOutcome::Kind::Failed) {
            outcome.failure = tarnwick::RemovalFailure{
                tarnwick::RemovalStep::WriteResult, "No space left on device",
                "cannot write /home/ana/contacts_removed.vcf: No space left on device"};
        }
        // For Written rows the detail is the result path set above.
        QCOMPARE(outcomeText(outcome), text);
        QCOMPARE(outcomeDetail(outcome), detail);
    }

private:
    std::unique_ptr<TemporaryUserConfig> m_config;
};

// `QTEST_MAIN` builds the application object and runs the slots; the moc include is needed because
// this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MainWindowUnitsTest)
#include "MainWindowUnits_test.moc"
