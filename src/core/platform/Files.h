#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/platform/FileIdentity.h"

struct iovec;

namespace tarnwick::platform {

// Owns one open descriptor and closes it when destroyed; a close failure there is ignored, so
// code that must know about it calls Files::close on the released descriptor instead.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return m_fd; }
    explicit operator bool() const noexcept { return m_fd >= 0; }
    int release() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
};

enum class FileType { Regular, Folder, Other };

struct FileStatus {
    FileIdentity identity;
    FileType type = FileType::Other;
    std::uint64_t size = 0;
    unsigned permissions = 0;  // the nine read, write and execute bits
    unsigned owner = 0;        // the owning user's number
};

// The system calls the core makes to read inputs and write results, in one object so that tests
// can wrap it and put faults in; folder listing has its own unit beside this one. Each call answers
// as its system call does: a descriptor, a count or 0 on success, -1 with errno set on failure.
// Descriptors are opened close-on-exec.
class Files {
public:
    virtual ~Files() = default;

    // Read-only and non-blocking, so that naming a pipe cannot hang before it is refused.
    virtual int openForReading(const std::string& path);
    virtual std::ptrdiff_t read(int fd, char* buffer, std::size_t size);
    // Tells the system that the file will be read once from start to end.
    virtual void adviseSequential(int fd);
    virtual int status(int fd, FileStatus& status);
    // Follows links.
    virtual int status(const std::string& path, FileStatus& status);
    virtual int checkWritable(const std::string& path);

    // A file with no name in `folder`, for writing; fails with EOPNOTSUPP (or EISDIR on older
    // kernels) where the file system cannot make one or it could not be named later.
    virtual int createUnnamed(const std::string& folder, unsigned permissions);
    // A new file that must not exist yet, for writing.
    virtual int createNew(const std::string& path, unsigned permissions);
    virtual std::ptrdiff_t write(int fd, const iovec* pieces, int count);
    // Starts writing the file's pending data to the disk without waiting for it.
    virtual void startWriteback(int fd);
    // Gives a file made by createUnnamed the name `path`, which must not exist.
    virtual int linkUnnamed(int fd, const std::string& path);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    virtual int close(int fd);
    // Writes everything pending on the file system that holds `folder` to the disk.
    virtual int flushFileSystem(const std::string& folder);

    // This machine's boot id, which changes at every start (hexadecimal digits and dashes); empty
    // when the system does not tell it.
    virtual std::string bootId();
    // True while process `pid` exists, whoever runs it.
    virtual bool processExists(long pid);
};

// The real system calls.
Files& systemFiles();

// This process's number, for names that no other process picks.
long processId();
// The number of the user this process acts for.
unsigned userId();

}  // namespace tarnwick::platform
