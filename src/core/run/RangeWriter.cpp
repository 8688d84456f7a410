/*
 * Collects output as pointer ranges, merging neighbouring ones, and writes them to a lazily opened
 * sink in batches of kBatch ranges. Bytes that will not stay put are first copied into a
 * fixed-capacity buffer.
 */
#include "core/run/RangeWriter.h"

namespace tarnwick {
namespace {

constexpr char kCrLf[] = "\r\n";

}  // namespace

RangeWriter::RangeWriter(const std::function<ByteSink&()>& openSink, std::size_t copyCapacity)
    : m_openSink(openSink) {
    m_ranges.reserve(kBatch);
    m_copies.reserve(copyCapacity);
}

void RangeWriter::add(const char* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    // A range that starts exactly where the last one ends extends it, so adjacent kept lines
    // become one range.
    if (!m_ranges.empty() && m_ranges.back().data + m_ranges.back().size == data) {
        m_ranges.back().size += size;
        return;
    }
    if (m_ranges.size() == kBatch) {
        flush();
    }
    m_ranges.push_back({data, size});
}

void RangeWriter::addLineBreak() {
    add(kCrLf, 2);
}

void RangeWriter::addCopy(std::string_view bytes) {
    // Flushing before the copy would overflow keeps m_copies from reallocating, which would
    // invalidate the ranges pointing into it. Bytes larger than the whole buffer are written
    // straight through after the flush, so output order is kept.
    if (m_ranges.size() == kBatch || m_copies.size() + bytes.size() > m_copies.capacity()) {
        flush();
    }
    if (bytes.size() > m_copies.capacity()) {
        sink().write(bytes.data(), bytes.size());
        return;
    }
    const std::size_t at = m_copies.size();
    m_copies += bytes;
    add(m_copies.data() + at, bytes.size());
}

void RangeWriter::flush() {
    if (!m_ranges.empty()) {
        sink().write(m_ranges.data(), m_ranges.size());
        m_ranges.clear();
    }
    m_copies.clear();
}

ByteSink& RangeWriter::sink() {
    if (m_sink == nullptr) {
        m_sink = &m_openSink();
    }
    return *m_sink;
}

}  // namespace tarnwick
