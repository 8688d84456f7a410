#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "ByteStream.h"

namespace tarnwick::fuzz {

// Hands out bytes held in memory, at most `readLimit` per read (0: as many as asked for), so that
// short reads put block ends at odd places.
class MemorySource final : public ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t readLimit)
        : m_bytes(bytes), m_readLimit(readLimit) {}

    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t count = std::min(size, m_bytes.size() - m_position);
        if (m_readLimit != 0)
            count = std::min(count, m_readLimit);
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return count;
    }

private:
    std::string_view m_bytes;
    std::size_t m_readLimit;
    std::size_t m_position = 0;
};

// Collects what is written.
class StringSink final : public ByteSink {
public:
    void write(const char* data, std::size_t size) override { m_bytes.append(data, size); }
    void commit() override {}
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace tarnwick::fuzz
