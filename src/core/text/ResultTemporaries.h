#pragma once

#include <string>
#include <vector>

#include "core/platform/Files.h"

namespace tarnwick {

// Where a file system cannot make nameless files, a result is written under a hidden name in its
// folder, ".tarnwick-BOOT-PID-N": BOOT is this machine's boot id, PID the writing process and N a
// count. A process killed while writing leaves that file behind. The boot id tells a later run
// whether the PID in a name means a process of this machine since it started, so a file that
// another machine wrote on a shared file system, or one from before a restart whose PID was
// given again, is never taken for a leftover of a process that is gone.

// A fresh name in `folder` (empty, or ending in the separator).
std::string temporaryResultName(platform::Files& files, const std::string& folder);

// Removes the temporaries in `folder` (empty, or ending in the separator) that a process of this
// boot left behind: named as above, regular files of this user, whose process no longer exists.
// Each folder is looked at once in a process: a second call for it removes nothing. Nothing is
// removed when the boot id is unknown. Returns the paths removed.
std::vector<std::string> removeLeftoverTemporaries(platform::Files& files,
                                                   const std::string& folder);

}  // namespace tarnwick
