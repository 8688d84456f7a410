#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/run/RemovalRun.h"

namespace tarnwick::app {

// One row of a preview: a line of the input as the rule leaves it, or a run of unchanged lines
// left out between the changes.
struct PreviewRow {
    enum class Kind { Kept, Removed, Changed, Skipped };
    Kind kind;
    std::uint64_t lineNumber = 0;  // from 1; for Skipped, the first line left out
    std::string text;              // the input line
    std::string newText;           // Changed: what the rule makes of it
    std::uint64_t skippedLines = 0;
};

// What a run would make of one file, without writing anything.
struct ResultPreview {
    std::uint64_t linesRead = 0;
    std::uint64_t linesWritten = 0;
    std::uint64_t linesRemoved = 0;
    std::uint64_t linesChanged = 0;
    // The changes in file order with a few unchanged lines around each, up to the limit.
    std::vector<PreviewRow> rows;
    // Removed or changed lines past the limit, counted but not shown.
    std::uint64_t changesNotShown = 0;
};

inline constexpr std::size_t kPreviewChangeLimit = 5000;
inline constexpr std::size_t kPreviewContextLines = 3;

// Runs the job's rule, condition and row number over `sourcePath` with the run's own filter and
// lines up its output with the input: a line the output passes over was removed, a line the
// output replaces was changed. A UTF-16 file is shown as its text. Throws FileError when the file
// cannot be read, and std::runtime_error when the condition text cannot be matched in the job's
// encoding.
ResultPreview PreviewRemoval(const RemovalJob& job, const std::string& sourcePath,
                             std::size_t changeLimit = kPreviewChangeLimit);

}  // namespace tarnwick::app
