/*
 * Wraps the POSIX folder stream and stat calls. A listing owns its DIR through Stream, skips the
 * dot entries as it reads, and looks entries up relative to the open folder. statusOf and
 * linkStatusOf share one conversion into NodeStatus.
 */
#include "core/platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tarnwick::platform {
namespace {

NodeStatus toStatus(const struct stat& info) {
    NodeStatus status;
    if (S_ISDIR(info.st_mode)) {
        status.kind = NodeStatus::Kind::Folder;
    } else if (S_ISREG(info.st_mode)) {
        status.kind = NodeStatus::Kind::RegularFile;
    }
    status.isLink = S_ISLNK(info.st_mode);
    // Any of the owner, group or other write bits counts, so 0644 is writable and 0444 is not;
    // whether this user may write is not checked.
    status.isWritable = (info.st_mode & 0222) != 0;
    status.identity = {static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino)};
    return status;
}

FolderListing::EntryType entryType(unsigned char type) {
    switch (type) {
        case DT_DIR:
            return FolderListing::EntryType::Folder;
        case DT_REG:
            return FolderListing::EntryType::RegularFile;
        case DT_LNK:
            return FolderListing::EntryType::Link;
        case DT_UNKNOWN:
            // File systems that do not fill in d_type give DT_UNKNOWN; such an entry needs
            // statusOf.
            return FolderListing::EntryType::Unknown;
        default:
            return FolderListing::EntryType::Other;
    }
}

}  // namespace

std::optional<NodeStatus> statusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return toStatus(info);
}

std::optional<NodeStatus> linkStatusOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return toStatus(info);
}

struct FolderListing::Stream {
    DIR* dir;
    explicit Stream(DIR* opened) : dir(opened) {}
    ~Stream() { ::closedir(dir); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

FolderListing::FolderListing(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        m_stream = std::make_unique<Stream>(dir);
    } else {
        // errno is saved straight after opendir fails; with no stream, next() and statusOf find
        // nothing.
        m_openError = errno;
    }
}

FolderListing::~FolderListing() = default;

std::optional<FolderListing::Entry> FolderListing::next() {
    if (!m_stream) {
        return std::nullopt;
    }
    // A null from readdir ends the listing both at the real end and on a read error.
    while (const dirent* entry = ::readdir(m_stream->dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            return Entry{name, entryType(entry->d_type)};
        }
    }
    return std::nullopt;
}

std::optional<NodeStatus> FolderListing::statusOf(std::string_view name) const {
    struct stat info {};
    // Flags 0 follow links; the name is looked up in the open folder itself, so no full path is
    // built.
    if (!m_stream || ::fstatat(::dirfd(m_stream->dir), std::string(name).c_str(), &info, 0) != 0) {
        return std::nullopt;
    }
    return toStatus(info);
}

std::string systemMessage(int errnum) {
    return std::strerror(errnum);
}

}  // namespace tarnwick::platform
