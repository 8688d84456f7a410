#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/HomePageVisit.h"
#include "app/support/QtDialogs.h"

namespace {

void describeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Removes lines or text from many vCard and text files at once.\n"
                       "Each FILE is added to the list; each FOLDER is searched, subfolders too."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("Files and folders to add to the list."),
                                 QStringLiteral("[FILE|FOLDER]..."));
}

// Help and version need no window, so they are answered without a display.
bool asksForTextOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") {
            return false;
        }
        if (argument == "-h" || argument == "--help" || argument == "-?" ||
            argument == "--help-all" || argument == "-v" || argument == "--version") {
            return true;
        }
    }
    return false;
}

void setApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
}

// Paths as a drop from a file manager hands them over: absolute.
QStringList droppedForm(const QStringList& arguments) {
    QStringList paths;
    for (const QString& argument : arguments) {
        paths.append(QFileInfo(argument).absoluteFilePath());
    }
    return paths;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (asksForTextOnly(argc, argv)) {
        QCoreApplication application(argc, argv);
        setApplicationIdentity();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(application);
    }
    QApplication application(argc, argv);
    setApplicationIdentity();
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(application);

    tarnwick::app::QtDialogs dialogs;
    tarnwick::app::Form1 form(
        {dialogs, QApplication::applicationDirPath(), tarnwick::app::randomFractionFromClock});
    dialogs.setOwner(&form);
    form.Form_Load();
    form.show();
    form.ListView1_OLEDragDrop(droppedForm(parser.positionalArguments()));
    return QApplication::exec();
}
