#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick::cli {

// Prints "PATH: N of M lines removed -> RESULT" on standard output, RESULT being where the result
// would go, or "no result" when no line is left; paths escaped for the terminal.
void printDryRunLine(std::string_view path, std::uint64_t linesRead, std::uint64_t linesWritten,
                     std::string_view resultPath);

}  // namespace tarnwick::cli
