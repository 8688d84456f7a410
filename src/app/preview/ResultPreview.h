#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/job/RemovalJob.h"
#include "core/rules/DecisionCounts.h"

namespace tarnwick::app {

// One row of a preview: a line of the input as the rule leaves it or removes it, an item the rule
// changed, or a run of unchanged lines left out between the changes.
struct PreviewRow {
    enum class Kind { Kept, Removed, Changed, Skipped };
    Kind kind;
    std::uint64_t lineNumber =
        0;  // from 1, of the row's first line; for Skipped, the first left out
    // The input line; for Changed, all the item's input lines, each but the last followed by an
    // LF (a folded property has several).
    std::string text;
    // Changed: the lines written in their place, as written (a property folded again), each but
    // the last followed by an LF; there may be more or fewer than the input lines.
    std::string newText;
    std::uint64_t skippedLines = 0;
};

// What a run would make of one file, without writing anything.
struct ResultPreview {
    RuleCounts counts;
    // The changes in file order with a few unchanged lines around each, up to the limit.
    std::vector<PreviewRow> rows;
    // Removed lines and changed items past the limit, counted but not shown.
    std::uint64_t changesNotShown = 0;
};

inline constexpr std::size_t kPreviewChangeLimit = 5000;
inline constexpr std::size_t kPreviewContextLines = 3;

// Runs the job's rule, condition and row number over `sourcePath` with the run's own filter and
// shows its decisions: what it keeps, drops and replaces. A UTF-16 file is shown as its text.
// Throws FileError when the file cannot be read or its text cannot be matched (see JobFilter).
ResultPreview PreviewRemoval(const RemovalJob& job, const std::string& sourcePath,
                             std::size_t changeLimit = kPreviewChangeLimit);

}  // namespace tarnwick::app
