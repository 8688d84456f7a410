/*
 * Walks folder trees and lists the files in them. GetSubDirectories2016 grows a list of folders
 * level by level, each ending in the separator, and uses device and inode pairs to skip folders
 * reached twice. ListFolderFiles lists one folder's plain files that match a wildcard pattern, and
 * CollectFolderFiles chains the two and filters the result. Names are sorted by a case-folded key,
 * so the order does not depend on the directory listing. FolderWalkHooks gives the caller a turn
 * during long listings and reports unexpected failures.
 */
#include "core/FolderWalk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include "core/CaseFold.h"
#include "core/PathHelpers.h"
#include "core/TextEncoding.h"

namespace tarnwick {
namespace {

// Label of the step that lists a folder's subfolders, named when that fails unexpectedly.
constexpr int kListSubfoldersStep = 112;

using FileIdentity = std::pair<dev_t, ino_t>;

std::string withoutTrailingSeparators(std::string_view path) {
    // Keeps at least one character, so "/" stays "/" and "a//" becomes "a".
    while (path.size() > 1 && path.back() == kPathSeparator) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

bool isRoot(const std::string& folder) {
    return withoutTrailingSeparators(folder) == "/";
}

void sortNames(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& name : names) {
        // Pairs sort by folded key first and by the original name second, so names that differ
        // only in case still get a fixed order.
        keyed.emplace_back(foldedSortKey(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& entry : keyed) {
        names.push_back(std::move(entry.second));
    }
}

// '*' and '?' wildcards, letter case ignored; "*.*" matches every name, with or without a dot.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") {
        // Without this shortcut, "*.*" would demand a dot and skip names like "Makefile".
        return true;
    }
    const std::string text = foldedSortKey(name);
    const std::string wild = foldedSortKey(pattern);
    std::size_t t = 0;
    std::size_t w = 0;
    std::size_t starAt = std::string::npos;
    std::size_t resumeAt = 0;
    // Greedy match that, on a mismatch, retries from the last '*' one character further on; for
    // "notes.txt" against "*.txt", the star grows from nothing to "notes" before ".txt" lines up.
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
    // Stars left at the pattern's end match nothing, so "abc*" still matches "abc".
    while (w < wild.size() && wild[w] == '*') {
        ++w;
    }
    return w == wild.size();
}

bool identityOf(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    // stat follows links, so a link and its target share one identity.
    identity = {info.st_dev, info.st_ino};
    return true;
}

bool isFolderEntry(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    // Links, and entries whose type the listing does not give, are checked by path, which relies
    // on folder ending in the separator.
    return (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) &&
           FolderExists(folder + entry.d_name);
}

void walkLevel(std::vector<std::string>& folderList, bool recurse, const FolderWalkHooks& hooks,
               std::set<FileIdentity>& visited) {
    const auto yield = [&] {
        if (hooks.yield) {
            hooks.yield();
        }
    };
    std::vector<std::string> newList;
    // Iterates over a copy because a folder that fails to open is erased from folderList inside
    // the loop.
    const std::vector<std::string> folders = folderList;
    for (const std::string& folder : folders) {
        if (!FolderExists(folder) || folder.size() >= PATH_MAX) {
            continue;
        }
        yield();
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) {
            const int errnum = errno;
            // These errors remove the folder from the list, so its files are never listed; any
            // other error is reported through the failure hook and leaves the folder in the list.
            if (errnum == EACCES || errnum == ENOENT || errnum == ENOTDIR) {
                // Drops out quietly, its own files too.
                const auto found = std::find(folderList.begin(), folderList.end(), folder);
                if (found != folderList.end()) {
                    folderList.erase(found);
                }
            } else if (hooks.failure) {
                hooks.failure(kListSubfoldersStep,
                              "cannot list " + folder + ": " + std::strerror(errnum));
            }
            continue;
        }
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && isFolderEntry(folder, *entry)) {
                yield();
                if (!HasUnsafeChars(name)) {
                    names.emplace_back(name);
                }
            }
        }
        ::closedir(listing);
        sortNames(names);
        for (const std::string& name : names) {
            std::string path = folder + name + kPathSeparator;
            FileIdentity identity;
            if (path.size() < PATH_MAX && identityOf(path, identity) &&
                visited.insert(identity).second) {
                newList.push_back(std::move(path));
            }
        }
    }
    if (recurse && !newList.empty()) {
        // The next level is walked with newList as its list, which can lose folders that cannot be
        // opened and gain every deeper one.
        walkLevel(newList, true, hooks, visited);
    }
    // Appending after the recursion gives breadth-first order: starting from [r/], the walk ends
    // with folderList as [r/, r/a/, r/b/, r/a/x/].
    for (std::string& folder : newList) {
        if (FolderExists(folder)) {
            yield();
            folderList.push_back(std::move(folder));
        }
    }
}

}  // namespace

int FileAttributes(const std::string& path) {
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) != 0) {
        return -1;
    }
    struct stat info = linkInfo;
    int attributes = 0;
    if (S_ISLNK(linkInfo.st_mode)) {
        attributes |= Attribute::kReparsePoint;
        // A link reports its target's type when the target exists, and its own type otherwise.
        if (::stat(path.c_str(), &info) != 0) {
            info = linkInfo;
        }
    }
    if (S_ISDIR(info.st_mode)) {
        attributes |= Attribute::kFolder;
    } else if (S_ISREG(info.st_mode)) {
        attributes |= Attribute::kArchive;
    }
    // Marked read-only only when no write bit is set for owner, group or others.
    if ((info.st_mode & 0222) == 0) {
        attributes |= Attribute::kReadOnly;
    }
    // Hidden when GetFileName of the path, without trailing separators, starts with a dot, as in
    // "/home/u/.cache/"; the root is never hidden.
    if (GetFileName(withoutTrailingSeparators(path)).starts_with('.') && !isRoot(path)) {
        attributes |= Attribute::kHidden;
    }
    return attributes;
}

void GetSubDirectories2016(std::vector<std::string>& folderList, bool recurse,
                           const FolderWalkHooks& hooks) {
    // Seeds the visited set with the starting folders, so a link back to one of them is not walked
    // again.
    std::set<FileIdentity> visited;
    for (const std::string& folder : folderList) {
        FileIdentity identity;
        if (identityOf(folder, identity)) {
            visited.insert(identity);
        }
    }
    walkLevel(folderList, recurse, hooks, visited);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern) {
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != kPathSeparator) {
        prefix += kPathSeparator;
    }
    std::vector<std::string> names;
    DIR* listing = ::opendir(prefix.c_str());
    if (listing == nullptr) {
        // A folder that cannot be opened yields an empty list, not an error.
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // The listing already tells a plain file apart; only links and the unknown need a look.
        const bool isFile =
            entry->d_type == DT_REG || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                        IsExistingFile(prefix + entry->d_name));
        if (name != "." && name != ".." && isFile && matchesPattern(name, pattern)) {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    sortNames(names);
    return names;
}

bool IsExistingFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HasUnsafeChars(std::string_view name) {
    if (!isValidUtf8(name)) {
        return true;
    }
    for (std::size_t pos = 0; pos < name.size();) {
        char32_t codePoint = 0;
        pos += decodeUtf8(name, pos, codePoint);
        // Also flags '?', which matchesPattern reads as a wildcard.
        if (codePoint < 32 || (codePoint >= 127 && codePoint <= 159) || codePoint == '?') {
            return true;
        }
    }
    return false;
}

std::vector<std::string> CollectFolderFiles(const std::string& folder, std::string_view pattern,
                                            const FolderWalkHooks& hooks) {
    // Every folder in the walk ends in a separator, which pop_back takes off before listing.
    std::vector<std::string> folderList{folder + kPathSeparator};
    GetSubDirectories2016(folderList, true, hooks);
    std::vector<std::string> files;
    for (std::string& listed : folderList) {
        listed.pop_back();
        for (const std::string& name : ListFolderFiles(listed, pattern)) {
            if (name.starts_with('~')) {
                continue;
            }
            const std::string path = listed + kPathSeparator + name;
            // Only a hidden name can carry the hidden-and-archive value that is left out.
            if (!name.starts_with('.') ||
                FileAttributes(path) != (Attribute::kHidden | Attribute::kArchive)) {
                // A dotted name is kept when it is read-only or a link: a writable plain ".env"
                // gives exactly hidden plus archive and is left out, while a read-only ".env" adds
                // kReadOnly and stays.
                files.push_back(CollapseBackslashes(path));
            }
        }
    }
    return files;
}

}  // namespace tarnwick
