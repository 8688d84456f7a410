/*
 * Builds an installed layout in a fresh temporary folder for each test: the program in prefix/bin,
 * its data in prefix/share/tarnwick, and two XDG data folders. init points XDG_DATA_HOME and
 * XDG_DATA_DIRS into that folder, and cleanup puts back the earlier values. lookupOrder places the
 * skin and a sample card in the chosen holders. It then expects supportFilePath to return the
 * first holder in this order: beside the program, the installed share folder, the first XDG
 * folder, the second. When no holder has the file, the expected path is the one beside the
 * program. relativeProgramFolder checks the folder list derived from a program folder.
 */
#include <memory>

#include <QtTest>

#include "app/support/SupportFiles.h"

using namespace tarnwick::app;

// An installed layout in a temporary folder: the program in prefix/bin, its data in
// prefix/share/tarnwick, and two XDG data folders elsewhere.
class SupportFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        m_previousDataDirs = qgetenv("XDG_DATA_DIRS");
        // XDG_DATA_DIRS is colon-separated; the rows expect "first" to be preferred over "second".
        qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("home-data")).toUtf8());
        qputenv("XDG_DATA_DIRS", (m_root->filePath(QStringLiteral("first")) + QLatin1Char(':') +
                                  m_root->filePath(QStringLiteral("second")))
                                     .toUtf8());
    }
    void cleanup() {
        // Both variables are restored before the temporary tree is deleted.
        qputenv("XDG_DATA_HOME", m_previousDataHome);
        qputenv("XDG_DATA_DIRS", m_previousDataDirs);
        m_root.reset();
    }

    void lookupOrder_data() {
        QTest::addColumn<QStringList>("holders");
        QTest::addColumn<QString>("found");
        const QString beside = QStringLiteral("beside");
        const QString share = QStringLiteral("share");
        const QString first = QStringLiteral("first");
        const QString second = QStringLiteral("second");
        QTest::newRow("only beside the program") << QStringList{beside} << beside;
        QTest::newRow("beside wins over share") << QStringList{share, beside} << beside;
        QTest::newRow("installed share folder") << QStringList{share} << share;
        QTest::newRow("share wins over XDG") << QStringList{second, share, first} << share;
        QTest::newRow("first XDG data folder") << QStringList{second, first} << first;
        QTest::newRow("second XDG data folder") << QStringList{second} << second;
        QTest::newRow("nowhere: named beside the program") << QStringList{} << beside;
    }
    void lookupOrder() {
        QFETCH(QStringList, holders);
        QFETCH(QString, found);
        for (const QString& holder : holders) {
            // The sample card makes the samples folder exist in the same holders as the skin, so
            // both lookups expect the same winner.
            place(holder, QString::fromLatin1(kSkinFile));
            place(holder, QStringLiteral("Samples/Ada Quill.vcf"));
        }
        QCOMPARE(
            supportFilePath(location(QStringLiteral("beside")), QString::fromLatin1(kSkinFile)),
            QDir(location(found)).filePath(QString::fromLatin1(kSkinFile)));
        QCOMPARE(supportFilePath(location(QStringLiteral("beside")),
                                 QString::fromLatin1(kSamplesFolder)),
                 QDir(location(found)).filePath(QString::fromLatin1(kSamplesFolder)));
    }

    // Worked case: the program folder /opt/tw/bin gives /opt/tw/share/tarnwick from its parent,
    // and the data folder /usr/share gains /tarnwick. The expected order is program folder,
    // installed share, then the data folders.
    void relativeProgramFolder() {
        const QString program = QStringLiteral("/opt/tw/bin");
        QCOMPARE(supportFolders(program, {QStringLiteral("/usr/share")}),
                 (QStringList{program, QStringLiteral("/opt/tw/share/tarnwick"),
                              QStringLiteral("/usr/share/tarnwick")}));
    }

private:
    // beside maps to prefix/bin and share to prefix/share/tarnwick; any other name becomes
    // root/<name>/tarnwick, which matches an entry of XDG_DATA_DIRS plus the program's subfolder.
    QString location(const QString& holder) const {
        if (holder == QStringLiteral("beside")) {
            return m_root->filePath(QStringLiteral("prefix/bin"));
        }
        if (holder == QStringLiteral("share")) {
            return m_root->filePath(QStringLiteral("prefix/share/tarnwick"));
        }
        return m_root->filePath(holder + QStringLiteral("/tarnwick"));
    }
    // Creates an empty file after making its parent folders; for the lookup only the file's
    // existence counts.
    void place(const QString& holder, const QString& relativeName) {
        const QString path = QDir(location(holder)).filePath(relativeName);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QByteArray m_previousDataHome;
    QByteArray m_previousDataDirs;
};

QTEST_GUILESS_MAIN(SupportFilesTest)
#include "SupportFiles_test.moc"
