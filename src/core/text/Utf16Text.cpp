/*
 * Converts between UTF-16 files and the UTF-8 text the rest of the engine works on, and checks
 * whether a file's head looks like UTF-16. Utf16DecodingSource reads 64 KiB chunks from its source
 * and drops the two mark bytes once. It decodes whole code units into a UTF-8 buffer that read()
 * hands out, and carries a trailing odd byte or high surrogate over to the next chunk.
 * Utf16EncodingSink puts the mark before its first write's text, turns UTF-8 into code units,
 * keeps a cut sequence pending, and passes bytes beneath once 64 KiB gather; flush() or commit()
 * must follow the last write to deliver the rest.
 */
#include "core/text/Utf16Text.h"

#include <algorithm>
#include <cstring>

#include "core/text/CaseFold.h"
#include "core/text/FileError.h"

namespace tarnwick {
namespace {

// 64 KiB: the read size for decoding, and the output size at which the encoder hands its bytes on.
constexpr std::size_t kChunkSize = std::size_t{64} << 10;

// The caller ensures pos + 1 is in range. E.g. bytes 41 00 give 0x0041 little-endian and 0x4100
// big-endian.
char16_t unitAt(std::string_view bytes, std::size_t pos, ByteOrder order) {
    const auto first = static_cast<unsigned char>(bytes[pos]);
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    return order == ByteOrder::LittleEndian ? static_cast<char16_t>(first | (second << 8))
                                            : static_cast<char16_t>((first << 8) | second);
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<ByteOrder> utf16MarkOrder(std::string_view head) {
    // Tested before the UTF-16 LE mark, which is its prefix; the explicit length of 4 keeps the
    // NUL bytes in the literal.
    if (head.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return std::nullopt;
    }
    if (head.starts_with("\xFF\xFE")) {
        return ByteOrder::LittleEndian;
    }
    if (head.starts_with("\xFE\xFF")) {
        return ByteOrder::BigEndian;
    }
    return std::nullopt;
}

bool looksLikeUtf16WithoutMark(std::string_view head) {
    // A text with any mark, including the UTF-32 BE one, is not a markless UTF-16 text.
    if (utf16MarkOrder(head) || head.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) {
        return false;
    }
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        // nulSide is the byte of each unit that must be zero: the high byte, second in
        // little-endian and first in big-endian.
        const std::size_t nulSide = order == ByteOrder::LittleEndian ? 1 : 0;
        std::size_t units = 0;
        bool plain = true;
        // E.g. 'A' 00 'B' 00 LF 00 little-endian: three plain units, the scan stops at the line
        // feed, and 3 >= 2 gives true; a lone unit does not.
        for (std::size_t pos = 0; pos + 1 < head.size() && plain; pos += 2) {
            plain = head[pos + nulSide] == '\0' && head[pos + 1 - nulSide] != '\0';
            units += plain ? 1 : 0;
            // Only the first line is checked, so later lines with wider characters cannot spoil
            // the result.
            if (head[pos + 1 - nulSide] == '\n') {
                break;
            }
        }
        if (plain && units >= 2) {
            return true;
        }
    }
    return false;
}

Utf16DecodingSource::Utf16DecodingSource(ByteSource& source, ByteOrder order, std::string_view name)
    : m_source(source), m_order(order), m_name(name) {}

// SIZE_MAX from the source is passed on unchanged rather than scaled.
std::size_t Utf16DecodingSource::expectedSize() const {
    const std::size_t size = m_source.expectedSize();
    // Two bytes of UTF-16 never take more than three of UTF-8.
    return size == SIZE_MAX ? SIZE_MAX : size / 2 * 3;
}

// decodeMore() can succeed without adding output, e.g. when a chunk brings only half a unit, hence
// the loop. This returns 0 only once the source is exhausted and everything is handed out.
std::size_t Utf16DecodingSource::read(char* buffer, std::size_t size) {
    while (m_outputPos == m_output.size()) {
        m_output.clear();
        m_outputPos = 0;
        if (!decodeMore()) {
            return 0;
        }
    }
    const std::size_t count = std::min(size, m_output.size() - m_outputPos);
    std::memcpy(buffer, m_output.data() + m_outputPos, count);
    m_outputPos += count;
    return count;
}

bool Utf16DecodingSource::decodeMore() {
    if (m_atEnd) {
        return false;
    }
    const std::size_t kept = m_input.size();
    m_input.resize(kept + kChunkSize);
    const std::size_t count = m_source.read(m_input.data() + kept, kChunkSize);
    m_input.resize(kept + count);
    m_atEnd = count == 0;
    // The stream is taken to begin with its mark, so the first two bytes are dropped unchecked as
    // soon as they are there; a stream that ends sooner loses what it has.
    if (!m_markSkipped && (m_input.size() >= 2 || m_atEnd)) {
        m_input.erase(0, std::min<std::size_t>(2, m_input.size()));
        m_markSkipped = true;
    }
    std::size_t pos = 0;
    while (pos + 2 <= m_input.size()) {
        const char16_t unit = unitAt(m_input, pos, m_order);
        if (isHighSurrogate(unit)) {
            // A high surrogate is decoded alone only when the stream has ended without its
            // partner.
            if (pos + 4 > m_input.size() && !m_atEnd) {
                break;  // its partner may come with the next read
            }
            if (pos + 4 <= m_input.size()) {
                const char16_t next = unitAt(m_input, pos + 2, m_order);
                if (isLowSurrogate(next)) {
                    // E.g. D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    appendUtf8(m_output, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                    pos += 4;
                    continue;
                }
            }
        }
        appendUtf8(m_output, unit);
        pos += 2;
    }
    m_input.erase(0, pos);
    // Only a single odd byte can remain here, because at the end a lone high surrogate was already
    // decoded on its own.
    if (m_atEnd && !m_input.empty()) {
        throw fileError(RemovalStep::ReadSource, "cannot read", m_name,
                        "it ends inside a UTF-16 character");
    }
    // True while more input may come, even with no output yet, so that read() keeps asking.
    return !m_output.empty() || !m_atEnd;
}

Utf16EncodingSink::Utf16EncodingSink(ByteSink& sink, ByteOrder order, std::string_view name)
    : m_sink(sink), m_order(order), m_name(name) {}

// E.g. the mark 0xFEFF becomes FF FE little-endian and FE FF big-endian.
void Utf16EncodingSink::putUnit(char16_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    m_output += m_order == ByteOrder::LittleEndian ? low : high;
    m_output += m_order == ByteOrder::LittleEndian ? high : low;
}

// Accepting encoded surrogates lets the unpaired surrogates the decoder produced go back out as
// the same code unit.
void Utf16EncodingSink::write(const char* data, std::size_t size) {
    if (!m_markWritten) {
        putUnit(0xFEFF);
        m_markWritten = true;
    }
    m_pending.append(data, size);
    std::size_t pos = 0;
    while (pos < m_pending.size()) {
        char32_t value = 0;
        const std::size_t length =
            decodeUtf8Sequence(m_pending, pos, value, Utf8Surrogates::Accepted);
        if (length == kUtf8Truncated) {
            break;
        }
        if (length == 0) {
            throw fileError(RemovalStep::WriteResult, "cannot write", m_name,
                            "the text holds bytes that have no UTF-16 form");
        }
        // E.g. 0x1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
        // 0xDE00.
        if (value >= 0x10000) {
            putUnit(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
            putUnit(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
        } else {
            putUnit(static_cast<char16_t>(value));
        }
        pos += length;
    }
    m_pending.erase(0, pos);
    // Output goes beneath in batches of at least 64 KiB; smaller amounts wait for a later write or
    // flush().
    if (m_output.size() >= kChunkSize) {
        m_sink.write(m_output.data(), m_output.size());
        m_output.clear();
    }
}

void Utf16EncodingSink::flush() {
    if (!m_pending.empty()) {
        throw fileError(RemovalStep::WriteResult, "cannot write", m_name,
                        "the text ends inside a character");
    }
    m_sink.write(m_output.data(), m_output.size());
    m_output.clear();
}

void Utf16EncodingSink::commit() {
    // Flushing first makes a text cut inside a character throw before the sink beneath is
    // committed.
    flush();
    m_sink.commit();
}

}  // namespace tarnwick
