#pragma once

#include <stdexcept>

#include "core/RemovalRun.h"

namespace tarnwick::cli {

// Thrown when the reporter was asked to stop while standard input was being filtered.
class StreamStopped : public std::runtime_error {
public:
    StreamStopped() : std::runtime_error("stopped") {}
};

// Applies the job's rule (its source paths aside) to standard input and writes the surviving lines
// to standard output as they come, or nowhere for a dry run; returns whether any line survived.
// The reporter yields between blocks and is asked for a stop request whenever a read waits.
// Throws FileError when either stream fails, StreamStopped on a stop request.
bool filterStandardStreams(const RemovalJob& job, bool dryRun, Reporter& reporter);

}  // namespace tarnwick::cli
