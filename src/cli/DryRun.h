#pragma once

#include <cstdint>
#include <string_view>

#include "cli/ConsoleReporter.h"
#include "core/ByteStream.h"
#include "core/RemovalRun.h"

namespace tarnwick::cli {

// Where a dry run's result goes.
class DiscardingSink final : public ByteSink {
public:
    void write(const char* /*data*/, std::size_t /*size*/) override {}
    void commit() override {}
};

// Prints "PATH: N of M lines removed -> RESULT" on standard output, RESULT being where the result
// would go, or "no result" when no line is left; paths escaped for the terminal.
void printDryRunLine(std::string_view path, std::uint64_t linesRead, std::uint64_t linesWritten,
                     std::string_view resultPath);

// Reads and filters every source of `job` as a run would, writes nothing, and prints a dry-run
// line per file; failures go to the reporter. Stops before the next file on a stop request.
RemovalSummary dryRunFiles(const RemovalJob& job, ConsoleReporter& reporter);

}  // namespace tarnwick::cli
