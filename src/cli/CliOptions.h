#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/RemovalRun.h"

namespace tarnwick::cli {

struct CliOptions {
    RemovalJob job;  // all but the source paths, which come from `paths`
    std::vector<std::string> paths;
    std::string extension = "vcf";
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;
};

// Reads the command line; on a usage error `error` is set and nullopt returned.
std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error);

extern const char* const kUsage;

}  // namespace tarnwick::cli
