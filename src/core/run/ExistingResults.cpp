/*
 * Finds which result paths of a job already hold a file. It asks ResultNaming for each source's
 * path in turn and claims each one, so later sources see the earlier choices. Duplicates are
 * dropped while first-seen order is kept. It then lists each distinct result folder once and keeps
 * the paths whose names appear among that folder's non-folder entries.
 */
#include "core/run/ExistingResults.h"

#include <map>
#include <set>

#include "core/platform/FolderListing.h"
#include "core/platform/PathHelpers.h"
#include "core/run/ResultNaming.h"

namespace tarnwick {
namespace {

using platform::FolderListing;

// The names in `folder` that are not folders.
std::set<std::string, std::less<>> fileNamesIn(const std::string& folder) {
    std::set<std::string, std::less<>> names;
    // An empty folder part stands for the current folder and is listed as ".".
    FolderListing listing(folder.empty() ? "." : folder);
    while (const auto entry = listing.next()) {
        bool isFolder = entry->type == FolderListing::EntryType::Folder;
        // Links and unknown entry types are settled by their status, so a link to a folder counts
        // as a folder, and an entry whose status cannot be read counts as a file name.
        if (entry->type == FolderListing::EntryType::Link ||
            entry->type == FolderListing::EntryType::Unknown) {
            const auto status = listing.statusOf(entry->name);
            isFolder = status && status->kind == platform::NodeStatus::Kind::Folder;
        }
        if (!isFolder) {
            names.emplace(entry->name);
        }
    }
    return names;
}

}  // namespace

std::vector<std::string> FindExistingResults(const RemovalJob& job, platform::Files& files) {
    ResultNaming naming(job, files);
    std::vector<std::string> chosen;
    std::set<std::string> seen;
    for (std::size_t index = 0; index < job.sourcePaths.size(); ++index) {
        std::string path = naming.choose(index);
        naming.claim(index, path);
        if (seen.insert(path).second) {
            chosen.push_back(std::move(path));
        }
    }
    std::map<std::string, std::set<std::string, std::less<>>> folders;
    std::vector<std::string> existing;
    for (std::string& path : chosen) {
        const std::string folder = GetFolderPath(path);
        auto listed = folders.find(folder);
        if (listed == folders.end()) {
            listed = folders.emplace(folder, fileNamesIn(folder)).first;
        }
        if (listed->second.contains(GetFileName(path))) {
            existing.push_back(std::move(path));
        }
    }
    return existing;
}

}  // namespace tarnwick
