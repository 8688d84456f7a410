#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/LineMode.h"
#include "core/job/RemovalRule.h"
#include "core/platform/Files.h"
#include "core/platform/PathHelpers.h"
#include "core/run/Reporter.h"
#include "core/text/FileError.h"
#include "core/text/TextEncoding.h"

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
    // The condition text is a Perl regular expression (PCRE2); for RemoveProperties it must match
    // a whole property name.
    bool regularExpression = false;
    // Letter case counts in the condition text (never in property names).
    bool matchCase = false;
    // Read and filter every file but write nothing; the outcomes still say where each result
    // would go and how many lines it would hold.
    bool dryRun = false;
};

struct RemovalFailure {
    RemovalStep step = RemovalStep::ReadSource;
    std::string reason;       // the plain reason, e.g. "No space left on device"
    std::string description;  // the whole sentence, naming the path once
};

// How one file of the run ended.
struct FileOutcome {
    // NotReached: not started, or discarded unfinished, because the run was asked to stop.
    // In a dry run, Written means that a result would have been written.
    enum class Kind { Written, NoLinesLeft, Failed, NotReached };
    Kind kind = Kind::NotReached;
    std::string sourcePath;
    // Where the result went (Written) or would have gone; empty when the run had not chosen it
    // yet (a failure before that, and NotReached).
    std::string resultPath;
    std::uint64_t linesRead = 0;  // physical lines, as the reader splits them
    std::uint64_t linesWritten = 0;
    std::optional<RemovalFailure> failure;  // set for Failed
};

struct RemovalSummary {
    std::size_t resultsWritten = 0;
    std::size_t filesWithoutOutput = 0;
    std::size_t failures = 0;
    std::size_t notReached = 0;  // files left undone because of a stop
    bool stopped = false;
};

// How a run reports; it never decides how anything is shown.
class RemovalHooks : public Reporter {
public:
    // Before file `index` (from 1) of `count`.
    virtual void fileStarting(std::size_t /*index*/, std::size_t /*count*/,
                              std::string_view /*fileName*/) {}
    // yield() comes before each file and, within a long file, about every 20 ms.
    // A step failed, as it happens; the run goes on with the next file.
    virtual void failure(const RemovalFailure& /*failure*/) {}
    // Exactly once for every file of the job (index from 1), also for those a stop left undone.
    virtual void fileFinished(std::size_t /*index*/, const FileOutcome& /*outcome*/) {}
    virtual void finished(const RemovalSummary& /*summary*/) {}
};

// The result path for `sourcePath` by itself. A result is never its own input: when the candidate
// is the source (the same text, or the same file reached another way) the file name gets
// "_removed" before its extension. RunRemoval also keeps results off the run's other inputs and
// off each other.
std::string MakeResultPath(const std::string& sourcePath, SaveMode mode,
                           const std::string& outputFolder, char separator = kPathSeparator);

// Processes every source path in order, until the hooks ask it to stop (checked before each file
// and between blocks of a file). A stop discards the file in progress, leaving nothing of it on
// disk, and starts no further file. Results written reach the disk before `finished`.
RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks,
                          platform::Files& files = platform::systemFiles());

}  // namespace tarnwick
