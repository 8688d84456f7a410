// tarnwick-cli: the removal run for scripts, on the same engine as the window.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleReporter.h"
#include "cli/DryRun.h"
#include "cli/PathList.h"
#include "cli/RunStopped.h"
#include "cli/SignalStop.h"
#include "cli/StandardStreams.h"
#include "cli/TerminalText.h"
#include "core/FileError.h"
#include "core/FolderWalk.h"
#include "core/PathHelpers.h"
#include "core/RemovalRun.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::cli;

constexpr const char* kProgramName = "tarnwick-cli";

int usageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName,
                 escapeForTerminal(message).c_str(), kProgramName);
    return 2;
}

// Files as given, folders searched for the extension, "-" kept for standard input; order kept.
std::vector<std::string> collectSources(const std::vector<std::string>& paths,
                                        const std::string& extension, ConsoleReporter& reporter,
                                        std::size_t& failures) {
    const std::string pattern = extension == "*" ? "*.*" : "*." + extension;
    std::vector<std::string> sources;
    for (const std::string& path : paths) {
        if (reporter.stopRequested()) {
            break;
        }
        if (path == kStandardStreams || !FolderExists(path)) {
            sources.push_back(path);
            continue;
        }
        std::string folder = path;
        while (folder.size() > 1 && folder.back() == kPathSeparator) {
            folder.pop_back();
        }
        FolderWalkHooks hooks;
        hooks.failure = [&](int, const std::string& description) {
            reporter.reportFailure(description);
            ++failures;
        };
        for (std::string& file : CollectFolderFiles(folder, pattern, hooks)) {
            sources.push_back(std::move(file));
        }
    }
    return sources;
}

void add(RemovalSummary& total, const RemovalSummary& part) {
    total.resultsWritten += part.resultsWritten;
    total.filesWithoutOutput += part.filesWithoutOutput;
    total.failures += part.failures;
}

// Standard input where "-" stands, and runs of the engine over the files between.
void removeEach(const CliOptions& options, const std::vector<std::string>& sources,
                ConsoleReporter& reporter, RemovalSummary& total) {
    RemovalJob job = options.job;
    std::size_t start = 0;
    while (start < sources.size() && !reporter.stopRequested()) {
        if (sources[start] == kStandardStreams) {
            reporter.setNumbering(start, sources.size());
            reporter.fileStarting(1, 1, kStandardStreams);
            try {
                const StreamOutcome outcome = filterStandardStreams(job, options.dryRun, reporter);
                if (options.dryRun) {
                    printDryRunLine(kStandardStreams, outcome.linesRead, outcome.linesWritten,
                                    "standard output");
                }
                if (outcome.linesWritten > 0) {
                    ++total.resultsWritten;
                } else {
                    ++total.filesWithoutOutput;
                }
            } catch (const FileError& error) {
                reporter.reportFailure(error.what());
                ++total.failures;
            }
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < sources.size() && sources[end] != kStandardStreams) {
            ++end;
        }
        job.sourcePaths.assign(sources.begin() + static_cast<std::ptrdiff_t>(start),
                               sources.begin() + static_cast<std::ptrdiff_t>(end));
        reporter.setNumbering(start, sources.size());
        add(total, options.dryRun ? dryRunFiles(job, reporter) : RunRemoval(job, reporter));
        start = end;
    }
}

// A stop request ends the whole run after the last completed file.
RemovalSummary removeFromAll(const CliOptions& options, const std::vector<std::string>& sources,
                             ConsoleReporter& reporter) {
    RemovalSummary total;
    try {
        removeEach(options, sources, reporter, total);
    } catch (const RunStopped&) {
    }
    reporter.finished();
    return total;
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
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
            return usageError(listError.what());
        }
    }

    ConsoleReporter reporter(!options->quiet && ::isatty(STDERR_FILENO) == 1);
    const SignalStop signalStop(reporter);
    std::size_t walkFailures = 0;
    const std::vector<std::string> sources =
        collectSources(options->paths, options->extension, reporter, walkFailures);
    const RemovalSummary summary = removeFromAll(*options, sources, reporter);
    if (const int signalNumber = signalStop.caughtSignal(); signalNumber != 0) {
        std::fprintf(stderr, "%s: interrupted\n", kProgramName);
        return 128 + signalNumber;
    }
    const std::size_t failures = summary.failures + walkFailures;
    if (!options->quiet) {
        std::fprintf(
            stderr, "%s, %s, %s\n",
            (options->dryRun ? plural(summary.resultsWritten, "result would be written",
                                      "results would be written")
                             : plural(summary.resultsWritten, "result written", "results written"))
                .c_str(),
            plural(summary.filesWithoutOutput, "file without output", "files without output")
                .c_str(),
            plural(failures, "failure", "failures").c_str());
    }
    return failures == 0 ? 0 : 1;
}
