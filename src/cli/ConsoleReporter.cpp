#include "cli/ConsoleReporter.h"

#include <cstdio>
#include <string>

#include "cli/DryRun.h"
#include "cli/TerminalText.h"

namespace tarnwick::cli {

void ConsoleReporter::reportFailure(std::string_view description) {
    clearProgress();
    std::fprintf(stderr, "tarnwick-cli: %s\n", escapeForTerminal(description).c_str());
}

void ConsoleReporter::fileStarting(std::size_t index, std::size_t /*count*/,
                                   std::string_view fileName) {
    if (m_showProgress) {
        std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", m_first + index, m_total,
                     escapeForTerminal(fileName).c_str());
    }
}

void ConsoleReporter::failure(const RemovalFailure& failure) {
    reportFailure(failure.description);
}

void ConsoleReporter::fileFinished(std::size_t /*index*/, const FileOutcome& outcome) {
    using Kind = FileOutcome::Kind;
    if (m_dryRun && (outcome.kind == Kind::Written || outcome.kind == Kind::NoLinesLeft)) {
        clearProgress();
        printDryRunLine(outcome.sourcePath, outcome.linesRead, outcome.linesWritten,
                        outcome.resultPath);
    }
}

void ConsoleReporter::clearProgress() {
    if (m_showProgress) {
        std::fputs("\r\033[K", stderr);
    }
}

}  // namespace tarnwick::cli
