/*
 * Reads byte sources as lines and writes lines to byte sinks through block buffers. LineReader
 * refuses UTF-16 and UTF-32 by their byte-order marks. It then hands out views of each line inside
 * its buffer, with one CR before the LF removed; a view stays valid only until the next call.
 * LineWriter ends every line with CR LF.
 */
#include "TextFile.h"

#include <cstring>
#include <optional>

#include "FileError.h"

namespace tarnwick {
namespace {

// The byte-order marks of the encodings whose text is not a byte stream of lines.
std::optional<std::string_view> unsupportedEncoding(std::string_view start) {
    // The UTF-32 little-endian mark begins with the UTF-16 mark FF FE, so it must be checked
    // first.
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

LineReader::LineReader(ByteSource& source, std::string_view name, std::size_t blockSize)
    : m_source(source), m_name(name), m_buffer(blockSize == 0 ? 1 : blockSize) {}

bool LineReader::fill() {
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    // A full buffer with no line feed doubles in size, so a line longer than the block still fits
    // whole.
    if (m_end == m_buffer.size()) {
        m_buffer.resize(m_buffer.size() * 2);
    }
    const std::size_t count = m_source.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    m_end += count;
    m_atEnd = count == 0;
    return count > 0;
}

bool LineReader::next(std::string_view& line) {
    if (!m_startChecked) {
        // Up to four bytes are gathered before looking for a mark; a shorter file is checked with
        // what it has.
        while (m_end < 4 && fill()) {
        }
        if (const auto encoding = unsupportedEncoding({m_buffer.data(), m_end})) {
            throw FileError(FileStep::Read,
                            m_name + ": " + std::string(*encoding) + " text is not supported");
        }
        m_startChecked = true;
    }
    std::size_t searched = m_begin;
    for (;;) {
        const char* start = m_buffer.data() + m_begin;
        const auto* lineFeed = static_cast<const char*>(
            std::memchr(m_buffer.data() + searched, '\n', m_end - searched));
        if (lineFeed != nullptr) {
            std::size_t length = static_cast<std::size_t>(lineFeed - start);
            if (length > 0 && start[length - 1] == '\r') {
                --length;
            }
            line = {start, length};
            m_begin = static_cast<std::size_t>(lineFeed - m_buffer.data()) + 1;
            m_anyLine = true;
            return true;
        }
        // At the end of the source, the unterminated rest is the last line. An empty file yields
        // one empty line, while "a\n" yields only "a".
        if (m_atEnd) {
            if (m_begin == m_end && m_anyLine) {
                return false;
            }
            line = {start, m_end - m_begin};
            m_begin = m_end;
            m_anyLine = true;
            return true;
        }
        // searched keeps its offset from the line start across fill, which moves the line to the
        // front, so bytes already scanned are not scanned again.
        searched = m_end - m_begin;
        fill();
        searched += m_begin;
    }
}

LineWriter::LineWriter(ByteSink& sink, std::size_t blockSize)
    : m_sink(sink), m_buffer(blockSize < 2 ? 2 : blockSize) {}

void LineWriter::writeLine(std::string_view line) {
    if (m_used + line.size() + 2 > m_buffer.size()) {
        flush();
        // A line too big for the buffer even when it is empty goes straight to the sink; its CR LF
        // then fits, because the buffer holds at least two bytes.
        if (line.size() + 2 > m_buffer.size()) {
            m_sink.write(line.data(), line.size());
            line = {};
        }
    }
    std::memcpy(m_buffer.data() + m_used, line.data(), line.size());
    m_used += line.size();
    m_buffer[m_used++] = '\r';
    m_buffer[m_used++] = '\n';
}

void LineWriter::flush() {
    if (m_used > 0) {
        m_sink.write(m_buffer.data(), m_used);
        m_used = 0;
    }
}

Lines ReadFileLines(const std::string& path) {
    FileSource source(path);
    LineReader reader(source, path);
    Lines lines;
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

void WriteResultFile(const std::string& path, const Lines& lines) {
    ResultFileSink sink(path);
    LineWriter writer(sink);
    for (const std::string& line : lines) {
        writer.writeLine(line);
    }
    writer.flush();
    sink.commit();
}

}  // namespace tarnwick
