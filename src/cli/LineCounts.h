#pragma once

#include <cstdint>

#include "core/ByteStream.h"

namespace tarnwick::cli {

// Counts the lines of what passes through `source`, as the engine cuts them: every LF ends one,
// and a last line without a break, or an empty stream, is one more.
class LineCountingSource final : public ByteSource {
public:
    explicit LineCountingSource(ByteSource& source) : m_source(source) {}
    std::size_t read(char* buffer, std::size_t size) override;
    std::size_t expectedSize() const override { return m_source.expectedSize(); }
    std::uint64_t lines() const { return m_lineFeeds + (m_endsWithLineFeed ? 0 : 1); }

private:
    ByteSource& m_source;
    std::uint64_t m_lineFeeds = 0;
    bool m_endsWithLineFeed = false;
};

// Counts the lines written to `sink`; the engine ends each one with CR LF.
class LineCountingSink final : public ByteSink {
public:
    explicit LineCountingSink(ByteSink& sink) : m_sink(sink) {}
    void write(const char* data, std::size_t size) override;
    void write(const ByteRange* ranges, std::size_t count) override;
    void commit() override { m_sink.commit(); }
    std::uint64_t lines() const { return m_lineFeeds; }

private:
    ByteSink& m_sink;
    std::uint64_t m_lineFeeds = 0;
};

}  // namespace tarnwick::cli
