/*
 * Qt Test suite that drives the main window Form1 through a FormFixture, which supplies a
 * temporary user config, fake dialogs, a desktop folder and a program folder. Every slot gets a
 * fresh fixture from init, and cleanup destroys it and then checks that no window stayed open.
 * Tests store settings or create files before calling loadForm, because the form reads its
 * settings while it loads, and then inspect widgets, stored keys and the messages the fake dialogs
 * recorded. The cases cover restoring and storing settings, error reports for bad, damaged or
 * special settings files, the folder and help buttons, optional support files, accessible names,
 * pointer feedback and the layout when resizing. sys/stat.h supplies mkfifo for the named-pipe
 * cases.
 */
#include <sys/stat.h>

#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/PointerCode.h"
#include "app/support/ErrorReport.h"
#include "app/support/FeatureRequest.h"
#include "support/FakeDialogs.h"
#include "support/FormFixture.h"

using namespace tarnwick::app;
using tarnwick::app::test::FakeDialogs;
using tarnwick::app::test::FormFixture;
using tarnwick::app::test::TemporaryUserConfig;

using StoredValues = QMap<QString, QString>;

namespace {

// Location text that composeErrorReport and the report checks below expect for any problem raised
// while the form loads.
const QString kFormLoad = QStringLiteral("Brevimo2021/08/31.Form1.Form_Load");

// Chooses the user action changeHandlersStoreTheirKeys performs; each value has exactly one case
// in its switch.
enum class Gesture {
    TypeText1,
    TypeText2,
    ChooseRule,
    ClickOption2,
    ClickOption1Again,
    ClickCheck1,
    ClickCheck2,
    ClickCheck3
};

// Delivers a synthetic button-less move at local point (2, 2) straight to the widget, so hover
// handling runs without a real pointer; the global position comes from mapToGlobal so both
// coordinates name the same spot.
void moveMouseOver(QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // Caches pointers into the new fixture's members; they stay valid only until cleanup resets
    // the fixture, while m_desktop is held as its own QString.
    void init() {
        m_fixture = std::make_unique<FormFixture>();
        m_config = &m_fixture->config;
        m_dialogs = &m_fixture->dialogs;
        m_desktop = m_fixture->desktop;
        m_programFolder = &m_fixture->programFolder;
    }

    // Resetting first destroys the form along with its fixture, so the check that follows can
    // catch any top-level window that outlived it.
    void cleanup() {
        m_fixture.reset();
        FormFixture::verifyNoWindowLeftOpen();
    }

    // With nothing stored: nine rules with index 0 chosen, folded lines checked and the other two
    // boxes unchecked, the desktop plus a slash as output folder, and Option1 on with Frame4
    // enabled. The last two checks show that loading writes the defaults for Combo1 and Text2 back
    // into the config.
    void firstRunDefaults() {
        loadForm();
        QCOMPARE(m_form->Combo1()->currentIndex(), 0);
        QCOMPARE(m_form->Combo1()->currentText(),
                 QStringLiteral("Remove all lines containing those characters"));
        QCOMPARE(m_form->Combo1()->count(), 9);
        QCOMPARE(m_form->Combo1()->itemText(8),
                 QStringLiteral("Remove contacts not containing those characters"));
        QVERIFY(m_form->Check1()->isChecked());
        QCOMPARE(m_form->Check1()->text(), QStringLiteral("Keep folded vCard lines together"));
        QCOMPARE(m_form->Check2()->text(), QStringLiteral("Regular expression"));
        QCOMPARE(m_form->Check3()->text(), QStringLiteral("Match case"));
        QVERIFY(!m_form->Check2()->isChecked());
        QVERIFY(!m_form->Check3()->isChecked());
        QCOMPARE(m_form->Text1()->text(), QString());
        QCOMPARE(m_form->Text2()->text(), m_desktop + "/");
        QVERIFY(m_form->Option1()->isChecked());
        QVERIFY(!m_form->Option2()->isChecked());
        QVERIFY(m_form->Frame4()->isEnabled());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Tarnwick"));
        QCOMPARE(m_form->ListView1()->headerItem()->text(0), QStringLiteral("VCF File(s)"));
        QCOMPARE(m_form->ListView1()->headerItem()->text(1), QStringLiteral("Result"));
        QCOMPARE(m_form->ListView1()->columnWidth(0), 467);
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_config->stored("Combo1").toString(), QStringLiteral("0"));
        QCOMPARE(m_config->stored("Text2").toString(), m_desktop + "/");
    }

    // Removing the desktop folder before loading makes the output folder fall back to the home
    // directory, still with a trailing separator and without any message.
    void withoutADesktopFolderTheOutputFolderIsHome() {
        QVERIFY(QDir(m_desktop).removeRecursively());
        loadForm();
        QCOMPARE(m_form->Text2()->text(), QDir::homePath() + "/");
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // Each row gives stored keys and the expected rule index, Text1, Text2 and whether Option2
    // ends up selected. Rows expecting the default output folder give m_desktopPlaceholder, which
    // restoresStoredValues replaces with m_desktop plus a slash when comparing.
    void restoresStoredValues_data() {
        QTest::addColumn<StoredValues>("stored");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<bool>("option2");
        QTest::newRow("every option stored") << StoredValues{{"Combo1", "3"},
                                                             {"Text1", "TEL;"},
                                                             {"Text2", "/data/out/"},
                                                             {"Option1", "True"},
                                                             {"Option2", "False"}}
                                             << 3 << "TEL;"
                                             << "/data/out/" << false;
        // An empty drop-down would hide the rule that runs; the first rule is shown instead.
        QTest::newRow("no rule selected shows the first")
            << StoredValues{{"Combo1", "-1"}} << 0 << "" << m_desktopPlaceholder << false;
        // A stored Option2 of True selects it even though Option1 is absent.
        QTest::newRow("second save option with Option1 missing")
            << StoredValues{{"Option2", "True"}} << 0 << "" << m_desktopPlaceholder << true;
        // An empty stored Text2 is kept empty rather than replaced by the desktop default, so an
        // empty key and an absent key load differently.
        QTest::newRow("emptied output folder stays empty") << StoredValues{{"Text2", ""}} << 0 << ""
                                                           << "" << false;
        // The options also accept 0 and 1 as Booleans; here the 1 selects Option2.
        QTest::newRow("numbers as Booleans") << StoredValues{{"Option1", "0"}, {"Option2", "1"}}
                                             << 0 << "" << m_desktopPlaceholder << true;
    }
    void restoresStoredValues() {
        QFETCH(StoredValues, stored);
        QFETCH(int, rule);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(bool, option2);
        // Values go into the config before loadForm, since the form reads them only while loading.
        for (auto value = stored.cbegin(); value != stored.cend(); ++value) {
            m_config->store(value.key(), value.value());
        }
        loadForm();
        QCOMPARE(m_form->Combo1()->currentIndex(), rule);
        QCOMPARE(m_form->Text1()->text(), text1);
        QCOMPARE(m_form->Text2()->text(), text2 == m_desktopPlaceholder ? m_desktop + "/" : text2);
        QCOMPARE(m_form->Option2()->isChecked(), option2);
        // The two options must be exclusive, and Frame4 is enabled exactly when Option1 is on.
        QCOMPARE(m_form->Option1()->isChecked(), !option2);
        QCOMPARE(m_form->Frame4()->isEnabled(), !option2);
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // A null stored value means the key is left unset; the rows show the Booleans are read without
    // regard to case and that 0 reads as false.
    void restoresCheckBoxes_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("folded lines never stored") << "FoldedLines" << QString() << true;
        QTest::newRow("folded lines False") << "FoldedLines"
                                            << "False" << false;
        QTest::newRow("folded lines true in any case") << "FoldedLines"
                                                       << "tRUE" << true;
        QTest::newRow("folded lines a zero") << "FoldedLines"
                                             << "0" << false;
        QTest::newRow("regular expression never stored")
            << "RegularExpression" << QString() << false;
        QTest::newRow("regular expression True") << "RegularExpression"
                                                 << "True" << true;
        QTest::newRow("match case never stored") << "MatchCase" << QString() << false;
        QTest::newRow("match case True") << "MatchCase"
                                         << "True" << true;
        QTest::newRow("match case False") << "MatchCase"
                                          << "False" << false;
    }
    void restoresCheckBoxes() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        // Only a null QString skips storing; an empty string would be stored, which the MatchCase
        // row of the unconvertible test shows is reported as an error.
        if (!stored.isNull()) {
            m_config->store(key, stored);
        }
        loadForm();
        const QHash<QString, QCheckBox*> boxes{{"FoldedLines", m_form->Check1()},
                                               {"RegularExpression", m_form->Check2()},
                                               {"MatchCase", m_form->Check3()}};
        for (auto box = boxes.cbegin(); box != boxes.cend(); ++box) {
            // Boxes whose key the row does not set keep their defaults: FoldedLines checked, the
            // other two unchecked.
            const bool expected = box.key() == key ? checked : box.key() == "FoldedLines";
            QCOMPARE(box.value()->isChecked(), expected);
        }
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // Each row stores one value that cannot be converted, with label being the third argument
    // composeErrorReport receives for that key. Combo1 holding 9 fails because the nine rules
    // occupy indexes 0 to 8.
    void unconvertibleValuesAreReportedAndLoadGoesOn_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("description");
        QTest::newRow("rule is a word")
            << "Combo1"
            << "abc" << 152 << "The setting Combo1 holds \"abc\", which is not a whole number";
        QTest::newRow("rule out of range")
            << "Combo1"
            << "9" << 152 << "The setting Combo1 holds \"9\", which is not a position in the list";
        QTest::newRow("Option1 is no Boolean")
            << "Option1"
            << "maybe" << 154 << "The setting Option1 holds \"maybe\", which is not True or False";
        QTest::newRow("Option2 is no Boolean")
            << "Option2"
            << "yes" << 156 << "The setting Option2 holds \"yes\", which is not True or False";
        QTest::newRow("FoldedLines is no Boolean")
            << "FoldedLines"
            << "on" << 170 << "The setting FoldedLines holds \"on\", which is not True or False";
        QTest::newRow("RegularExpression is no Boolean")
            << "RegularExpression"
            << "perl" << 172
            << "The setting RegularExpression holds \"perl\", which is not True or False";
        QTest::newRow("MatchCase is no Boolean")
            << "MatchCase"
            << "" << 174 << "The setting MatchCase holds \"\", which is not True or False";
    }
    void unconvertibleValuesAreReportedAndLoadGoesOn() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, label);
        QFETCH(QString, description);
        // Text1 is stored too, so its restored value shows that one bad value does not stop the
        // rest of the settings from loading.
        m_config->store(key, text);
        m_config->store("Text1", "kept");
        loadForm();
        // One bad value gives exactly one report.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].title, QStringLiteral("Application Error"));
        QCOMPARE(m_dialogs->messages[0].text, composeErrorReport(description, kFormLoad, label));
        QCOMPARE(m_form->Text1()->text(), QStringLiteral("kept"));
        // Whatever key was bad, the rule ends at index 0, the options stay exclusive and Frame4
        // still follows Option1.
        QCOMPARE(m_form->Combo1()->currentIndex(), 0);
        QVERIFY(m_form->Option1()->isChecked() != m_form->Option2()->isChecked());
        QCOMPARE(m_form->Frame4()->isEnabled(), m_form->Option1()->isChecked());
    }

    void damagedSettingsFileGivesDefaults() {
        // The settings file sits under the Veldrane folder of the config path, which must exist
        // before the damaged file can be written there.
        QVERIFY(QDir().mkpath(m_config->path() + "/Veldrane"));
        QFile file(m_config->settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit length of 24 keeps every byte of the literal, including those after its
        // embedded zero byte, which the length-less constructor would drop.
        file.write(QByteArray("\x01\xff[Tarn\0wick\n=Combo1=\xfe\xfd\n[[", 24));
        file.close();
        loadForm();
        QCOMPARE(m_form->Combo1()->currentIndex(), 0);
        QVERIFY(m_form->Option1()->isChecked());
        QCOMPARE(m_form->Text2()->text(), m_desktop + "/");
        QVERIFY(m_dialogs->messages.isEmpty());
        // Even after the damaged file yields defaults, typing still stores Text1, so the file is
        // writable again.
        QTest::keyClicks(m_form->Text1(), "x");
        QCOMPARE(m_config->stored("Text1").toString(), QStringLiteral("x"));
    }

    // Only the sample record, the one write that start-up itself makes, can tell the user.
    void unwritableSettingsFileGivesDefaultsAndOneReport() {
        // A directory created at the settings file's own path leaves no file that can be written,
        // and loading falls back to defaults.
        QVERIFY(QDir().mkpath(m_config->settingsFile()));
        loadForm();
        QCOMPARE(m_form->Combo1()->currentIndex(), 0);
        QVERIFY(m_form->Option1()->isChecked());
        QCOMPARE(m_dialogs->messages.size(), 1);
        // The report names the Snapshot setting and the load location with its line label; typing
        // afterwards adds no second report, so later failed writes stay silent.
        QVERIFY(m_dialogs->messages[0].text.startsWith("Cannot save the setting Snapshot in "));
        QVERIFY(m_dialogs->messages[0].text.contains(kFormLoad + " at line 108\r\r"));
        QTest::keyClicks(m_form->Text1(), "x");
        QCOMPARE(m_form->Text1()->text(), QStringLiteral("x"));
        QCOMPARE(m_dialogs->messages.size(), 1);
    }

    // A "link" row points a symbolic link at a real file holding a Text1 value, a "dangling link"
    // row points one at a file never created, and a "fifo" row makes a named pipe.
    void specialSettingsFileIsLeftAloneAndReportedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");  // ".lock": the lock file beside the settings file
        QTest::newRow("link to a settings file elsewhere") << "link"
                                                           << "";
        QTest::newRow("link to nowhere") << "dangling link"
                                         << "";
        QTest::newRow("named pipe") << "fifo"
                                    << "";
        QTest::newRow("named pipe as the lock file") << "fifo"
                                                     << ".lock";
        QTest::newRow("link as the lock file") << "dangling link"
                                               << ".lock";
    }
    void specialSettingsFileIsLeftAloneAndReportedOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        const QString place = m_config->settingsFile() + suffix;
        const QString target = m_config->path() + "/elsewhere.ini";
        const QByteArray targetContent = "[Tarnwick]\nText1=from the target\n";
        QVERIFY(QDir().mkpath(m_config->path() + "/Veldrane"));
        if (kind == "fifo") {
            // mkfifo returns 0 on success; encodeName turns the path into the local file-name
            // encoding the C call expects, and 0600 gives read and write to the owner only.
            QCOMPARE(::mkfifo(QFile::encodeName(place).constData(), 0600), 0);
        } else {
            if (kind == "link") {
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(targetContent);
            }
            // The link is made at place and points at target, which exists only in the "link" row.
            QVERIFY(QFile::link(target, place));
        }
        loadForm();
        // Loading reports once that the settings place is not a regular file and does not read
        // through it, so Text1 stays empty even when the target holds a value for it.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].title, QStringLiteral("Application Error"));
        QVERIFY(m_dialogs->messages[0].text.contains(" is not a regular file"));
        QVERIFY(m_dialogs->messages[0].text.contains(kFormLoad + " at line 108\r\r"));
        QCOMPARE(m_form->Text1()->text(), QString());
        // Later edits must neither report again nor write through or replace the special file:
        // links are still links, the pipe is still no link, and the target keeps its bytes or
        // stays absent.
        QTest::keyClicks(m_form->Text1(), "x");
        QTest::mouseClick(m_form->Option2(), Qt::LeftButton);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_form->Option2()->isChecked());
        const QFileInfo settingsPlace(place);
        QCOMPARE(settingsPlace.isSymLink(), kind != "fifo");
        if (kind == "link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), targetContent);
        } else {
            QVERIFY(!QFileInfo::exists(target));
        }
    }

    // Each row pairs a gesture with the keys it must write and their expected stored text.
    void changeHandlersStoreTheirKeys_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<StoredValues>("expected");
        QTest::newRow("typing the condition")
            << Gesture::TypeText1 << StoredValues{{"Text1", "email"}};
        QTest::newRow("typing the output folder")
            << Gesture::TypeText2 << StoredValues{{"Text2", "/srv"}};
        QTest::newRow("choosing a rule") << Gesture::ChooseRule << StoredValues{{"Combo1", "4"}};
        QTest::newRow("choosing the original folder")
            << Gesture::ClickOption2 << StoredValues{{"Option1", "False"}, {"Option2", "True"}};
        QTest::newRow("clicking the chosen option again")
            << Gesture::ClickOption1Again
            << StoredValues{{"Option1", "True"}, {"Option2", "False"}};
        QTest::newRow("unchecking folded lines")
            << Gesture::ClickCheck1 << StoredValues{{"FoldedLines", "False"}};
        QTest::newRow("checking regular expression")
            << Gesture::ClickCheck2 << StoredValues{{"RegularExpression", "True"}};
        QTest::newRow("checking match case")
            << Gesture::ClickCheck3 << StoredValues{{"MatchCase", "True"}};
    }
    void changeHandlersStoreTheirKeys() {
        QFETCH(Gesture, gesture);
        QFETCH(StoredValues, expected);
        loadForm();
        // Each expected key is overwritten with "untouched" after loading, so the comparison sees
        // what the gesture wrote, not what start-up stored.
        for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
            m_config->store(value.key(), "untouched");
        }
        switch (gesture) {
            case Gesture::TypeText1:
                QTest::keyClicks(m_form->Text1(), "email");
                break;
            case Gesture::TypeText2:
                // Text2 starts with the desktop default, so it is emptied first; the stored result
                // is exactly the typed "/srv", with no slash added.
                m_form->Text2()->clear();
                QTest::keyClicks(m_form->Text2(), "/srv");
                break;
            case Gesture::ChooseRule:
                // The index is set from code, not by a click, and Combo1 is still stored as "4",
                // so storing follows any index change.
                m_form->Combo1()->setCurrentIndex(4);
                break;
            case Gesture::ClickOption2:
                QTest::mouseClick(m_form->Option2(), Qt::LeftButton);
                break;
            // Option1 is already selected after loading, yet clicking it again rewrites both
            // option keys.
            case Gesture::ClickOption1Again:
                QTest::mouseClick(m_form->Option1(), Qt::LeftButton);
                break;
            case Gesture::ClickCheck1:
                QTest::mouseClick(m_form->Check1(), Qt::LeftButton);
                break;
            case Gesture::ClickCheck2:
                QTest::mouseClick(m_form->Check2(), Qt::LeftButton);
                break;
            case Gesture::ClickCheck3:
                QTest::mouseClick(m_form->Check3(), Qt::LeftButton);
                break;
        }
        for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
            QCOMPARE(m_config->stored(value.key()).toString(), value.value());
        }
    }

    // Option2 disables Frame4 together with Text2 and PushButton4 but keeps Text2's text; Option1
    // enables them again, and a second Option1 click leaves them enabled.
    void frame4FollowsOption1() {
        m_config->store("Text2", "/data/out/");
        loadForm();
        QTest::mouseClick(m_form->Option2(), Qt::LeftButton);
        QVERIFY(!m_form->Frame4()->isEnabled());
        QVERIFY(!m_form->Text2()->isEnabled());
        QVERIFY(!m_form->PushButton4()->isEnabled());
        QCOMPARE(m_form->Text2()->text(), QStringLiteral("/data/out/"));
        QTest::mouseClick(m_form->Option1(), Qt::LeftButton);
        QVERIFY(m_form->Frame4()->isEnabled());
        QTest::mouseClick(m_form->Option1(), Qt::LeftButton);
        QVERIFY(m_form->Frame4()->isEnabled());
    }

    // picked is the fake folder dialog's answer, with an empty string acting as cancel.
    // LastFolderDot keeps the folder as picked, while Text2 gets a separator appended unless it
    // already ends in one, as the root does.
    void outputFolderButton_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("lastFolderDot");
        QTest::newRow("a folder gets its separator") << "/data/Out"
                                                     << "/data/Out/"
                                                     << "/data/Out";
        QTest::newRow("the root keeps its single separator") << "/"
                                                             << "/"
                                                             << "/";
        QTest::newRow("cancel changes nothing") << ""
                                                << "/before/"
                                                << "/previous";
    }
    void outputFolderButton() {
        QFETCH(QString, picked);
        QFETCH(QString, text2);
        QFETCH(QString, lastFolderDot);
        m_config->store("Text2", "/before/");
        m_config->store("LastFolderDot", "/previous");
        loadForm();
        // The answer must be queued before the click, since the dialog takes it while the click is
        // handled.
        m_dialogs->folderAnswers.push_back(picked);
        QTest::mouseClick(m_form->PushButton4(), Qt::LeftButton);
        QCOMPARE(m_dialogs->folders.size(), 1);
        QCOMPARE(m_dialogs->folders[0].title, QStringLiteral("Please select folder:"));
        // The dialog opens at the stored LastFolderDot, not at the folder shown in Text2.
        QCOMPARE(m_dialogs->folders[0].startFolder, QStringLiteral("/previous"));
        QCOMPARE(m_form->Text2()->text(), text2);
        QCOMPARE(m_config->stored("Text2").toString(), text2);
        QCOMPARE(m_config->stored("LastFolderDot").toString(), lastFolderDot);
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // A queued folder failure makes the fake browser fail with that text, and the click handler
    // reports it under its own location with label 100.
    void failingFolderBrowserIsReported() {
        loadForm();
        m_dialogs->folderFailures.push_back("The folder browser is unavailable");
        QTest::mouseClick(m_form->PushButton4(), Qt::LeftButton);
        QCOMPARE(
            m_dialogs->messageTexts(),
            QStringList({composeErrorReport("The folder browser is unavailable",
                                            "Brevimo2021/08/31.Form1.PushButton4_Click", 100)}));
    }

    // PushButton2 shows the feature request text in a plain OK box titled Tarnwick, leaves Text1
    // as it was and opens nothing in a browser.
    void questionButtonTellsWhereToAsk() {
        loadForm();
        const QString text1 = m_form->Text1()->text();
        QTest::mouseClick(m_form->PushButton2(), Qt::LeftButton);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text, featureRequestText());
        QCOMPARE(m_dialogs->messages[0].title, QStringLiteral("Tarnwick"));
        QCOMPARE(m_dialogs->messages[0].icon, MessageIcon::None);
        QCOMPARE(m_dialogs->messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(m_form->Text1()->text(), text1);
        QVERIFY(m_dialogs->openedUrls.isEmpty());
    }

    // A queued message failure makes showing the help fail; the only recorded text is then the
    // error report of the click handler.
    void questionButtonFailureIsReported() {
        loadForm();
        m_dialogs->messageFailures.push_back("No window system");
        QTest::mouseClick(m_form->PushButton2(), Qt::LeftButton);
        QCOMPARE(m_dialogs->messageTexts(),
                 QStringList({composeErrorReport(
                     "No window system", "Brevimo2021/08/31.Form1.PushButton2_Click", 100)}));
    }

    // The fraction goes to the fixture's load and decides whether start-up opens the home page:
    // the first row expects one opened address, the second none.
    void homePageVisit_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("the one start in a hundred")
            << 0.065 << QList<QUrl>{QUrl("http://www.veldrane.example/")};
        QTest::newRow("any other start") << 0.5 << QList<QUrl>{};
    }
    void homePageVisit() {
        QFETCH(double, fraction);
        QFETCH(QList<QUrl>, opened);
        // Other tests load with FormFixture::kNoHomePageVisit, so only this test can open a page.
        loadForm(fraction);
        QCOMPARE(m_dialogs->openedUrls, opened);
    }

    void supportFilesAreOptional_data() {
        QTest::addColumn<bool>("shipped");
        QTest::newRow("skin and hand shipped") << true;
        QTest::newRow("neither shipped") << false;
    }
    // The skin x/o.cjs and the cursor HAND-M.CUR are copied from TARNWICK_ASSETS_DIR into the
    // program folder; loading must work with or without them.
    void supportFilesAreOptional() {
        QFETCH(bool, shipped);
        if (shipped) {
            QVERIFY(QDir().mkpath(m_programFolder->filePath("x")));
            QVERIFY(
                QFile::copy(TARNWICK_ASSETS_DIR "/x/o.cjs", m_programFolder->filePath("x/o.cjs")));
            QVERIFY(QFile::copy(TARNWICK_ASSETS_DIR "/HAND-M.CUR",
                                m_programFolder->filePath("HAND-M.CUR")));
        }
        loadForm();
        // A style sheet is set only with the skin, and the hand pointer is a bitmap cursor only
        // with the cursor file, otherwise the arrow; neither case shows a message.
        QCOMPARE(m_form->styleSheet().isEmpty(), !shipped);
        m_form->setPointer(PointerCode::kHand);
        QCOMPARE(m_form->cursor().shape(), shipped ? Qt::BitmapCursor : Qt::ArrowCursor);
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // With the skin, a check box shows its frame's white through the room its caption leaves.
    void checkBoxesShowTheirFrame() {
        QVERIFY(QDir().mkpath(m_programFolder->filePath("x")));
        QVERIFY(QFile::copy(TARNWICK_ASSETS_DIR "/x/o.cjs", m_programFolder->filePath("x/o.cjs")));
        loadForm();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // Frame1 is grabbed as an image and sampled 2 pixels inside each box's right edge at its
        // vertical centre, taking the box geometry as Frame1 coordinates; scaling by
        // devicePixelRatio maps logical points to the image's device pixels.
        const QImage frame = m_form->Frame1()->grab().toImage();
        for (const QCheckBox* box : {m_form->Check1(), m_form->Check2(), m_form->Check3()}) {
            const QPoint rightEnd(box->geometry().right() - 2, box->geometry().center().y());
            QCOMPARE(frame.pixelColor(rightEnd * frame.devicePixelRatio()), QColor(Qt::white));
        }
    }

    // What a screen reader announces for each control: its caption, or a name of its own where
    // the caption says nothing ("?", "...") or belongs to a frame or a label.
    void accessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("list") << "ListView1"
                              << "File list";
        QTest::newRow("condition") << "Text1"
                                   << "If file contains";
        QTest::newRow("rule help") << "PushButton2"
                                   << "Rule help";
        QTest::newRow("output folder") << "Text2"
                                       << "Output folder";
        QTest::newRow("folder button") << "PushButton4"
                                       << "Choose output folder";
        QTest::newRow("progress") << "ProgressBar1"
                                  << "Progress";
        QTest::newRow("a button by its caption") << "PushButton8"
                                                 << "Start Removing";
        QTest::newRow("a check box by its caption") << "Check2"
                                                    << "Regular expression";
        QTest::newRow("an option by its caption") << "Option2"
                                                  << "Save results in folder of original file";
    }
    void accessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        loadForm();
        // Controls are looked up by object name.
        QWidget* widget = m_form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void everyControlIsNamedAndLabelsHaveTheirFields() {
        loadForm();
        for (QWidget* widget : m_form->findChildren<QWidget*>()) {
            // Widgets that never take focus or have no object name are skipped; every other one
            // must expose a non-empty accessible name, and a failure prints the widget's object
            // name.
            if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty()) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
        // Label1 is tied to Text1 as its buddy, so the label's text and shortcut lead to that
        // field.
        QCOMPARE(m_form->Label1()->buddy(), m_form->Text1());
        // The drop-down reads out the rule chosen; its label names it.
        QCOMPARE(m_form->Label2()->buddy(), m_form->Combo1());
    }

    void returnPressesTheFocusedButton() {
        loadForm();
        // The spy counts clicked signals, so exactly one emission proves Return activated the
        // button once.
        QSignalSpy clicked(m_form->PushButton2(), &QPushButton::clicked);
        QTest::keyClick(m_form->PushButton2(), Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    // before is the pointer state set up before the hover and after the state expected once the
    // mouse moves over the control.
    void pointerFeedback_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("button shows the hand") << "PushButton8" << 0 << 99;
        QTest::newRow("small button shows the hand") << "PushButton4" << 0 << 99;
        QTest::newRow("frame resets") << "Frame1" << 99 << 0;
        QTest::newRow("inner frame resets") << "Frame4" << 99 << 0;
        QTest::newRow("bare window resets") << "Form1" << 99 << 0;
        QTest::newRow("file list resets") << "ListView1" << 99 << 0;
        QTest::newRow("busy stays over the file list") << "ListView1" << 11 << 11;
        QTest::newRow("text box leaves the hand") << "Text1" << 99 << 99;
        QTest::newRow("busy stays over a button") << "PushButton1" << 11 << 11;
        QTest::newRow("busy stays over a frame") << "Frame3" << 11 << 11;
    }
    void pointerFeedback() {
        QFETCH(QString, control);
        QFETCH(int, before);
        QFETCH(int, after);
        loadForm();
        // Busy is the window's own state, a job under way; the pointer only shows it.
        tarnwick::Reporter job;
        // Rows starting at PointerCode::kBusy install a Reporter as the active job, while all
        // other rows set the pointer directly.
        if (before == PointerCode::kBusy) {
            m_form->setActiveJob(&job);
        } else {
            m_form->setPointer(before);
        }
        // "Form1" targets the window itself, and for the list the move goes to its viewport, the
        // widget that receives mouse events inside a scroll area.
        QWidget* widget = control == "Form1"       ? m_form
                          : control == "ListView1" ? m_form->ListView1()->viewport()
                                                   : m_form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        moveMouseOver(widget);
        QCOMPARE(m_form->pointer(), after);
    }

    // The busy code maps to Qt's wait cursor, the default code back to the arrow.
    void busyPointerIsTheWaitCursor() {
        loadForm();
        m_form->setPointer(PointerCode::kBusy);
        QCOMPARE(m_form->cursor().shape(), Qt::WaitCursor);
        m_form->setPointer(PointerCode::kDefault);
        QCOMPARE(m_form->cursor().shape(), Qt::ArrowCursor);
    }

    // Expected rectangles are in parent coordinates at the designed size 536 by 576; the check
    // boxes and PushButton2 sit inside Frame1, Text2 inside Frame4.
    void layoutFollowsTheDesign_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("file list") << "ListView1" << QRect(8, 8, 520, 169);
        QTest::newRow("condition frame") << "Frame1" << QRect(8, 247, 520, 127);
        QTest::newRow("folded lines box under the rule") << "Check1" << QRect(112, 78, 353, 17);
        QTest::newRow("pattern box under it") << "Check2" << QRect(112, 98, 160, 17);
        QTest::newRow("match case box beside it") << "Check3" << QRect(280, 98, 160, 17);
        QTest::newRow("question button in its frame") << "PushButton2" << QRect(472, 48, 32, 23);
        QTest::newRow("folder box in the inner frame") << "Text2" << QRect(16, 20, 378, 23);
        QTest::newRow("progress bar") << "ProgressBar1" << QRect(8, 542, 520, 27);
    }
    void layoutFollowsTheDesign() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        loadForm();
        // A freshly loaded form has exactly the designed size.
        QCOMPARE(m_form->size(), QSize(536, 576));
        QCOMPARE(m_form->findChild<QWidget*>(control)->geometry(), geometry);
    }

    // The list takes the extra room or gives it up; the rest keeps its designed place relative to
    // the window's edges, and fields widen with the window.
    void resizingGivesTheListTheRoom_data() {
        // The 0 by 0 row asks for less than the minimum and ends at the minimum size.
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(700, 596);
        QTest::newRow("wider only") << QSize(736, 576);
        QTest::newRow("the smallest") << QSize(0, 0);
    }
    void resizingGivesTheListTheRoom() {
        QFETCH(QSize, size);
        loadForm();
        // The window is resizable, may shrink to at most 500 in height, but never below the
        // designed width of 536.
        QVERIFY(m_form->minimumSize() != m_form->maximumSize());
        QVERIFY(m_form->minimumHeight() <= 500);
        QCOMPARE(m_form->minimumWidth(), 536);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        m_form->resize(size);
        // Resizing a shown window may finish later, so the check is retried; expandedTo raises the
        // request to the minimum. dx and dy are the growth over the design, e.g. 700 by 596 gives
        // dx 164 and dy 20, so the list becomes 684 by 189 and Frame1 moves down to 267.
        QTRY_COMPARE(m_form->size(), size.expandedTo(m_form->minimumSize()));
        const QSize actual = m_form->size();
        const int dx = actual.width() - 536;
        const int dy = actual.height() - 576;
        QCOMPARE(m_form->ListView1()->geometry(), QRect(8, 8, 520 + dx, 169 + dy));
        QCOMPARE(m_form->Frame1()->geometry(), QRect(8, 247 + dy, 520 + dx, 127));
        QCOMPARE(m_form->ProgressBar1()->geometry(), QRect(8, 542 + dy, 520 + dx, 27));
        QCOMPARE(m_form->PushButton2()->geometry(), QRect(472 + dx, 48, 32, 23));
        QCOMPARE(m_form->Text2()->geometry(), QRect(16, 20, 378 + dx, 23));
        // PushButton1 and PushButton5 share a row and a width, the right one after the left,
        // ending level with the list's right edge.
        const QRect left = m_form->PushButton1()->geometry();
        const QRect right = m_form->PushButton5()->geometry();
        QCOMPARE(left.top(), right.top());
        QCOMPARE(left.width(), right.width());
        QVERIFY(right.left() > left.right());
        QCOMPARE(right.right(), m_form->ListView1()->geometry().right());
        // Even at its smallest the list shows its header and a few rows.
        QVERIFY(m_form->ListView1()->height() >= 75);
        // The list always ends above the row of buttons, however small the window.
        QVERIFY(m_form->ListView1()->geometry().bottom() < left.top());
    }

private:
    // The form is owned by the fixture; m_form stays valid only until cleanup resets it.
    void loadForm(double fraction = FormFixture::kNoHomePageVisit) {
        m_form = &m_fixture->load(fraction);
    }

    // Text compared against the text2 column; no real folder path has this form.
    inline static const QString m_desktopPlaceholder = QStringLiteral("<desktop>");
    // Owns the form, config, dialogs and folders for one test slot.
    std::unique_ptr<FormFixture> m_fixture;
    Form1* m_form = nullptr;
    // The next three pointers, like m_form, refer into m_fixture and are refreshed by init for
    // each slot.
    TemporaryUserConfig* m_config = nullptr;
    FakeDialogs* m_dialogs = nullptr;
    QTemporaryDir* m_programFolder = nullptr;
    // Desktop path of the fixture, without a trailing slash; expectations add one.
    QString m_desktop;
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Form1Test)
#include "Form1_test.moc"
