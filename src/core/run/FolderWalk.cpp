/*
 * Walks folder trees breadth first, lists the files in them and derives attribute bits from this
 * platform's status. GetSubDirectories2016 first records the identities of the starting folders in
 * a visited set. It then calls nextLevel repeatedly: each call lists one level's folders and
 * returns their sorted subfolders as the next level, and the folders found are appended to the
 * caller's list level by level. CollectFolderFiles runs that walk, lists each folder's matching
 * files through ListFolderFiles, and filters them by first character and attribute value. The
 * hooks are polled between folders and entries, so a stop request cuts the walk short.
 */
#include "core/run/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <set>
#include <utility>

#include "core/platform/FolderListing.h"
#include "core/platform/PathHelpers.h"
#include "core/text/CaseFold.h"

namespace tarnwick {
namespace {

using platform::FileIdentity;
using platform::FolderListing;
using platform::NodeStatus;

// A lone separator is kept, so "/" and "///" both become "/", while "a/b//" becomes "a/b".
std::string withoutTrailingSeparators(std::string_view path) {
    while (path.size() > 1 && path.back() == kPathSeparator) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

bool isRoot(const std::string& folder) {
    return withoutTrailingSeparators(folder) == "/";
}

// Letter case ignored, ties by bytes.
template <class Item, class NameOf>
void sortByName(std::vector<Item>& items, NameOf nameOf) {
    // Each name is folded once into a key stored beside its item, so the comparator never folds.
    // The items are moved into the pairs and back out in sorted order.
    std::vector<std::pair<std::string, Item>> keyed;
    keyed.reserve(items.size());
    for (Item& item : items) {
        keyed.emplace_back(foldedSortKey(nameOf(item)), std::move(item));
    }
    // Folded keys decide first. Only names with equal folded keys fall back to raw bytes, so
    // "README" comes before "Readme" because 'E' is below 'e' in ASCII.
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : nameOf(a.second) < nameOf(b.second);
    });
    items.clear();
    for (auto& entry : keyed) {
        items.push_back(std::move(entry.second));
    }
}

// '*' and '?' wildcards, letter case ignored; "*.*" matches every name, with or without a dot.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    // This case is needed because the general match below would demand a literal dot for "*.*".
    if (pattern == "*.*") {
        return true;
    }
    // Name and pattern are folded the same way, so letter case never decides a match.
    const std::string text = foldedSortKey(name);
    const std::string wild = foldedSortKey(pattern);
    std::size_t t = 0;
    std::size_t w = 0;
    // starAt remembers the last '*' seen, and resumeAt marks how far into the name that star has
    // reached. On a mismatch the star takes one more character and matching restarts just after
    // the star. Example, "ab.txt" against "*.txt": the star first takes nothing, 'a' fails against
    // '.', so the star takes 'a', then 'b', after which ".txt" matches and w reaches the end.
    std::size_t starAt = std::string::npos;
    std::size_t resumeAt = 0;
    while (t < text.size()) {
        if (w < wild.size() && (wild[w] == '?' || wild[w] == text[t])) {
            ++t;
            ++w;
        } else if (w < wild.size() && wild[w] == '*') {
            starAt = w++;
            resumeAt = t;
        } else if (starAt != std::string::npos) {
            w = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing, so "abc" matches "abc*".
    while (w < wild.size() && wild[w] == '*') {
        ++w;
    }
    return w == wild.size();
}

// The identity is kept beside the name so the walk can skip a folder it already reached by another
// path or link.
struct Subfolder {
    std::string name;
    FileIdentity identity;
};

// The subfolders of an open listing, sorted like file names. Any name the system gave is an
// ordinary name ("q?", one holding ESC); front ends escape what they show.
std::vector<Subfolder> subfoldersOf(FolderListing& listing, FolderWalkHooks& hooks) {
    std::vector<Subfolder> subfolders;
    while (const auto entry = listing.next()) {
        using Type = FolderListing::EntryType;
        if (entry->type != Type::Folder && entry->type != Type::Link &&
            entry->type != Type::Unknown) {
            continue;
        }
        // Only folder, link and unknown entries can lead to a folder. Each is confirmed by its
        // status, so a broken link or a link to a file is skipped.
        const auto status = listing.statusOf(entry->name);
        if (!status || status->kind != NodeStatus::Kind::Folder) {
            continue;
        }
        hooks.yield();
        // On a stop, the subfolders found so far are still sorted and returned.
        if (hooks.stopRequested()) {
            break;
        }
        subfolders.push_back({std::string(entry->name), status->identity});
    }
    sortByName(subfolders,
               [](const Subfolder& subfolder) -> std::string_view { return subfolder.name; });
    return subfolders;
}

// Lists the subfolders of every folder of one level, in order, as the next level. A folder that
// cannot be listed because it is locked or gone is taken out of `level`.
std::vector<std::string> nextLevel(std::vector<std::string>& level, FolderWalkHooks& hooks,
                                   std::set<FileIdentity>& visited) {
    std::vector<std::string> next;
    // Drop-outs are marked by index and removed after the loop, because erasing from `level`
    // inside the loop would shift the indices.
    std::vector<bool> droppedOut(level.size(), false);
    for (std::size_t index = 0; index < level.size() && !hooks.stopRequested(); ++index) {
        const std::string& folder = level[index];
        // A folder that no longer exists is skipped here but stays in `level`.
        if (!FolderExists(folder)) {
            continue;
        }
        hooks.yield();
        if (hooks.stopRequested()) {
            break;
        }
        FolderListing listing(folder);
        if (const int errnum = listing.openError()) {
            // Access denied, gone, or no longer a folder: the folder is silently removed from
            // `level`. Any other open error is reported through the hooks and the folder stays in
            // the list.
            if (errnum == EACCES || errnum == ENOENT || errnum == ENOTDIR) {
                // Drops out quietly, its own files too.
                droppedOut[index] = true;
            } else {
                const std::string reason = platform::systemMessage(errnum);
                hooks.failure({FolderWalkStep::ListSubfolders, reason,
                               "cannot list " + folder + ": " + reason});
            }
            continue;
        }
        for (const Subfolder& subfolder : subfoldersOf(listing, hooks)) {
            // The parent path already ends in the separator, so every subfolder path ends in one
            // too, as the next nextLevel call and the final pop_back in CollectFolderFiles expect.
            std::string path = folder + subfolder.name + kPathSeparator;
            // The identity check comes before the length check, so a folder reached twice, through
            // a link or back to a starting folder, is neither reported nor walked again.
            if (!visited.insert(subfolder.identity).second) {
                continue;
            }
            if (path.size() >= platform::kPathLengthLimit) {
                // The system cannot open it by its path, nor anything below it.
                const std::string reason = platform::systemMessage(ENAMETOOLONG);
                hooks.failure({FolderWalkStep::ListSubfolders, reason,
                               "cannot list " + path + ": " + reason});
                continue;
            }
            next.push_back(std::move(path));
        }
    }
    // `level` is rebuilt only when something dropped out, so in the common case it is left
    // untouched.
    if (std::find(droppedOut.begin(), droppedOut.end(), true) != droppedOut.end()) {
        std::vector<std::string> kept;
        for (std::size_t index = 0; index < level.size(); ++index) {
            if (!droppedOut[index]) {
                kept.push_back(std::move(level[index]));
            }
        }
        level = std::move(kept);
    }
    return next;
}

}  // namespace

// The link's own status is read first, so a broken link still gets the reparse bit. The followed
// status, when it can be read, decides folder, archive and read-only; otherwise the link's own
// status is used. Example: a link to a writable regular file named ".x" gives 1024 | 32 | 2 =
// 1058.
int FileAttributes(const std::string& path) {
    const auto linkStatus = platform::linkStatusOf(path);
    if (!linkStatus) {
        return -1;
    }
    NodeStatus status = *linkStatus;
    int attributes = 0;
    if (linkStatus->isLink) {
        attributes |= Attribute::kReparsePoint;
        status = platform::statusOf(path).value_or(*linkStatus);
    }
    if (status.kind == NodeStatus::Kind::Folder) {
        attributes |= Attribute::kFolder;
    } else if (status.kind == NodeStatus::Kind::RegularFile) {
        attributes |= Attribute::kArchive;
    }
    if (!status.isWritable) {
        attributes |= Attribute::kReadOnly;
    }
    // Trailing separators are stripped before the name is taken, so "dir/.cache/" counts as
    // hidden. The root is never hidden.
    if (GetFileName(withoutTrailingSeparators(path)).starts_with('.') && !isRoot(path)) {
        attributes |= Attribute::kHidden;
    }
    return attributes;
}

void GetSubDirectories2016(std::vector<std::string>& folderList, bool recurse,
                           FolderWalkHooks& hooks) {
    // The starting folders are recorded first, so a link back to one of them is not walked as a
    // subfolder.
    std::set<FileIdentity> visited;
    for (const std::string& folder : folderList) {
        if (const auto status = platform::statusOf(folder)) {
            visited.insert(status->identity);
        }
    }
    // Each level is listed once; the folders below the first level are kept level by level and
    // appended in that order at the end.
    std::vector<std::string> below;
    // This first call can also remove unlistable folders from folderList itself. Each loop pass
    // lists the current level to get the deeper one, then moves the current level into `below`.
    // Without recursion, only the first level of subfolders is appended.
    std::vector<std::string> level = nextLevel(folderList, hooks, visited);
    while (recurse && !level.empty() && !hooks.stopRequested()) {
        std::vector<std::string> deeper = nextLevel(level, hooks, visited);
        std::move(level.begin(), level.end(), std::back_inserter(below));
        level = std::move(deeper);
    }
    std::move(level.begin(), level.end(), std::back_inserter(below));
    for (std::string& folder : below) {
        if (hooks.stopRequested()) {
            return;
        }
        // Existence is checked again because the tree can change during the walk. After a stop
        // request, the remaining folders are not appended.
        if (FolderExists(folder)) {
            hooks.yield();
            folderList.push_back(std::move(folder));
        }
    }
}

void GetSubDirectories2016(std::vector<std::string>& folderList, bool recurse) {
    FolderWalkHooks hooks;
    GetSubDirectories2016(folderList, recurse, hooks);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern) {
    std::string prefix = folder;
    // The separator is added only when missing, so "a" and "a/" list the same folder.
    if (prefix.empty() || prefix.back() != kPathSeparator) {
        prefix += kPathSeparator;
    }
    std::vector<std::string> names;
    FolderListing listing(prefix);
    while (const auto entry = listing.next()) {
        using Type = FolderListing::EntryType;
        // The listing already tells a plain file apart; only links and the unknown need a look.
        const bool isFile = entry->type == Type::RegularFile ||
                            ((entry->type == Type::Link || entry->type == Type::Unknown) &&
                             IsExistingFile(prefix + std::string(entry->name)));
        if (isFile && matchesPattern(entry->name, pattern)) {
            names.emplace_back(entry->name);
        }
    }
    sortByName(names, [](const std::string& name) -> std::string_view { return name; });
    return names;
}

bool IsExistingFile(const std::string& path) {
    const auto status = platform::statusOf(path);
    return status && status->kind == NodeStatus::Kind::RegularFile;
}

std::vector<std::string> CollectFolderFiles(const std::string& folder, std::string_view pattern,
                                            FolderWalkHooks& hooks) {
    // Every path in folderList ends in the separator, and the pop_back below removes exactly that
    // one character.
    std::vector<std::string> folderList{folder + kPathSeparator};
    GetSubDirectories2016(folderList, true, hooks);
    std::vector<std::string> files;
    for (std::string& listed : folderList) {
        if (hooks.stopRequested()) {
            break;
        }
        listed.pop_back();
        for (const std::string& name : ListFolderFiles(listed, pattern)) {
            // Names beginning with '~' are skipped without reading their attributes.
            if (name.starts_with('~')) {
                continue;
            }
            const std::string path = listed + kPathSeparator + name;
            // Only a hidden name can carry the hidden-and-archive value that is left out.
            if (!name.starts_with('.') ||
                FileAttributes(path) != (Attribute::kHidden | Attribute::kArchive)) {
                // The test is exact equality with 34. So only a dot name on a writable regular
                // file that is not a link is left out; a read-only or linked hidden file carries
                // extra bits and is kept.
                files.push_back(CollapseBackslashes(path));
            }
        }
    }
    return files;
}

std::vector<std::string> CollectFolderFiles(const std::string& folder, std::string_view pattern) {
    FolderWalkHooks hooks;
    return CollectFolderFiles(folder, pattern, hooks);
}

}  // namespace tarnwick
