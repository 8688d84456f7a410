/*
 * Turns the parsed command line into a run. collectSources expands folder arguments into the files
 * they hold, removeFromAll hands the finished list to the removal engine through the console
 * reporter, and summaryLine words the totals. A FolderWalkReport links each folder walk to the
 * reporter, so walk failures are printed and added to the same failure count, and a stop request
 * seen by the reporter also ends the walk. The reporter is told the sources inside removeFromAll,
 * just before the run starts.
 */
#include "cli/CliRun.h"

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
    // Checks the reporter's stop request on each call and passes it on, so a long folder walk can
    // end early.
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

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::vector<std::string> collectSources(const std::vector<std::string>& paths,
                                        const std::string& extension, ConsoleReporter& reporter,
                                        std::size_t& failures) {
    // "*" stands for every extension: "*" gives "*.*", and "vcf" gives "*.vcf".
    const std::string pattern = extension == "*" ? "*.*" : "*." + extension;
    std::vector<std::string> sources;
    for (const std::string& path : paths) {
        if (reporter.stopRequested()) {
            break;
        }
        // "-" and anything that is not an existing folder are passed on unchanged, for the run to
        // handle.
        if (path == kStandardStreams || !FolderExists(path)) {
            sources.push_back(path);
            continue;
        }
        std::string folder = path;
        // Trailing separators are trimmed but a lone root separator is kept: "a//" becomes "a",
        // and "/" stays "/".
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
    RemovalJob job = options.job;
    job.sourcePaths = sources;
    // A diff writes nothing either, so it runs as a dry run.
    job.dryRun = options.dryRun || options.diff;
    // This must come before RunRemoval so that suppliedStreams can recognise standard input's
    // index during the run.
    reporter.setSources(sources);
    return RunRemoval(job, reporter);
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
