/*
 * Reads the head of a source eagerly in its constructor, then serves reads from the head before
 * passing on to the source itself.
 */
#include "core/text/PeekingSource.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

PeekingSource::PeekingSource(ByteSource& source, std::size_t headSize)
    : m_source(source), m_head(headSize, '\0') {
    std::size_t filled = 0;
    while (filled < headSize) {
        // Loops because a single read may return fewer bytes than asked.
        const std::size_t count = m_source.read(m_head.data() + filled, headSize - filled);
        // A zero count means the stream has ended; the head then shrinks to the bytes actually
        // read.
        if (count == 0) {
            break;
        }
        filled += count;
    }
    m_head.resize(filled);
}

std::size_t PeekingSource::read(char* buffer, std::size_t size) {
    if (m_headPos < m_head.size()) {
        // A read that crosses the end of the head returns only what is left of it; the next call
        // goes to the source.
        const std::size_t count = std::min(size, m_head.size() - m_headPos);
        std::memcpy(buffer, m_head.data() + m_headPos, count);
        m_headPos += count;
        return count;
    }
    return m_source.read(buffer, size);
}

}  // namespace tarnwick
