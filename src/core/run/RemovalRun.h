#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/RemovalJob.h"
#include "core/platform/Files.h"
#include "core/platform/PathHelpers.h"
#include "core/rules/DecisionCounts.h"
#include "core/rules/Decisions.h"
#include "core/run/Reporter.h"
#include "core/text/ByteStream.h"
#include "core/text/FileError.h"

namespace tarnwick {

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
    RuleCounts counts;  // what the rule did (would have done, in a dry run); zero unless handled
    std::optional<RemovalFailure> failure;  // set for Failed
};

struct RemovalSummary {
    std::size_t resultsWritten = 0;
    std::size_t filesWithoutOutput = 0;
    std::size_t failures = 0;
    std::size_t notReached = 0;  // files left undone because of a stop
    bool stopped = false;
};

// An input that the front end reads itself (standard input, say), with where its result goes.
struct SuppliedStreams {
    ByteSource* source = nullptr;
    ByteSink* sink = nullptr;  // written as the result comes; never committed
    std::string resultName;    // what the outcome names as the result path
};

// How a run reports; it never decides how anything is shown.
class RemovalHooks : public Reporter {
public:
    // For file `index` (from 1): streams to use in place of the file at its path and a result
    // file, or nullopt for a file. Such an input takes no part in the naming of results.
    virtual std::optional<SuppliedStreams> suppliedStreams(std::size_t /*index*/) {
        return std::nullopt;
    }
    // Where the decisions about file `index` (from 1) should also go, besides the result, or
    // nullptr. `outcome` names the source and the result path chosen for it.
    virtual Decisions* watchDecisions(std::size_t /*index*/, const FileOutcome& /*outcome*/) {
        return nullptr;
    }
    // The run removed `paths` before writing a result into their folder: hidden temporaries that
    // runs killed earlier on this machine left there (see removeLeftoverTemporaries). Said once
    // for each folder where it happens.
    virtual void leftoversRemoved(const std::vector<std::string>& /*paths*/) {}
    // Before file `index` (from 1) of `count`.
    virtual void fileStarting(std::size_t /*index*/, std::size_t /*count*/,
                              std::string_view /*fileName*/) {}
    // yield() comes before each file and, within a long file, about every 20 ms.
    // Between blocks of file `index` (from 1): `bytesDone` of its `bytesTotal` bytes have been
    // read; `bytesTotal` is 0 when the size is not known beforehand (standard input).
    virtual void fileProgress(std::size_t /*index*/, std::uint64_t /*bytesDone*/,
                              std::uint64_t /*bytesTotal*/) {}
    // A step failed, as it happens; the run goes on with the next file.
    virtual void failure(const RemovalFailure& /*failure*/) {}
    // Exactly once for every file of the job (index from 1), also for those a stop left undone.
    virtual void fileFinished(std::size_t /*index*/, const FileOutcome& /*outcome*/) {}
    virtual void finished(const RemovalSummary& /*summary*/) {}
};

// Processes every source path in order, until the hooks ask it to stop (checked before each file
// and between blocks of a file). A stop discards the file in progress, leaving nothing of it on
// disk, and starts no further file. Results written reach the disk before `finished`.
RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks,
                          platform::Files& files = platform::systemFiles());

}  // namespace tarnwick
