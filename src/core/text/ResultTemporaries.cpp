/*
 * Names hidden result temporaries and removes the ones that dead processes of this boot left
 * behind. temporaryResultName joins the prefix, boot id, process id and a per-process counter.
 * removeLeftoverTemporaries lists a folder and parses each name back with processOf. It keeps the
 * names from this boot whose process no longer exists, then checks file type and owner before
 * removing. firstLookAt holds a mutex-guarded set shared by all threads, so each folder is cleaned
 * at most once per process.
 */
#include "core/text/ResultTemporaries.h"

#include <atomic>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include "core/platform/FolderListing.h"

namespace tarnwick {
namespace {

constexpr std::string_view kPrefix = ".tarnwick-";

// The process number in a temporary name of this boot, or nullopt for any other name.
std::optional<long> processOf(std::string_view name, std::string_view bootId) {
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kPrefix.size());
    // The boot id must be followed by '-': with boot id "abc", ".tarnwick-abc-123-7" leaves
    // "123-7".
    if (!name.starts_with(bootId) || name.substr(bootId.size(), 1) != "-") {
        return std::nullopt;
    }
    name.remove_prefix(bootId.size() + 1);
    long pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // Refuses a name with no leading digits, a pid of zero or below, or a pid not followed by '-'.
    if (pidError != std::errc() || pidEnd == name.data() || pid <= 0 ||
        pidEnd == name.data() + name.size() || *pidEnd != '-') {
        return std::nullopt;
    }
    const std::string_view count(pidEnd + 1, name.data() + name.size() - (pidEnd + 1));
    // The count must be one or more digits and nothing else: "123-7" gives 123, while "123-" and
    // "123-7x" give nullopt.
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return pid;
}

// True the first time a folder is named in this process.
bool firstLookAt(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> seen;
    const std::lock_guard lock(guard);
    return seen.insert(folder).second;
}

}  // namespace

std::string temporaryResultName(platform::Files& files, const std::string& folder) {
    // Atomic, so threads of one process never get the same count.
    static std::atomic<unsigned> counter{0};
    return folder + std::string(kPrefix) + files.bootId() + "-" +
           std::to_string(platform::processId()) + "-" + std::to_string(counter++);
}

std::vector<std::string> removeLeftoverTemporaries(platform::Files& files,
                                                   const std::string& folder) {
    std::vector<std::string> removed;
    const std::string bootId = files.bootId();
    if (bootId.empty() || !firstLookAt(folder)) {
        return removed;
    }
    // An empty folder is listed as the current directory, while candidate paths keep the empty
    // prefix.
    platform::FolderListing listing(folder.empty() ? "./" : folder);
    std::vector<std::string> candidates;
    while (const auto entry = listing.next()) {
        const std::optional<long> pid = processOf(entry->name, bootId);
        // The process's own temporaries are skipped, since they may still be in use.
        if (pid && *pid != platform::processId() && !files.processExists(*pid)) {
            candidates.push_back(folder + std::string(entry->name));
        }
    }
    // Removal starts only after the listing has been read to its end.
    for (const std::string& path : candidates) {
        platform::FileStatus status;
        // Files whose status fails, files that are not regular and files owned by another user are
        // kept; a failed removal is left out of the result.
        if (files.status(path, status) == 0 && status.type == platform::FileType::Regular &&
            status.owner == platform::userId() && files.remove(path) == 0) {
            removed.push_back(path);
        }
    }
    return removed;
}

}  // namespace tarnwick
