#pragma once

#include <string>
#include <vector>

#include "core/job/RemovalJob.h"
#include "core/platform/Files.h"

namespace tarnwick {

// The result paths a run of `job` would choose (ResultNaming, every input taken to leave a result)
// that already hold a file, each once, in the order of the job's sources. Each result folder is
// listed once instead of probing every path; a folder that cannot be listed holds nothing here,
// and a folder at a result path is no file to replace.
std::vector<std::string> FindExistingResults(const RemovalJob& job,
                                             platform::Files& files = platform::systemFiles());

}  // namespace tarnwick
