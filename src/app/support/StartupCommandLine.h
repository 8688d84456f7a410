#pragma once

#include <QCommandLineParser>
#include <QStringList>

namespace tarnwick::app {

// The window's command line: `tarnwick [FILE|FOLDER]...` with --help and --version.
void describeCommandLine(QCommandLineParser& parser);

// True when the arguments ask only for help or version text, which needs no display.
bool asksForTextOnly(const QStringList& arguments);

// The named files and folders as a drop from a file manager hands them over: absolute, against
// the current folder.
QStringList droppedForm(const QStringList& paths);

}  // namespace tarnwick::app
