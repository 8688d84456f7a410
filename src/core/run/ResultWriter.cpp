/*
 * Turns the rule's decisions into result bytes through a RangeWriter, which calls open() only when
 * it first has bytes; open() wraps that sink in a UTF-16 encoder once readAsUtf16 has named a byte
 * order.
 */
#include "core/run/ResultWriter.h"

#include "core/text/LinePositions.h"

namespace tarnwick {

ResultWriter::ResultWriter(std::function<ByteSink&()> openSink, std::string_view sourceName)
    : m_openSink(std::move(openSink)), m_resultName("the result of " + std::string(sourceName)) {}

ByteSink& ResultWriter::open() {
    ByteSink& sink = m_openSink();
    if (!m_utf16) {
        return sink;
    }
    return m_encoder.emplace(sink, *m_utf16, m_resultName);
}

// Bytes that stay valid until inputMoves() are passed on as ranges; the others are copied first.
void ResultWriter::add(std::string_view bytes, bool stays) {
    if (stays) {
        m_ranges.add(bytes);
    } else {
        m_ranges.addCopy(bytes);
    }
}

void ResultWriter::keep(std::string_view lines, Breaks breaks, bool stays) {
    switch (breaks) {
        case Breaks::CrLf:
            add(lines, stays);
            return;
        case Breaks::NoneAtEnd:
            add(lines, stays);
            m_ranges.addLineBreak();
            return;
        case Breaks::Any:
            break;
    }
    // Line by line: a line already ending in CR LF is kept whole, while a bare LF is dropped and a
    // line break is added, so "a\nb\r\n" gives "a" plus a break, then "b\r\n".
    for (std::size_t from = 0; from < lines.size();) {
        const std::size_t lineFeed = findByte(lines, '\n', from);
        if (lineFeed > from && lines[lineFeed - 1] == '\r') {
            add(lines.substr(from, lineFeed + 1 - from), stays);
        } else {
            add(lines.substr(from, lineFeed - from), stays);
            m_ranges.addLineBreak();
        }
        from = lineFeed + 1;
    }
}

void ResultWriter::replace(std::string_view /*lines*/, std::uint64_t /*count*/,
                           std::string_view output, Unit /*unit*/) {
    m_ranges.addCopy(output);
}

void ResultWriter::finish() {
    // Ranges are flushed first so the encoder holds every byte before it flushes its own.
    m_ranges.flush();
    if (m_encoder) {
        m_encoder->flush();
    }
}

}  // namespace tarnwick
