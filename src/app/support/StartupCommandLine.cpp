/*
 * Describes the window program's command line to QCommandLineParser, spots arguments that ask only
 * for help or version text, and turns named paths into absolute ones.
 */
#include "app/support/StartupCommandLine.h"

#include <QFileInfo>

namespace tarnwick::app {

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

bool asksForTextOnly(const QStringList& arguments) {
    static const QStringList kTextOptions{QStringLiteral("-h"), QStringLiteral("--help"),
                                          QStringLiteral("-?"), QStringLiteral("--help-all"),
                                          QStringLiteral("-v"), QStringLiteral("--version")};
    // Index 0 is the program itself, and "--" ends the options: ["tarnwick", "--", "-h"] answers
    // false, while ["tarnwick", "a.vcf", "--version"] answers true.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--")) {
            return false;
        }
        if (kTextOptions.contains(arguments[i])) {
            return true;
        }
    }
    return false;
}

QStringList droppedForm(const QStringList& paths) {
    QStringList absolute;
    for (const QString& path : paths) {
        // A relative path is resolved against the current folder, so "a.vcf" in /work gives
        // /work/a.vcf; an absolute path stays as it is.
        absolute.append(QFileInfo(path).absoluteFilePath());
    }
    return absolute;
}

}  // namespace tarnwick::app
