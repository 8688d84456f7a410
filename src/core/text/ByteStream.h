#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/Files.h"

namespace tarnwick {

// Where the reader takes bytes from; a test can hand in text or fail after N bytes.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes; 0 means the end. Throws FileError on failure.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // How many bytes the source expects to deliver, when it knows; lets readers size buffers.
    virtual std::size_t expectedSize() const { return SIZE_MAX; }
};

// A stretch of bytes owned by someone else.
struct ByteRange {
    const char* data;
    std::size_t size;
};

// Writes every byte of `ranges` to `fd` in gathered writes, going on after partial ones.
// Returns false, with errno set, when a write fails.
bool writeRanges(platform::Files& files, int fd, const ByteRange* ranges, std::size_t count);

// Where result bytes go. Nothing is visible at the destination until commit() succeeds; a sink
// destroyed without commit leaves the destination as it was.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
    // Writes the ranges one after the other; a sink may do it in one call.
    virtual void write(const ByteRange* ranges, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            write(ranges[i].data, ranges[i].size);
        }
    }
    virtual void commit() = 0;
};

// Takes every byte and keeps none: where a dry run's results go.
class DiscardingSink final : public ByteSink {
public:
    void write(const char* /*data*/, std::size_t /*size*/) override {}
    void commit() override {}
};

// Reads a regular file opened read-only; never creates one. The file must deliver exactly the
// bytes it held when it was opened: a file that shrinks or grows while it is read fails with
// "the file changed while it was read" when the difference shows.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path, platform::Files& files = platform::systemFiles());
    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t expectedSize() const override { return m_size; }
    // The file's read, write and execute bits, for a result that should share them.
    unsigned permissions() const { return m_permissions; }

private:
    [[noreturn]] void changedWhileRead() const;

    platform::Files& m_files;
    std::string m_path;
    platform::FileDescriptor m_fd;
    std::size_t m_size = SIZE_MAX;
    std::size_t m_delivered = 0;
    unsigned m_permissions = 0;
};

// Writes a result as a file without a name in the result's folder (a hidden named one where the
// file system cannot make nameless files), which is given the result path only by commit(). So a
// failure, a stop or even a killed process never leaves a partial result or harms an older one.
// Before it makes a hidden named file, it removes those that killed runs left in the folder.
// The file is created with `permissions` (less what the umask takes away) from the start.
// commit() does not wait for the data to reach the disk; the caller flushes the file system, and
// a large result is handed to the disk as it is written, so that the flush has little left to do.
// Failures: the constructor throws when the file cannot be created, write() when it cannot be
// written, commit() when it cannot be closed or put in place.
class ResultFileSink final : public ByteSink {
public:
    explicit ResultFileSink(const std::string& path, unsigned permissions = 0666,
                            platform::Files& files = platform::systemFiles());
    ~ResultFileSink() override;
    ResultFileSink(const ResultFileSink&) = delete;
    ResultFileSink& operator=(const ResultFileSink&) = delete;
    void write(const char* data, std::size_t size) override;
    void write(const ByteRange* ranges, std::size_t count) override;
    void commit() override;
    // The temporaries that killed runs had left in the result's folder and that this sink removed
    // before it made its own (see removeLeftoverTemporaries), for the run to mention.
    const std::vector<std::string>& leftoversRemoved() const { return m_leftoversRemoved; }

private:
    int createNamedTemporary(unsigned permissions);
    void linkIntoPlace();

    platform::Files& m_files;
    std::string m_path;
    std::string m_folder;
    std::string m_tempPath;  // set while a named file of ours exists that is not the result
    std::vector<std::string> m_leftoversRemoved;
    platform::FileDescriptor m_fd;
    std::size_t m_unflushed = 0;  // bytes written since the disk was last told to take them
    bool m_unnamed = false;
    bool m_replacesFile = false;
};

}  // namespace tarnwick
