#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/ByteStream.h"

namespace tarnwick {

// Reads the start of a source ahead, so that its encoding and its kind can be judged before it is
// read, and then hands out the whole stream from its first byte.
class PeekingSource final : public ByteSource {
public:
    // Reads up to `headSize` bytes at once; throws FileError as the source does.
    PeekingSource(ByteSource& source, std::size_t headSize);

    // The first `headSize` bytes, or the whole stream when it is shorter.
    std::string_view head() const { return m_head; }

    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t expectedSize() const override { return m_source.expectedSize(); }

private:
    ByteSource& m_source;
    std::string m_head;
    std::size_t m_headPos = 0;  // bytes of the head already handed out
};

}  // namespace tarnwick
