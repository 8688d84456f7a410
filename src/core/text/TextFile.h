#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ByteStream.h"

namespace tarnwick {

// How a byte stream is cut into lines.
//
// A line ends at LF; a CR directly before that LF belongs to the line break. A CR anywhere else
// (a lone CR, or CR CR LF's first CR) is an ordinary character of its line and is passed on as it
// is. A last line without a break is still a line; a break at the very end adds no blank line
// after it; an empty stream is one blank line.
//
// A stream that begins with a UTF-16 or UTF-32 byte-order mark is refused with a FileError, and so
// is a line for which there is not enough memory (see lineOutOfMemory).

// Reads a stream in blocks of whole lines into one reused buffer, so memory follows the block
// size and the longest line, never the file. A line that straddles two reads is carried over to
// the next block; the buffer grows only when one line is longer than it.
class TextBlockReader {
public:
    struct Block {
        std::string_view text;      // whole lines, each ending in LF...
        bool lastLineWithoutBreak;  // ...or the final line, which has no break
    };

    TextBlockReader(ByteSource& source, std::string_view name, std::size_t blockSize);
    // The next block, valid until the following call; nullopt after the last one.
    std::optional<Block> next();

private:
    bool fill();

    ByteSource& m_source;
    std::string m_name;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;  // not zeroed: only bytes that were read are looked at
    std::size_t m_begin = 0;           // first byte not yet handed out
    std::size_t m_scanned = 0;         // bytes before this hold no line feed after m_begin
    std::size_t m_end = 0;             // one past the last byte read
    bool m_atEnd = false;
    bool m_anyBytes = false;
    bool m_done = false;
};

// Splits a stream into lines as described above.
class LineReader {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    LineReader(ByteSource& source, std::string_view name,
               std::size_t blockSize = kDefaultBlockSize);
    // The next line, valid until the following call; false after the last line.
    bool next(std::string_view& line);
    // The whole lines after the last one handed out that the current block still holds, each
    // ending in LF; valid until next() or skip() is called. A caller that takes lines from here
    // itself passes them with skip(), which must end at a line's end.
    std::string_view linesAhead() const {
        return m_blockIsLastLine ? std::string_view() : m_block.substr(m_pos);
    }
    void skip(std::size_t bytes) { m_pos += bytes; }

private:
    TextBlockReader m_blocks;
    std::string_view m_block;
    bool m_blockIsLastLine = false;
    std::size_t m_pos = 0;
};

}  // namespace tarnwick
