#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineMode.h"
#include "core/PathHelpers.h"
#include "core/RemovalRule.h"
#include "core/Reporter.h"
#include "core/TextEncoding.h"

namespace tarnwick {

enum class SaveMode { SaveToFolder, SaveBesideOriginal };

// Everything one run needs, taken once when the run starts.
struct RemovalJob {
    std::vector<std::string> sourcePaths;
    RemovalRule rule = RemovalRule::RemoveLinesContaining;
    std::string conditionText;  // UTF-8, as typed
    std::int64_t rowNumber = 0;
    SaveMode saveMode = SaveMode::SaveBesideOriginal;
    std::string outputFolder;
    TextEncoding encoding = TextEncoding::Utf8;
    LineMode lineMode = LineMode::Auto;
};

// Step labels that failures carry, as the window's error report names them.
namespace RemovalStep {
inline constexpr int kReadLines = 148;
inline constexpr int kCreateResult = 226;
inline constexpr int kWriteResult = 228;
inline constexpr int kCloseResult = 230;
}  // namespace RemovalStep

// How a run reports; it never decides how anything is shown.
class RemovalHooks : public Reporter {
public:
    // Before file `index` (from 1) of `count`.
    virtual void fileStarting(std::size_t /*index*/, std::size_t /*count*/,
                              std::string_view /*fileName*/) {}
    // yield() comes before each file and, within a long file, about every 20 ms.
    // A step failed; the run goes on with the next file.
    virtual void failure(int /*stepLabel*/, std::string_view /*description*/) {}
    virtual void finished() {}
};

struct RemovalSummary {
    std::size_t resultsWritten = 0;
    std::size_t filesWithoutOutput = 0;
    std::size_t failures = 0;
};

// The result path for `sourcePath`. A result is never its own input: when the candidate is the
// source (the same text, or the same file reached another way) the file name gets "_removed"
// before its extension.
std::string MakeResultPath(const std::string& sourcePath, SaveMode mode,
                           const std::string& outputFolder, char separator = kPathSeparator);

// Processes every source path in order; never stops early.
RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks);

}  // namespace tarnwick
