#pragma once

#include <cstdint>

#include "core/run/RemovalRun.h"

namespace tarnwick::cli {

struct StreamOutcome {
    std::uint64_t linesRead = 0;
    std::uint64_t linesWritten = 0;  // none means nothing reached standard output
};

// Applies the job's rule and line mode (its source paths aside) to standard input, read as a file
// would be (vCard, UTF-16), and writes the surviving lines to standard output as they come, or
// nowhere for a dry run. The reporter yields between blocks and is asked for a stop request
// whenever a read waits.
// Throws FileError when either stream fails, RunStopped on a stop request.
StreamOutcome filterStandardStreams(const RemovalJob& job, bool dryRun, Reporter& reporter);

}  // namespace tarnwick::cli
