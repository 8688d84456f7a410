#pragma once

#include <climits>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/FileIdentity.h"

namespace tarnwick::platform {

// The longest path the platform takes, counted with its trailing separator.
inline constexpr std::size_t kPathLengthLimit = PATH_MAX;

// What a path names. A path that cannot be looked at has no status.
struct NodeStatus {
    enum class Kind { Folder, RegularFile, Other };
    Kind kind = Kind::Other;
    bool isLink = false;      // only from linkStatusOf
    bool isWritable = false;  // any write permission bit is set
    FileIdentity identity;
};

// The status after following links.
std::optional<NodeStatus> statusOf(const std::string& path);
// The status of the path itself; a link is reported as a link.
std::optional<NodeStatus> linkStatusOf(const std::string& path);

// The entries of one folder in the file system's order, without "." and "..". The folder stays
// open while the listing lives, and is closed however the listing ends.
class FolderListing {
public:
    // What the listing itself tells of an entry; links and entries of unknown type need a look.
    enum class EntryType { Folder, RegularFile, Link, Unknown, Other };
    struct Entry {
        std::string_view name;  // valid until the next call of next()
        EntryType type;
    };

    explicit FolderListing(const std::string& folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // 0 when the folder is open for listing, else the system's error number.
    int openError() const { return m_openError; }
    std::optional<Entry> next();
    // The status of an entry named by this listing, links followed.
    std::optional<NodeStatus> statusOf(std::string_view name) const;

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    int m_openError = 0;
};

// The system's own words for an error number.
std::string systemMessage(int errnum);

}  // namespace tarnwick::platform
