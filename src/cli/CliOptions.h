#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/job/RemovalJob.h"

namespace tarnwick::cli {

// A PATH (or listed path) that stands for standard input and output.
inline constexpr char kStandardStreams[] = "-";

struct CliOptions {
    RemovalJob job;  // all but the source paths, which come from `paths` and `filesFrom`
    std::vector<std::string> paths;
    std::optional<std::string> filesFrom;  // a file of paths; "-" is standard input
    bool nullSeparated = false;            // the paths in `filesFrom` end with NUL, not newline
    std::string extension = "vcf";
    bool dryRun = false;
    bool diff = false;  // write nothing, print a unified diff of each file that would change
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;
};

// Reads the command line (without the program name) the GNU way: options and paths in any order,
// combined short options, attached values, "--opt=value", "--" ending the options. On a usage
// error `error` is set and nullopt returned.
std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error);

extern const char* const kUsage;

}  // namespace tarnwick::cli
