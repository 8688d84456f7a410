/*
 * Starts the program. A text-only request, as judged by asksForTextOnly, is answered by a
 * console-only QCoreApplication and never reaches the window. Otherwise the main window is built,
 * loaded, shown and handed the command line's files.
 */
#include <QApplication>
#include <QCommandLineParser>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/HomePageVisit.h"
#include "app/support/QtDialogs.h"
#include "app/support/StartupCommandLine.h"

namespace {

void setApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
}

QStringList commandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace tarnwick::app;
    // The raw arguments are checked before any application object exists, so the answer never
    // needs the GUI application.
    if (asksForTextOnly(commandLine(argc, argv))) {
        QCoreApplication application(argc, argv);
        setApplicationIdentity();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(application);  // prints and exits
    }
    QApplication application(argc, argv);
    setApplicationIdentity();
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(application);

    QtDialogs dialogs;
    Form1 form({dialogs, QApplication::applicationDirPath(), randomFractionFromClock});
    // The owner is set only after the window exists, because the window already takes the dialogs
    // when it is built.
    dialogs.setOwner(&form);
    form.Form_Load();
    form.show();
    // Files named on the command line go through the same path as files dropped on the list.
    form.ListView1_OLEDragDrop(droppedForm(parser.positionalArguments()));
    return QApplication::exec();
}
