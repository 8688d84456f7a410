// tarnwick-cli: the removal run for scripts, on the same engine as the window.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "core/FolderWalk.h"
#include "core/PathHelpers.h"
#include "core/RemovalRun.h"

namespace {

using namespace tarnwick;

constexpr const char* kProgramName = "tarnwick-cli";

void reportFailure(const std::string& path, std::string_view description) {
    std::fprintf(stderr, "%s: %s: %.*s\n", kProgramName, path.c_str(),
                 static_cast<int>(description.size()), description.data());
}

// Turns the run's hooks into a progress line on a terminal and one line per failure.
class ConsoleReporter final : public RemovalHooks {
public:
    ConsoleReporter(const std::vector<std::string>& paths, bool showProgress)
        : m_paths(paths), m_showProgress(showProgress) {}

    void fileStarting(std::size_t index, std::size_t count, std::string_view fileName) override {
        m_current = index - 1;
        if (m_showProgress) {
            std::fprintf(stderr, "\r\033[K[%zu/%zu] %.*s", index, count,
                         static_cast<int>(fileName.size()), fileName.data());
        }
    }
    void failure(const RemovalFailure& failure) override {
        clearProgress();
        reportFailure(m_paths[m_current], failure.description);
    }
    void finished(const RemovalSummary& /*summary*/) override { clearProgress(); }

private:
    void clearProgress() {
        if (m_showProgress) {
            std::fputs("\r\033[K", stderr);
        }
    }

    const std::vector<std::string>& m_paths;
    bool m_showProgress;
    std::size_t m_current = 0;
};

// Counts and reports the failures of a folder walk under the folder given on the command line.
class FolderFailures final : public FolderWalkHooks {
public:
    FolderFailures(const std::string& folder, std::size_t& failures)
        : m_folder(folder), m_failures(failures) {}
    void failure(const FolderWalkFailure& failure) override {
        reportFailure(m_folder, failure.description);
        ++m_failures;
    }

private:
    const std::string& m_folder;
    std::size_t& m_failures;
};

// Files as given, folders searched for the extension; order kept.
std::vector<std::string> collectSources(const std::vector<std::string>& paths,
                                        const std::string& extension, std::size_t& failures) {
    const std::string pattern = extension == "*" ? "*.*" : "*." + extension;
    std::vector<std::string> sources;
    for (const std::string& path : paths) {
        if (!FolderExists(path)) {
            sources.push_back(path);
            continue;
        }
        std::string folder = path;
        while (folder.size() > 1 && folder.back() == kPathSeparator) {
            folder.pop_back();
        }
        FolderFailures walk(path, failures);
        for (std::string& file : CollectFolderFiles(folder, pattern, walk)) {
            sources.push_back(std::move(file));
        }
    }
    return sources;
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = tarnwick::cli::parseCommandLine({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName, error.c_str(),
                     kProgramName);
        return 2;
    }
    if (options->showHelp) {
        std::fputs(tarnwick::cli::kUsage, stdout);
        return 0;
    }
    if (options->showVersion) {
        std::printf("%s %s\n", kProgramName, TARNWICK_VERSION);
        return 0;
    }
    std::size_t walkFailures = 0;
    RemovalJob job = options->job;
    job.sourcePaths = collectSources(options->paths, options->extension, walkFailures);
    ConsoleReporter reporter(job.sourcePaths, !options->quiet && ::isatty(STDERR_FILENO) == 1);
    const RemovalSummary summary = RunRemoval(job, reporter);
    const std::size_t failures = summary.failures + walkFailures;
    if (!options->quiet) {
        std::printf(
            "%s, %s, %s\n",
            plural(summary.resultsWritten, "result written", "results written").c_str(),
            plural(summary.filesWithoutOutput, "file without output", "files without output")
                .c_str(),
            plural(failures, "failure", "failures").c_str());
    }
    return failures == 0 ? 0 : 1;
}
