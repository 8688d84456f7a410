#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Reads a file opened read-only; never creates one.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t expectedSize() const override { return m_size; }

private:
    std::string m_path;
    int m_fd = -1;
    std::size_t m_size = SIZE_MAX;
};

// Writes a result through a temporary file in the result's folder that replaces the result path
// on commit, so a failure never leaves a partial result or harms an older one.
// Failures: the constructor throws when the file cannot be created, write() when it cannot be
// written, commit() when it cannot be closed or moved into place.
class ResultFileSink final : public ByteSink {
public:
    explicit ResultFileSink(const std::string& path);
    ~ResultFileSink() override;
    ResultFileSink(const ResultFileSink&) = delete;
    ResultFileSink& operator=(const ResultFileSink&) = delete;
    void write(const char* data, std::size_t size) override;
    void write(const ByteRange* ranges, std::size_t count) override;
    void commit() override;

private:
    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_replacesFile = false;
};

}  // namespace tarnwick
