#pragma once

#include <cstddef>
#include <string_view>

#include "core/run/RemovalRun.h"

namespace tarnwick::cli {

// Prints one line per failure on standard error, every path escaped for the terminal, a dry-run
// line per file on standard output, and, when standard error is a terminal, a progress line that
// each file overwrites. Several runs can share one reporter: the numbers shown count through all
// of them.
class ConsoleReporter final : public RemovalHooks {
public:
    ConsoleReporter(bool showProgress, bool dryRun)
        : m_showProgress(showProgress), m_dryRun(dryRun) {}

    // The next run's files are numbered from `first` + 1 among `total`.
    void setNumbering(std::size_t first, std::size_t total) {
        m_first = first;
        m_total = total;
    }
    // A failure outside any run (a folder walk, standard input); `description` names the path.
    void reportFailure(std::string_view description);

    void fileStarting(std::size_t index, std::size_t count, std::string_view fileName) override;
    void failure(const RemovalFailure& failure) override;
    void fileFinished(std::size_t index, const FileOutcome& outcome) override;
    void finished(const RemovalSummary& /*summary*/) override { clearProgress(); }

private:
    void clearProgress();

    bool m_showProgress;
    bool m_dryRun;
    std::size_t m_first = 0;
    std::size_t m_total = 0;
};

}  // namespace tarnwick::cli
