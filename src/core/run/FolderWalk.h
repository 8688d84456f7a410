#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/run/Reporter.h"

namespace tarnwick {

// File attributes in the reference platform's bits, derived from what this platform has: a name
// beginning with "." is hidden, a regular file carries the archive bit, a file without any write
// permission is read-only, a symbolic link is a reparse point, and nothing is a system file.
namespace Attribute {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kFolder = 16;
inline constexpr int kArchive = 32;
inline constexpr int kReparsePoint = 1024;
}  // namespace Attribute

// The attribute value of `path`, or -1 when it cannot be read.
int FileAttributes(const std::string& path);

// The step of the walk that failed; front ends choose how to name it.
enum class FolderWalkStep { ListSubfolders };

struct FolderWalkFailure {
    FolderWalkStep step;
    std::string reason;       // the system's words
    std::string description;  // the whole sentence, with the folder once
};

// The walk yields before each folder it lists, for each subfolder it finds and for each folder it
// appends. A stop request ends the walk at its next yield.
class FolderWalkHooks : public Reporter {
public:
    // An unexpected failure while walking; the walk goes on with the next folder.
    virtual void failure(const FolderWalkFailure&) {}
};

// Appends, breadth first, every folder below the folders in `folderList` (each ending in the
// separator). Folders that cannot be listed drop out, together with their files; a folder whose
// path is too long for the system to open is reported as a failure, and the walk goes on without
// it; a folder reached twice through links is walked once. Every name is walked, whatever it
// holds. Each folder is listed and checked a fixed number of times, however deep the tree.
void GetSubDirectories2016(std::vector<std::string>& folderList, bool recurse,
                           FolderWalkHooks& hooks);
void GetSubDirectories2016(std::vector<std::string>& folderList, bool recurse);

// Names (without folder) of the existing files in `folder` that match the wildcard `pattern`
// ("*.vcf", "*.*"), letter case ignored, sorted with letter case ignored and ties by bytes.
std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern);

// True for a path that names a file that can be opened (not a folder, not a device or pipe).
bool IsExistingFile(const std::string& path);

// The full paths of the files found in `folder` and every folder below it that match `pattern`,
// folder by folder in walk order; names starting with "~" and hidden regular files are left out.
// After a stop request it lists no further folder and returns the files found until then.
std::vector<std::string> CollectFolderFiles(const std::string& folder, std::string_view pattern,
                                            FolderWalkHooks& hooks);
std::vector<std::string> CollectFolderFiles(const std::string& folder, std::string_view pattern);

}  // namespace tarnwick
