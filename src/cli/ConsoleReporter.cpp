/*
 * Implements the console side of the removal hooks. Failures and the progress line go to standard
 * error, dry-run lines and diffs go to standard output, and the source "-" gets the reporter's own
 * standard input and output streams. The progress line is drawn with a carriage return and an
 * erase-line code. m_progressShown records whether such a line is standing, so that failure
 * messages, and output when both streams share a terminal, come only after the line is erased.
 * fileStarting builds the file's prefix, fileProgress appends a percentage, and fileFinished
 * prints the listing and drops the diff created in watchDecisions.
 */
#include "cli/ConsoleReporter.h"

#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "cli/DryRun.h"
#include "cli/TerminalText.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::cli {
namespace {

// Smaller files are read before a percentage would be seen.
constexpr std::uint64_t kPercentFrom = std::uint64_t{4} << 20;

}  // namespace

// Stores i + 1 to match the 1-based index that suppliedStreams compares it with; if "-" appears
// more than once, the last one wins.
void ConsoleReporter::setSources(const std::vector<std::string>& sources) {
    m_standardInput.reset();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] == kStandardStreams) {
            m_standardInput = i + 1;
        }
    }
}

void ConsoleReporter::reportFailure(std::string_view description) {
    // Cleared first so the message starts at the beginning of the line instead of after the
    // progress text.
    clearProgress();
    std::fprintf(stderr, "tarnwick-cli: %s\n", escapeForTerminal(description).c_str());
}

std::optional<SuppliedStreams> ConsoleReporter::suppliedStreams(std::size_t index) {
    if (index != m_standardInput) {
        return std::nullopt;
    }
    return SuppliedStreams{&m_input, &m_output, "standard output"};
}

// Only in diff mode. The emplaced UnifiedDiff replaces any earlier one and is handed to the run to
// record this file's decisions; fileFinished prints it and resets it.
Decisions* ConsoleReporter::watchDecisions(std::size_t /*index*/, const FileOutcome& outcome) {
    if (m_listing != FileListing::Diff) {
        return nullptr;
    }
    return &m_diff.emplace(escapeForTerminal(outcome.sourcePath),
                           escapeForTerminal(outcome.resultPath));
}

void ConsoleReporter::leftoversRemoved(const std::vector<std::string>& paths) {
    clearProgress();
    // Names only the folder of the first path, which requires a nonempty list; an empty folder
    // path is shown as ".".
    const std::string folder = GetFolderPath(paths.front());
    std::fprintf(stderr,
                 "tarnwick-cli: removed %zu leftover temporary %s of interrupted runs in %s\n",
                 paths.size(), paths.size() == 1 ? "file" : "files",
                 escapeForTerminal(folder.empty() ? "." : folder).c_str());
}

void ConsoleReporter::fileStarting(std::size_t index, std::size_t count,
                                   std::string_view fileName) {
    m_progress.assign(1, '[');
    m_progress += std::to_string(index) + "/" + std::to_string(count) + "] ";
    m_progress += escapeForTerminal(fileName);
    // Reset so the next file's first percentage is always drawn, even if it equals the last one
    // shown.
    m_percent.reset();
    showProgress(m_progress);
}

void ConsoleReporter::fileProgress(std::size_t /*index*/, std::uint64_t bytesDone,
                                   std::uint64_t bytesTotal) {
    // Example: with 10 MiB total and 5 MiB done, the line shows 50%. It is redrawn only when the
    // integer percentage changes, so a file gets at most 101 redraws.
    if (bytesTotal <= kPercentFrom) {
        return;
    }
    const std::uint64_t percent = bytesDone * 100 / bytesTotal;
    if (percent != m_percent) {
        m_percent = percent;
        showProgress(m_progress + " " + std::to_string(percent) + "%");
    }
}

void ConsoleReporter::showProgress(const std::string& line) {
    if (m_showProgress) {
        std::fprintf(stderr, "\r\033[K%s", line.c_str());
        m_progressShown = true;
    }
}

void ConsoleReporter::failure(const RemovalFailure& failure) {
    reportFailure(failure.description);
}

void ConsoleReporter::fileFinished(std::size_t /*index*/, const FileOutcome& outcome) {
    using Kind = FileOutcome::Kind;
    // Only written files and files with no lines left get a listing; other outcomes print nothing
    // here.
    const bool handled = outcome.kind == Kind::Written || outcome.kind == Kind::NoLinesLeft;
    if (handled && m_listing == FileListing::DryRun) {
        makeWayForOutput();
        printDryRunLine(outcome);
    }
    if (handled && m_diff && !m_diff->text().empty()) {
        makeWayForOutput();
        std::fputs(m_diff->text().c_str(), stdout);
    }
    // Reset after every outcome so that no diff carries over to the next file.
    m_diff.reset();
}

void ConsoleReporter::clearProgress() {
    if (m_progressShown) {
        std::fputs("\r\033[K", stderr);
        m_progressShown = false;
    }
}

void ConsoleReporter::makeWayForOutput() {
    if (m_progressSharesOutput) {
        clearProgress();
    }
}

}  // namespace tarnwick::cli
