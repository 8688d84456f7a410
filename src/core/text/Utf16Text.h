#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ByteStream.h"

namespace tarnwick {

// UTF-16 files are read and written through a pair of converters, so that everything between
// them works on UTF-8.
//
// The UTF-8 side is exact for every UTF-16 file: a surrogate without its partner becomes the
// three bytes that UTF-8's scheme gives its value (ED A0 80 to ED BF BF), which no well-formed
// UTF-8 text holds, and goes back out as the same code unit. A file whose length is odd is refused.

enum class ByteOrder { LittleEndian, BigEndian };

// The byte order a UTF-16 byte-order mark at the start of `head` announces; nullopt when there is
// none, also for the UTF-32 marks (FF FE 00 00 is UTF-32 LE, not UTF-16 LE with a NUL).
std::optional<ByteOrder> utf16MarkOrder(std::string_view head);

// True when `head` has no byte-order mark but its first line is plainly UTF-16: at least two code
// units up to the first line feed, each with one NUL byte on the same side and a non-NUL byte on
// the other.
bool looksLikeUtf16WithoutMark(std::string_view head);

// Reads a UTF-16 stream that begins with its byte-order mark and hands out its text as UTF-8,
// without the mark. Throws FileError (naming `name`) as the source does, and when the stream ends
// inside a code unit.
class Utf16DecodingSource final : public ByteSource {
public:
    Utf16DecodingSource(ByteSource& source, ByteOrder order, std::string_view name);
    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t expectedSize() const override;

private:
    bool decodeMore();

    ByteSource& m_source;
    ByteOrder m_order;
    std::string m_name;
    std::string m_input;   // bytes read but not yet decoded: at most a surrogate pair less one byte
    std::string m_output;  // decoded text not yet handed out, from m_outputPos
    std::size_t m_outputPos = 0;
    bool m_markSkipped = false;
    bool m_atEnd = false;
};

// Writes UTF-8 text to a sink as UTF-16 in the given byte order, after its byte-order mark.
// write() throws FileError when the text holds bytes that have no UTF-16 form, flush() and
// commit() when it ends inside a character.
class Utf16EncodingSink final : public ByteSink {
public:
    Utf16EncodingSink(ByteSink& sink, ByteOrder order, std::string_view name);
    void write(const char* data, std::size_t size) override;
    // Hands what is converted to the sink beneath, which its owner still has to commit.
    void flush();
    // Flushes and commits the sink beneath.
    void commit() override;

private:
    void putUnit(char16_t unit);

    ByteSink& m_sink;
    ByteOrder m_order;
    std::string m_name;
    std::string m_pending;  // the start of a character whose other bytes are still to come
    std::string m_output;
    bool m_markWritten = false;
};

}  // namespace tarnwick
