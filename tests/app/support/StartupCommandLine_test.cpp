/*
 * Checks how startup arguments become the paths the window receives as if dropped, and when the
 * program only prints help or version text. paths parses with the same parser setup as the program
 * and expects each positional argument as an absolute path under the current folder, in the given
 * order, with dot segments resolved. In the textOnly rows, help or version options count anywhere
 * before "--" but not after it. A parse with an unknown long option has to fail.
 */
#include <QtTest>

#include "app/support/StartupCommandLine.h"

using namespace tarnwick::app;

class StartupCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void paths_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");  // relative to the current folder
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("files and folders in order")
            << QStringList{"b.vcf", "cards", "a.vcf"} << QStringList{"b.vcf", "cards", "a.vcf"};
        QTest::newRow("a name like an option after --")
            << QStringList{"--", "-v.vcf"} << QStringList{"-v.vcf"};
        QTest::newRow("dot segments go") << QStringList{"./x/../y.vcf"} << QStringList{"y.vcf"};
    }
    void paths() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QCommandLineParser parser;
        describeCommandLine(parser);
        // QCommandLineParser treats the first element as the program name, so it is put in front
        // of the row's arguments.
        QVERIFY(parser.parse(QStringList{QStringLiteral("tarnwick")} + arguments));
        QStringList expected;
        for (const QString& path : paths) {
            expected.append(QDir::current().absoluteFilePath(path));
        }
        QCOMPARE(droppedForm(parser.positionalArguments()), expected);
        // None of these rows holds a help or version option before "--", so none may ask for text
        // only.
        QVERIFY(!asksForTextOnly(QStringList{QStringLiteral("tarnwick")} + arguments));
    }

    void absolutePathsStay() {
        QCOMPARE(droppedForm({QStringLiteral("/home/ada/cards")}),
                 QStringList{QStringLiteral("/home/ada/cards")});
    }

    void textOnly_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("--help") << QStringList{"a.vcf", "--help"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("-v") << QStringList{"-v"} << true;
        QTest::newRow("a file named -v after --") << QStringList{"--", "-v"} << false;
        QTest::newRow("the program's own name is not looked at") << QStringList{} << false;
    }
    void textOnly() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        // The "--help" put first sits in the program-name position and must be ignored, which is
        // why the row without further arguments expects false.
        QCOMPARE(asksForTextOnly(QStringList{QStringLiteral("--help")} + arguments), textOnly);
    }

    void unknownOptionsAreRefused() {
        QCommandLineParser parser;
        describeCommandLine(parser);
        QVERIFY(!parser.parse({QStringLiteral("tarnwick"), QStringLiteral("--frobnicate")}));
    }
};

QTEST_GUILESS_MAIN(StartupCommandLineTest)
#include "StartupCommandLine_test.moc"
