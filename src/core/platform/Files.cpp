/*
 * Carries out the calls behind Files on Linux, most as thin wrappers over one system call. The
 * helper retried repeats open, read and writev when a signal interrupts them. FileDescriptor
 * closes descriptors that are opened only for a short look. One helper turns stat and fstat output
 * into FileStatus. The boot id and the /proc check are each worked out once per process and kept
 * in function-local statics.
 */
#include "core/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tarnwick::platform {
namespace {

// Retries a call that a signal interrupted before it did anything.
template <class Call>
auto retried(Call call) {
    // Only EINTR repeats the call; any other failure returns at once with errno as the call left
    // it, and any success, zero included, returns on the first try.
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

void describe(const struct stat& info, FileStatus& status) {
    status.identity = {static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino)};
    status.type = S_ISREG(info.st_mode)   ? FileType::Regular
                  : S_ISDIR(info.st_mode) ? FileType::Folder
                                          : FileType::Other;
    status.size = static_cast<std::uint64_t>(info.st_size);
    // Masking with 0777 keeps only the nine permission bits and drops the type, set-id and sticky
    // bits: a mode of 0100644 becomes 0644.
    status.permissions = static_cast<unsigned>(info.st_mode) & 0777u;
    status.owner = static_cast<unsigned>(info.st_uid);
}

// The boot id as the kernel gives it, or empty when it cannot be read or holds anything but
// hexadecimal digits and dashes (it goes into file names).
std::string readBootId() {
    const FileDescriptor file(
        retried([] { return ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC); }));
    if (!file) {
        return {};
    }
    char text[64];
    // One read of at most 64 bytes is taken as the whole id; the kernel's trailing newline is
    // stripped below before the characters are checked.
    const auto count = retried([&] { return ::read(file.get(), text, sizeof text); });
    if (count <= 0) {
        return {};
    }
    std::string id(text, static_cast<std::size_t>(count));
    while (!id.empty() && id.back() == '\n') {
        id.pop_back();
    }
    if (id.empty() || id.find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos) {
        return {};
    }
    return id;
}

// An empty folder path is the current folder.
const char* folderName(const std::string& folder) {
    return folder.empty() ? "." : folder.c_str();
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // The self-check keeps a self-move from closing the descriptor that this object would then go
    // on holding.
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.release();
    }
    return *this;
}

int Files::openForReading(const std::string& path) {
    return retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
}

std::ptrdiff_t Files::read(int fd, char* buffer, std::size_t size) {
    return retried([&] { return ::read(fd, buffer, size); });
}

void Files::adviseSequential(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

int Files::status(int fd, FileStatus& status) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return -1;
    }
    describe(info, status);
    return 0;
}

int Files::status(const std::string& path, FileStatus& status) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    describe(info, status);
    return 0;
}

int Files::checkWritable(const std::string& path) {
    return ::access(path.c_str(), W_OK);
}

int Files::createUnnamed(const std::string& folder, unsigned permissions) {
    // Without /proc a nameless file could not be given its name (see linkUnnamed).
    static const bool canLink = ::access("/proc/self/fd", F_OK) == 0;
    // The /proc check runs once per process; when it fails, errno is set by hand so callers see
    // the same error as from a file system that cannot make unnamed files.
    if (!canLink) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return retried([&] {
        // O_TMPFILE makes the file inside the folder with no directory entry, so it has no name
        // until linkUnnamed gives it one.
        return ::open(folderName(folder), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                      static_cast<mode_t>(permissions));
    });
}

int Files::createNew(const std::string& path, unsigned permissions) {
    return retried([&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      static_cast<mode_t>(permissions));
    });
}

std::ptrdiff_t Files::write(int fd, const iovec* pieces, int count) {
    // writev may write fewer bytes than the pieces hold; the returned count says how many were
    // written.
    return retried([&] { return ::writev(fd, pieces, count); });
}

void Files::startWriteback(int fd) {
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int Files::linkUnnamed(int fd, const std::string& path) {
    // Linking by the descriptor itself (AT_EMPTY_PATH) needs a capability that users lack; the
    // descriptor's entry in /proc serves everyone.
    const std::string procEntry = "/proc/self/fd/" + std::to_string(fd);
    // AT_SYMLINK_FOLLOW makes linkat follow the /proc entry to the open file rather than link the
    // entry itself.
    return ::linkat(AT_FDCWD, procEntry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
}

int Files::rename(const std::string& from, const std::string& to) {
    return ::renameat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

int Files::remove(const std::string& path) {
    return ::unlink(path.c_str());
}

int Files::close(int fd) {
    return ::close(fd);
}

int Files::flushFileSystem(const std::string& folder) {
    // The folder's descriptor only names the file system for syncfs; FileDescriptor closes it on
    // return.
    const FileDescriptor handle(
        retried([&] { return ::open(folderName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!handle) {
        return -1;
    }
    return ::syncfs(handle.get());
}

std::string Files::bootId() {
    static const std::string id = readBootId();
    return id;
}

bool Files::processExists(long pid) {
    // A process of another user exists too; only "no such process" says it is gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

Files& systemFiles() {
    static Files files;
    return files;
}

long processId() {
    return static_cast<long>(::getpid());
}

unsigned userId() {
    return static_cast<unsigned>(::geteuid());
}

}  // namespace tarnwick::platform
