#include "core/text/ByteStream.h"

#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/platform/PathHelpers.h"
#include "core/text/FileError.h"
#include "core/text/ResultTemporaries.h"

namespace tarnwick {
namespace {

// Below this size a file is read in one go and read-ahead advice would only cost a call.
constexpr std::size_t kSmallFile = std::size_t{1} << 20;

// How much of a result is written before the disk is asked to start taking it.
constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

// Creates a file under a fresh temporary name in `folder`; returns the descriptor or -1 with errno
// set, and the name through `name`.
template <class Create>
int createUnderTemporaryName(platform::Files& files, const std::string& folder, std::string& name,
                             Create create) {
    for (int attempt = 0;; ++attempt) {
        name = temporaryResultName(files, folder);
        const int result = create(name);
        if (result >= 0 || errno != EEXIST || attempt == 100) {
            return result;
        }
    }
}

}  // namespace

bool writeRanges(platform::Files& files, int fd, const ByteRange* ranges, std::size_t count) {
    // Gathered writes send stretches of the input buffer on without copying them first.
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
            const std::ptrdiff_t written = files.write(fd, next, static_cast<int>(left));
            if (written < 0) {
                return false;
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
    return true;
}

FileSource::FileSource(const std::string& path, platform::Files& files)
    : m_files(files), m_path(path), m_fd(files.openForReading(path)) {
    if (!m_fd) {
        throw fileError(RemovalStep::ReadSource, "cannot open", path, errno);
    }
    platform::FileStatus status;
    if (files.status(m_fd.get(), status) != 0) {
        throw fileError(RemovalStep::ReadSource, "cannot read", path, errno);
    }
    if (status.type == platform::FileType::Folder) {
        throw fileError(RemovalStep::ReadSource, "cannot read", path, EISDIR);
    }
    if (status.type != platform::FileType::Regular) {
        throw fileError(RemovalStep::ReadSource, "cannot read", path, "not a regular file");
    }
    m_size = static_cast<std::size_t>(status.size);
    m_permissions = status.permissions;
    if (m_size > kSmallFile) {
        files.adviseSequential(m_fd.get());
    }
}

void FileSource::changedWhileRead() const {
    throw fileError(RemovalStep::ReadSource, "cannot read", m_path,
                    "the file changed while it was read");
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
    const std::ptrdiff_t count = m_files.read(m_fd.get(), buffer, size);
    if (count < 0) {
        throw fileError(RemovalStep::ReadSource, "cannot read", m_path, errno);
    }
    m_delivered += static_cast<std::size_t>(count);
    if (m_delivered > m_size || (count == 0 && size > 0 && m_delivered != m_size)) {
        changedWhileRead();
    }
    return static_cast<std::size_t>(count);
}

ResultFileSink::ResultFileSink(const std::string& path, unsigned permissions,
                               platform::Files& files)
    : m_files(files), m_path(path), m_folder(GetFolderPath(path, '/')) {
    platform::FileStatus existing;
    if (files.status(path, existing) == 0) {
        // Replacing goes through a rename, which would also replace a read-only file or a folder;
        // refuse those as writing into them would be refused.
        if (existing.type == platform::FileType::Folder) {
            throw fileError(RemovalStep::CreateResult, "cannot create", path, EISDIR);
        }
        if (files.checkWritable(path) != 0) {
            throw fileError(RemovalStep::CreateResult, "cannot create", path, errno);
        }
        m_replacesFile = true;
    }
    m_fd = platform::FileDescriptor(files.createUnnamed(m_folder, permissions));
    m_unnamed = static_cast<bool>(m_fd);
    if (!m_fd && (errno == EOPNOTSUPP || errno == EISDIR)) {
        m_fd = platform::FileDescriptor(createNamedTemporary(permissions));
    }
    if (!m_fd) {
        throw fileError(RemovalStep::CreateResult, "cannot create", path, errno);
    }
}

int ResultFileSink::createNamedTemporary(unsigned permissions) {
    // Only where results take named temporaries can killed runs have left some behind.
    m_leftoversRemoved = removeLeftoverTemporaries(m_files, m_folder);
    const int fd = createUnderTemporaryName(
        m_files, m_folder, m_tempPath,
        [&](const std::string& name) { return m_files.createNew(name, permissions); });
    if (fd < 0) {
        const int errnum = errno;
        m_tempPath.clear();
        errno = errnum;
    }
    return fd;
}

ResultFileSink::~ResultFileSink() {
    m_fd = platform::FileDescriptor();
    if (!m_tempPath.empty()) {
        m_files.remove(m_tempPath);
    }
}

void ResultFileSink::write(const char* data, std::size_t size) {
    const ByteRange range{data, size};
    write(&range, 1);
}

void ResultFileSink::write(const ByteRange* ranges, std::size_t count) {
    if (!writeRanges(m_files, m_fd.get(), ranges, count)) {
        throw fileError(RemovalStep::WriteResult, "cannot write", m_path, errno);
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_unflushed += ranges[i].size;
    }
    if (m_unflushed >= kWritebackStep) {
        m_files.startWriteback(m_fd.get());
        m_unflushed = 0;
    }
}

void ResultFileSink::linkIntoPlace() {
    if (!m_replacesFile && m_files.linkUnnamed(m_fd.get(), m_path) == 0) {
        return;
    }
    if (!m_replacesFile && errno != EEXIST) {
        throw fileError(RemovalStep::CloseResult, "cannot create", m_path, errno);
    }
    // A link cannot replace a file: the result gets a temporary name first and is then renamed
    // over the older file in one step.
    if (createUnderTemporaryName(m_files, m_folder, m_tempPath, [&](const std::string& name) {
            return m_files.linkUnnamed(m_fd.get(), name);
        }) != 0) {
        const int errnum = errno;
        m_tempPath.clear();
        throw fileError(RemovalStep::CloseResult, "cannot replace", m_path, errnum);
    }
}

void ResultFileSink::commit() {
    if (m_unnamed) {
        linkIntoPlace();
    }
    if (m_files.close(m_fd.release()) != 0) {
        throw fileError(RemovalStep::CloseResult, "cannot close", m_path, errno);
    }
    if (!m_tempPath.empty()) {
        if (m_files.rename(m_tempPath, m_path) != 0) {
            throw fileError(RemovalStep::CloseResult, "cannot replace", m_path, errno);
        }
        m_tempPath.clear();
    }
}

}  // namespace tarnwick
