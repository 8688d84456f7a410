#include "cli/CliRun.h"

#include "cli/DryRun.h"
#include "cli/RunStopped.h"
#include "cli/StandardStreams.h"
#include "core/platform/PathHelpers.h"
#include "core/run/FolderWalk.h"
#include "core/text/FileError.h"

namespace tarnwick::cli {
namespace {

// A folder walk's failures go where the run's go; the run's stop request stops the walk too.
class FolderWalkReport final : public FolderWalkHooks {
public:
    FolderWalkReport(ConsoleReporter& reporter, std::size_t& failures)
        : m_reporter(reporter), m_failures(failures) {}
    void yield() override {
        if (m_reporter.stopRequested()) {
            requestStop();
        }
    }
    void failure(const FolderWalkFailure& failure) override {
        m_reporter.reportFailure(failure.description);
        ++m_failures;
    }

private:
    ConsoleReporter& m_reporter;
    std::size_t& m_failures;
};

void add(RemovalSummary& total, const RemovalSummary& part) {
    total.resultsWritten += part.resultsWritten;
    total.filesWithoutOutput += part.filesWithoutOutput;
    total.failures += part.failures;
}

// Standard input where "-" stands, and runs of the engine over the files between.
void removeEach(const CliOptions& options, const std::vector<std::string>& sources,
                ConsoleReporter& reporter, RemovalSummary& total) {
    RemovalJob job = options.job;
    job.dryRun = options.dryRun;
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
        add(total, RunRemoval(job, reporter));
        start = end;
    }
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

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
        FolderWalkReport walk(reporter, failures);
        for (std::string& file : CollectFolderFiles(folder, pattern, walk)) {
            sources.push_back(std::move(file));
        }
    }
    return sources;
}

RemovalSummary removeFromAll(const CliOptions& options, const std::vector<std::string>& sources,
                             ConsoleReporter& reporter) {
    RemovalSummary total;
    try {
        removeEach(options, sources, reporter, total);
    } catch (const RunStopped&) {
    }
    reporter.finished(total);
    return total;
}

std::string summaryLine(const RemovalSummary& summary, std::size_t failures, bool dryRun) {
    return (dryRun ? plural(summary.resultsWritten, "result would be written",
                            "results would be written")
                   : plural(summary.resultsWritten, "result written", "results written")) +
           ", " +
           plural(summary.filesWithoutOutput, "file without output", "files without output") +
           ", " + plural(failures, "failure", "failures");
}

}  // namespace tarnwick::cli
