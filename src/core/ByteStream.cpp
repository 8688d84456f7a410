#include "core/ByteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "core/FileError.h"
#include "core/PathHelpers.h"

namespace tarnwick {
namespace {

// Below this size a file is read in one go and read-ahead advice would only cost a call.
constexpr std::size_t kSmallFile = std::size_t{1} << 20;

}  // namespace

FileSource::FileSource(const std::string& path) : m_path(path) {
    // Non-blocking, so that naming a pipe cannot hang the run before it is refused below.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        throw fileError(FileStep::Read, "cannot open", path, errno);
    }
    struct stat info {};
    const int statResult = ::fstat(m_fd, &info);
    const int errnum = statResult != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (statResult != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        if (errnum == EINVAL) {
            throw FileError(FileStep::Read, "cannot read " + path + ": not a regular file");
        }
        throw fileError(FileStep::Read, "cannot read", path, errnum);
    }
    m_size = static_cast<std::size_t>(info.st_size);
    if (m_size > kSmallFile) {
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

FileSource::~FileSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw fileError(FileStep::Read, "cannot read", m_path, errno);
        }
    }
}

ResultFileSink::ResultFileSink(const std::string& path) : m_path(path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // Replacing goes through a rename, which would also replace a read-only file or a folder;
        // refuse those as writing into them would be refused.
        if (S_ISDIR(info.st_mode)) {
            throw fileError(FileStep::Create, "cannot create", path, EISDIR);
        }
        if (::access(path.c_str(), W_OK) != 0) {
            throw fileError(FileStep::Create, "cannot create", path, errno);
        }
        m_replacesFile = true;
    }
    // A name of our own rather than mkstemp's, so the file gets the usual permissions at once.
    static std::atomic<unsigned> counter{0};
    const std::string prefix =
        GetFolderPath(path, '/') + ".tarnwick-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_tempPath = prefix + std::to_string(counter++);
        m_fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && (errno != EEXIST || attempt == 100)) {
            const int errnum = errno;
            m_tempPath.clear();
            throw fileError(FileStep::Create, "cannot create", path, errnum);
        }
    }
}

ResultFileSink::~ResultFileSink() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
    }
}

void ResultFileSink::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(m_fd, data, size);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fileError(FileStep::Write, "cannot write", m_path, errno);
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
}

void ResultFileSink::write(const ByteRange* ranges, std::size_t count) {
    // Gathered writes send stretches of the input buffer to the file without copying them first.
    std::array<iovec, 1024> vectors;
    while (count > 0) {
        const std::size_t batch = std::min(count, vectors.size());
        std::size_t pending = 0;
        for (std::size_t i = 0; i < batch; ++i) {
            vectors[i] = {const_cast<char*>(ranges[i].data), ranges[i].size};
            pending += ranges[i].size;
        }
        iovec* next = vectors.data();
        std::size_t left = batch;
        while (pending > 0) {
            const ssize_t written = ::writev(m_fd, next, static_cast<int>(left));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw fileError(FileStep::Write, "cannot write", m_path, errno);
            }
            pending -= static_cast<std::size_t>(written);
            for (auto done = static_cast<std::size_t>(written); done > 0;) {
                const std::size_t step = std::min(done, next->iov_len);
                next->iov_base = static_cast<char*>(next->iov_base) + step;
                next->iov_len -= step;
                done -= step;
                if (next->iov_len == 0) {
                    ++next;
                    --left;
                }
            }
        }
        ranges += batch;
        count -= batch;
    }
}

void ResultFileSink::commit() {
    const int closeResult = ::close(m_fd);
    m_fd = -1;
    if (closeResult != 0) {
        throw fileError(FileStep::Close, "cannot close", m_path, errno);
    }
    // Swapping the finished file with an older result and then deleting the older one keeps the
    // replacement atomic without the flush that some file systems make when a rename replaces a
    // file; a plain rename serves where there is nothing to swap with or no swap support.
    if (m_replacesFile &&
        ::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(m_tempPath.c_str());
    } else if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        throw fileError(FileStep::Close, "cannot replace", m_path, errno);
    }
    m_tempPath.clear();
}

}  // namespace tarnwick
