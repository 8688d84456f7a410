/*
 * Test helpers for files and byte streams: whole-file write, append and read in binary mode, and a
 * fixture giving each test its own temporary folder. It also provides an in-memory ByteSource and
 * ByteSink that can be set to fail after a number of bytes, throwing a FileError for the
 * ReadSource or WriteResult step.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/text/ByteStream.h"
#include "core/text/FileError.h"

namespace tarnwick::test {

namespace fs = std::filesystem;

// Binary mode and ofstream's default truncation leave the file holding exactly bytes, with no
// line-end translation.
inline void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends in binary mode, creating the file if it does not exist.
inline void appendFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads every byte; a file that cannot be opened gives an empty string.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random number in the name keeps tests from sharing a folder under the system temporary
        // directory.
        m_dir = fs::temp_directory_path() / ("tarnwick-test-" + std::to_string(random()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // Owner permissions are added back first, so a folder a test made unreadable or unwritable
        // can still be removed. Errors are ignored in both calls.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }
    std::string path(const std::string& relative) const { return (m_dir / relative).string(); }
    fs::path m_dir;
};

// Hands out text in pieces of at most `step` bytes; fails after `failAfter` bytes when set.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string text, std::size_t step = SIZE_MAX,
                          std::size_t failAfter = SIZE_MAX)
        : m_text(std::move(text)), m_step(step), m_failAfter(failAfter) {}
    std::size_t read(char* buffer, std::size_t size) override {
        // Once m_pos reaches m_failAfter every read throws, even after all text is handed out.
        // With text "abcdef", step 4 and failAfter 5, reads give 4 bytes, then 1, then throw.
        if (m_pos >= m_failAfter) {
            throw fileError(RemovalStep::ReadSource, "cannot read", "test", "Input/output error");
        }
        // A read returns 0 only when the text is used up and failAfter lies beyond it.
        const std::size_t count =
            std::min({size, m_step, m_text.size() - m_pos, m_failAfter - m_pos});
        std::memcpy(buffer, m_text.data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    std::string m_text;
    std::size_t m_step;
    std::size_t m_failAfter;
    std::size_t m_pos = 0;
};

// Collects what is written; fails once more than `failAfter` bytes would be held.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::size_t failAfter = SIZE_MAX) : m_failAfter(failAfter) {}
    void write(const char* data, std::size_t size) override {
        // The check comes before appending, so a failing write adds nothing. With failAfter 10,
        // writing 6 and then 5 bytes keeps 6 and throws.
        if (m_text.size() + size > m_failAfter) {
            throw fileError(RemovalStep::WriteResult, "cannot write", "test",
                            "No space left on device");
        }
        m_text.append(data, size);
    }
    // Only records the commit for committed(); the collected text is unchanged.
    void commit() override { m_committed = true; }
    const std::string& text() const { return m_text; }
    bool committed() const { return m_committed; }

private:
    std::string m_text;
    std::size_t m_failAfter;
    bool m_committed = false;
};

}  // namespace tarnwick::test
