#include "cli/DryRun.h"

#include <cstdio>
#include <string>

#include "cli/TerminalText.h"

namespace tarnwick::cli {

void printDryRunLine(std::string_view path, std::uint64_t linesRead, std::uint64_t linesWritten,
                     std::string_view resultPath) {
    const std::string result = linesWritten == 0 ? "no result" : escapeForTerminal(resultPath);
    std::printf("%s: %llu of %llu lines removed -> %s\n", escapeForTerminal(path).c_str(),
                static_cast<unsigned long long>(linesRead - linesWritten),
                static_cast<unsigned long long>(linesRead), result.c_str());
}

}  // namespace tarnwick::cli
