/*
 * TextBlockReader keeps one buffer where m_begin ≤ m_scanned ≤ m_end. fill moves the unconsumed
 * bytes to the front, doubles the buffer when they fill it, and reads more. next hands out
 * everything up to the last LF found, leaving the partial line for later. The first call to next
 * also checks for a UTF-16 or UTF-32 byte-order mark. LineReader cuts each block into single lines
 * and drops a CR that comes just before an LF.
 */
#include "core/text/TextFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "core/text/FileError.h"
#include "core/text/LinePositions.h"
#include "core/text/VectorKernels.h"

namespace tarnwick {
namespace {

// The byte-order marks of the encodings whose text is not a byte stream of lines.
std::optional<std::string_view> unsupportedEncoding(std::string_view start) {
    // UTF-32 is checked first because its little-endian mark FF FE 00 00 starts with UTF-16's FF
    // FE.
    if (start.starts_with(std::string_view("\x00\x00\xFE\xFF", 4)) ||
        start.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return "UTF-32";
    }
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        return "UTF-16";
    }
    return std::nullopt;
}

}  // namespace

TextBlockReader::TextBlockReader(ByteSource& source, std::string_view name, std::size_t blockSize)
    : m_source(source),
      m_name(name),
      // A small file needs no more than its size (and one byte to see its end in one read).
      m_capacity(std::max<std::size_t>(
          1, std::min(blockSize,
                      source.expectedSize() == SIZE_MAX ? blockSize : source.expectedSize() + 1))),
      m_buffer(new char[m_capacity]) {}

bool TextBlockReader::fill() {
    // Every offset shifts down by m_begin, so m_scanned still marks the part already searched and
    // it is not searched again.
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
    }
    // The buffer is full only when a single unfinished line fills it after compaction. If doubling
    // fails, the error reports the bytes already held.
    if (m_end == m_capacity) {
        std::unique_ptr<char[]> larger;
        try {
            larger.reset(new char[m_capacity * 2]);
        } catch (const std::bad_alloc&) {
            throw lineOutOfMemory(m_name, m_end);
        }
        std::memcpy(larger.get(), m_buffer.get(), m_end);
        m_buffer = std::move(larger);
        m_capacity *= 2;
    }
    const std::size_t count = m_source.read(m_buffer.get() + m_end, m_capacity - m_end);
    m_end += count;
    m_atEnd = count == 0;
    m_anyBytes = m_anyBytes || count > 0;
    return count > 0;
}

std::optional<TextBlockReader::Block> TextBlockReader::next() {
    if (m_done) {
        return std::nullopt;
    }
    if (!m_anyBytes && !m_atEnd) {
        // Reads until at least 4 bytes are held or the stream ends, so a 4-byte mark is seen even
        // when reads return fewer bytes.
        while (m_end < 4 && fill()) {
        }
        if (const auto encoding = unsupportedEncoding({m_buffer.get(), m_end})) {
            // m_done is set before throwing, so later calls return nullopt.
            m_done = true;
            const std::string reason = std::string(*encoding) + " text is not supported";
            throw FileError(RemovalStep::ReadSource, m_name + ": " + reason, reason);
        }
    }
    for (;;) {
        const char* data = m_buffer.get();
        const std::size_t lastFeed =
            vectorKernels().findLastLineFeed({data + m_scanned, m_end - m_scanned});
        if (lastFeed != std::string_view::npos) {
            const std::size_t begin = m_begin;
            // The block ends just after the last LF; the unfinished line after it stays in the
            // buffer for the next fill.
            m_begin = m_scanned = m_scanned + lastFeed + 1;
            return Block{{data + begin, m_begin - begin}, false};
        }
        m_scanned = m_end;
        if (m_atEnd) {
            m_done = true;
            if (m_begin < m_end) {
                return Block{{data + m_begin, m_end - m_begin}, true};
            }
            if (!m_anyBytes) {
                return Block{"\n", false};  // an empty stream is one blank line
            }
            // Reached when the stream ended with LF: nothing follows it, so no blank line is
            // added.
            return std::nullopt;
        }
        // fill's result is not needed here; m_atEnd ends the loop on the next pass.
        fill();
    }
}

LineReader::LineReader(ByteSource& source, std::string_view name, std::size_t blockSize)
    : m_blocks(source, name, blockSize) {}

bool LineReader::next(std::string_view& line) {
    // Fetches blocks until one has bytes left at m_pos, or the reader runs out.
    while (m_pos >= m_block.size()) {
        const auto block = m_blocks.next();
        if (!block) {
            return false;
        }
        m_block = block->text;
        m_blockIsLastLine = block->lastLineWithoutBreak;
        m_pos = 0;
    }
    // The final block holds no LF, so the whole block is the line.
    if (m_blockIsLastLine) {
        line = m_block;
        m_pos = m_block.size();
        return true;
    }
    const std::size_t lineFeed = m_block.find('\n', m_pos);
    // Example: block "ab\r\ncd\n" at m_pos 0 finds the LF at 3, the content ends at 2, so the line
    // is "ab" and m_pos becomes 4.
    line = m_block.substr(m_pos, contentEndOf(m_block, m_pos, lineFeed) - m_pos);
    m_pos = lineFeed + 1;
    return true;
}

}  // namespace tarnwick
