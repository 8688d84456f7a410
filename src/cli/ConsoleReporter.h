#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/StandardStreams.h"
#include "cli/UnifiedDiff.h"
#include "core/run/RemovalRun.h"

namespace tarnwick::cli {

// What is printed on standard output for each file handled.
enum class FileListing {
    None,
    DryRun,  // "PATH: N of M lines removed -> RESULT" and what else the rule did
    Diff,    // a unified diff of what would change
};

// Prints one line per failure on standard error, every path escaped for the terminal, the listing
// of each file on standard output, and, when standard error is a terminal, a progress line that
// each file overwrites, with the share of the file read for files over 4 MiB. The source "-" is
// read from standard input and its result written to standard output. When standard output is the
// same terminal (`progressSharesOutput`), the progress line is cleared before anything goes there,
// or the two would be glued together.
class ConsoleReporter final : public RemovalHooks {
public:
    ConsoleReporter(bool showProgress, bool progressSharesOutput, FileListing listing)
        : m_showProgress(showProgress),
          m_progressSharesOutput(progressSharesOutput),
          m_listing(listing) {}

    // The run's sources, to find standard input among them.
    void setSources(const std::vector<std::string>& sources);
    // A failure outside the run (a folder walk); `description` names the path.
    void reportFailure(std::string_view description);

    std::optional<SuppliedStreams> suppliedStreams(std::size_t index) override;
    Decisions* watchDecisions(std::size_t index, const FileOutcome& outcome) override;
    void leftoversRemoved(const std::vector<std::string>& paths) override;
    void fileStarting(std::size_t index, std::size_t count, std::string_view fileName) override;
    void fileProgress(std::size_t index, std::uint64_t bytesDone,
                      std::uint64_t bytesTotal) override;
    void failure(const RemovalFailure& failure) override;
    void fileFinished(std::size_t index, const FileOutcome& outcome) override;
    void finished(const RemovalSummary& /*summary*/) override { clearProgress(); }

private:
    void showProgress(const std::string& line);
    void clearProgress();
    void makeWayForOutput();

    bool m_showProgress;
    bool m_progressSharesOutput;
    bool m_progressShown = false;  // a progress line stands on standard error, not yet cleared
    std::string m_progress;        // "[2/5] NAME" for the file being handled
    std::optional<std::uint64_t> m_percent;  // of the file being handled, as last shown
    FileListing m_listing;
    std::optional<std::size_t> m_standardInput;  // its index among the sources, from 1
    StandardInput m_input{*this};
    StandardOutput m_output{[this] { makeWayForOutput(); }};
    std::optional<UnifiedDiff> m_diff;  // of the file being handled
};

}  // namespace tarnwick::cli
