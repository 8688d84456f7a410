/*
 * Wraps a byte source and a byte sink, counting the LF bytes that pass while forwarding every call
 * unchanged. The source also remembers whether the last chunk it read ended in LF, so that lines()
 * can add one for an unterminated last line.
 */
#include "cli/LineCounts.h"

#include <algorithm>

namespace tarnwick::cli {
namespace {

std::uint64_t lineFeeds(const char* data, std::size_t size) {
    return static_cast<std::uint64_t>(std::count(data, data + size, '\n'));
}

}  // namespace

std::size_t LineCountingSource::read(char* buffer, std::size_t size) {
    const std::size_t count = m_source.read(buffer, size);
    if (count > 0) {
        m_lineFeeds += lineFeeds(buffer, count);
        // Only the last nonempty read decides this; a zero-length read at end of stream keeps the
        // flag from the previous chunk.
        m_endsWithLineFeed = buffer[count - 1] == '\n';
    }
    return count;
}

void LineCountingSink::write(const char* data, std::size_t size) {
    m_lineFeeds += lineFeeds(data, size);
    m_sink.write(data, size);
}

void LineCountingSink::write(const ByteRange* ranges, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Line feeds from every range are counted before the single forwarded write.
        m_lineFeeds += lineFeeds(ranges[i].data, ranges[i].size);
    }
    m_sink.write(ranges, count);
}

}  // namespace tarnwick::cli
