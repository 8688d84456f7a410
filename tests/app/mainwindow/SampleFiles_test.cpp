/*
 * Qt Test cases for how Form1 handles the files in the program's Samples folder. On the first
 * load, the sorted sample paths are stored in the "Snapshot" setting in scrambled form;
 * samplePathsFromSnapshot reads them back. Clicking PushButton3 appends each recorded path not
 * already listed to ListView1, asks kQuestion, opens the Samples folder when the answer is Yes,
 * and sets Text1 (and its saved setting) to "email". Each test gets a new FormFixture from init,
 * and cleanup destroys it before checking that no window is left open.
 */
#include <memory>

#include <QtTest>

#include "app/mainwindow/SampleFiles.h"
#include "app/settings/SettingsStore.h"
#include "support/FormFixture.h"

using namespace tarnwick::app;
using tarnwick::app::test::FormFixture;

namespace {

// The exact text of the question that every PushButton3 click must ask; tests compare the recorded
// message texts with it.
const QString kQuestion = QStringLiteral(
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?");

}  // namespace

class SampleFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, so no test sees another
    // test's fixture.
    void init() { m_fixture = std::make_unique<FormFixture>(); }

    void cleanup() {
        // The fixture is destroyed first so that the windows it owns are gone before the check
        // that no window is left open.
        m_fixture.reset();
        FormFixture::verifyNoWindowLeftOpen();
    }

    void firstStartRecordsTheSamples() {
        // The names are given out of order, so the stored order a, b, c shows that the record is
        // sorted.
        addSamples({"c.vcf", "a.vcf", "b.vcf"});
        m_fixture->load();
        const QString stored = m_fixture->config.stored("Snapshot").toString();
        QVERIFY(!stored.isEmpty());
        QCOMPARE(samplePathsFromSnapshot(stored).join('|'),
                 samplePath("a.vcf") + "|" + samplePath("b.vcf") + "|" + samplePath("c.vcf"));
    }

    // Two rows: no Samples folder at all, and a Samples folder with nothing in it; both must store
    // an empty record and show no message.
    void emptyRecord_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("no Samples folder") << false;
        QTest::newRow("empty Samples folder") << true;
    }
    void emptyRecord() {
        QFETCH(bool, folderExists);
        if (folderExists) {
            QVERIFY(QDir().mkpath(m_fixture->programFile("Samples")));
        }
        m_fixture->load();
        // An empty string is stored rather than nothing, which is what lets a later load take the
        // record again.
        QCOMPARE(m_fixture->config.stored("Snapshot"), QVariant(QString()));
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
    }

    // A stored empty record counts as not yet taken, so this load records a.vcf, which is now
    // present.
    void anEmptyRecordIsTakenAgainAtTheNextStart() {
        m_fixture->config.store("Snapshot", "");
        addSamples({"a.vcf"});
        m_fixture->load();
        QCOMPARE(samplePathsFromSnapshot(m_fixture->config.stored("Snapshot").toString()),
                 QStringList{samplePath("a.vcf")});
    }

    void aRecordIsNeverTakenTwice() {
        // A non-empty record naming a path that does not match the current sample must survive the
        // load unchanged.
        const QString earlier = scrambledSnapshot("/earlier/a.vcf");
        m_fixture->config.store("Snapshot", earlier);
        addSamples({"a.vcf"});
        m_fixture->load();
        QCOMPARE(m_fixture->config.stored("Snapshot").toString(), earlier);
    }

    // Two clicks answered Yes then No: only one folder is opened, each sample is listed once
    // despite the second click, and the edited Text1 is set back to "email", both on screen and in
    // the setting.
    void loadingTwiceAddsOnce() {
        addSamples({"a.vcf", "b.vcf"});
        Form1& form = m_fixture->load();
        m_fixture->dialogs.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
        form.PushButton3()->click();
        form.Text1()->setText("changed");
        form.PushButton3()->click();

        QCOMPARE(form.ListView1()->entries(),
                 QStringList({samplePath("a.vcf"), samplePath("b.vcf")}));
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList({kQuestion, kQuestion}));
        QCOMPARE(m_fixture->dialogs.messages[0].buttons, MessageButtons::YesNo);
        QCOMPARE(m_fixture->dialogs.messages[0].title, QStringLiteral("Tarnwick"));
        QCOMPARE(m_fixture->dialogs.openedUrls,
                 QList<QUrl>{QUrl::fromLocalFile(m_fixture->programFile("Samples"))});
        QCOMPARE(form.Text1()->text(), QStringLiteral("email"));
        QCOMPARE(m_fixture->config.stored("Text1").toString(), QStringLiteral("email"));
    }

    // Listed entries are compared exactly: the upper-case SAMPLES path does not stand for a.vcf,
    // so a.vcf is still appended after it; b.vcf, already listed, is not added again although its
    // file is gone; new.vcf was never recorded, so it is not added.
    void onlyExactlyEqualEntriesCountAsListed() {
        addSamples({"a.vcf", "b.vcf"});
        Form1& form = m_fixture->load();
        const QString otherCase = samplePath("a.vcf").replace("Samples", "SAMPLES");
        form.ListView1()->appendEntry(otherCase);
        form.ListView1()->appendEntry(samplePath("b.vcf"));
        QVERIFY(QFile::remove(m_fixture->programFile("Samples/b.vcf")));
        FormFixture::writeFile(m_fixture->programFile("Samples/new.vcf"), "BEGIN:VCARD\r\n");
        form.PushButton3()->click();
        QCOMPARE(form.ListView1()->entries(),
                 QStringList({otherCase, samplePath("b.vcf"), samplePath("a.vcf")}));
    }

    void withoutARecordNothingIsAdded() {
        // A form built by hand, without the fixture's load, has no record: the click adds nothing
        // but still asks the question and sets Text1.
        Form1 form({m_fixture->dialogs, m_fixture->programFolder.path(), [] { return 0.5; }});
        form.PushButton3()->click();
        QCOMPARE(form.ListView1()->count(), 0);
        QCOMPARE(m_fixture->dialogs.messageTexts(), QStringList{kQuestion});
        QCOMPARE(form.Text1()->text(), QStringLiteral("email"));
    }

    // Saves a value holding every byte from 1 to 255 as Latin-1 text, then reads it from a copy of
    // the INI file under the key "Tarnwick/Snapshot", where SaveSetting put it.
    void everyByteSurvivesTheSettingsFile() {
        QByteArray bytes;
        // Byte 0 is left out; scramblingRoundTrips checks that a scrambled record never holds NUL.
        for (int value = 1; value <= 255; ++value) {
            bytes += static_cast<char>(value);
        }
        SettingsStore store;
        store.SaveSetting("Snapshot", QString::fromLatin1(bytes));
        // A copy under another name is read from disk, not from this process's settings cache.
        const QString copy = m_fixture->config.path() + "/copy.ini";
        QVERIFY(QFile::copy(store.fileName(), copy));
        QSettings reread(copy, QSettings::IniFormat);
        QCOMPARE(reread.value("Tarnwick/Snapshot").toString().toLatin1(), bytes);
    }

    // Rows cover a '|'-joined list of several paths, characters beyond ASCII, and a single path.
    void scramblingRoundTrips_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("three paths") << "/opt/t/Samples/a|/opt/t/Samples/b|/opt/t/Samples/c";
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("/home/zoë/Samples/Зоя.vcf");
        QTest::newRow("one path") << "/x.vcf";
    }
    void scramblingRoundTrips() {
        QFETCH(QString, list);
        // The scrambled form must contain no NUL, must differ from the input, and must read back
        // to the same list once the paths are joined with '|'.
        const QString scrambled = scrambledSnapshot(list);
        QVERIFY(!scrambled.contains(QChar(0)));
        QVERIFY(scrambled != list);
        QCOMPARE(samplePathsFromSnapshot(scrambled).join('|'), list);
    }

private:
    // Writes each named file into the program's Samples folder, all with the same small vCard.
    void addSamples(const QStringList& names) {
        for (const QString& name : names) {
            FormFixture::writeFile(m_fixture->programFile("Samples/" + name),
                                   "BEGIN:VCARD\r\nFN:Sample\r\nEND:VCARD\r\n");
        }
    }

    // Builds the path the record and the list are expected to hold, from the same program folder
    // that addSamples writes to.
    QString samplePath(const QString& name) const {
        return m_fixture->programFile("Samples/" + name);
    }

    std::unique_ptr<FormFixture> m_fixture;
};

QTEST_MAIN(SampleFilesTest)
#include "SampleFiles_test.moc"
