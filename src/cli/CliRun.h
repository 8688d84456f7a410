#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleReporter.h"
#include "core/run/RemovalRun.h"

namespace tarnwick::cli {

// What the run works through: files as given, folders searched (subfolders too) for the
// extension, "-" kept for standard input; order kept. Folders that fail are reported and counted
// in `failures`.
std::vector<std::string> collectSources(const std::vector<std::string>& paths,
                                        const std::string& extension, ConsoleReporter& reporter,
                                        std::size_t& failures);

// Processes every source in one run (for a dry run or a diff, reads and reports it), standard
// input among them, so that no result is named after another's input. A stop request ends the
// run after the last completed file.
RemovalSummary removeFromAll(const CliOptions& options, const std::vector<std::string>& sources,
                             ConsoleReporter& reporter);

// "3 results written, 1 file without output, 0 failures"; a dry run's results "would be written".
std::string summaryLine(const RemovalSummary& summary, std::size_t failures, bool dryRun);

}  // namespace tarnwick::cli
