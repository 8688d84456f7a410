// tarnwick-cli: the removal run for scripts, on the same engine as the window.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/ConsoleReporter.h"
#include "cli/PathList.h"
#include "cli/SignalStop.h"
#include "cli/TerminalText.h"
#include "core/text/FileError.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::cli;

constexpr const char* kProgramName = "tarnwick-cli";

// Escapes the message because it can carry a path, and returns 2 so usage errors differ from run
// failures, which return 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName,
                 escapeForTerminal(message).c_str(), kProgramName);
    return 2;
}

// Whether both descriptors write to one terminal, where a line on one shares the screen line of
// the other.
bool sameTerminal(int first, int second) {
    struct stat firstStatus {};
    struct stat secondStatus {};
    // Both descriptors must be terminals, and they must share the device number st_rdev.
    return ::isatty(first) == 1 && ::isatty(second) == 1 && ::fstat(first, &firstStatus) == 0 &&
           ::fstat(second, &secondStatus) == 0 && firstStatus.st_rdev == secondStatus.st_rdev;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // argv + 1 leaves out the program name.
    auto options = parseCommandLine({argv + 1, argv + argc}, error);
    if (!options) {
        return usageError(error);
    }
    if (options->showHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->showVersion) {
        std::printf("%s %s\n", kProgramName, TARNWICK_VERSION);
        return 0;
    }
    if (options->filesFrom) {
        try {
            for (std::string& path : readPathList(*options->filesFrom, options->nullSeparated)) {
                // Only the command line can name standard input; a listed "-" is a file.
                options->paths.push_back(path == kStandardStreams ? "./-" : std::move(path));
            }
        } catch (const FileError& listError) {
            // A path list that cannot be read counts as a usage error.
            return usageError(listError.what());
        }
    }

    // When both options are given, the diff wins over the dry run.
    const FileListing listing = options->diff     ? FileListing::Diff
                                : options->dryRun ? FileListing::DryRun
                                                  : FileListing::None;
    // Progress is drawn only when standard error is a terminal, and never with quiet.
    const bool showProgress = !options->quiet && ::isatty(STDERR_FILENO) == 1;
    ConsoleReporter reporter(showProgress, sameTerminal(STDOUT_FILENO, STDERR_FILENO), listing);
    // Declared after the reporter, so it is destroyed first and restores the earlier handlers
    // while the reporter still exists.
    const SignalStop signalStop(reporter);
    std::size_t walkFailures = 0;
    const std::vector<std::string> sources =
        collectSources(options->paths, options->extension, reporter, walkFailures);
    const RemovalSummary summary = removeFromAll(*options, sources, reporter);
    // An interrupted run skips the summary and exits with 128 plus the signal number, so SIGINT,
    // number 2 on Linux, gives 130.
    if (const int signalNumber = signalStop.caughtSignal(); signalNumber != 0) {
        std::fprintf(stderr, "%s: interrupted\n", kProgramName);
        return 128 + signalNumber;
    }
    // Failures from collecting sources count together with the removal's own, so either kind makes
    // the exit status 1.
    const std::size_t failures = summary.failures + walkFailures;
    if (!options->quiet) {
        std::fprintf(stderr, "%s\n",
                     summaryLine(summary, failures, options->dryRun || options->diff).c_str());
    }
    return failures == 0 ? 0 : 1;
}
