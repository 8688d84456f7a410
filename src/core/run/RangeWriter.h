#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/ByteStream.h"

namespace tarnwick {

// A file's output as ranges of bytes that stay where they are until the next flush (the read
// buffer, kCrLf), handed to the sink in batches so that kept text is not copied on the way, and
// bytes that change sooner, copied into a buffer of `copyCapacity` bytes first. The sink is
// opened with the first flush that has bytes.
class RangeWriter {
public:
    explicit RangeWriter(const std::function<ByteSink&()>& openSink, std::size_t copyCapacity = 0);

    void add(const char* data, std::size_t size);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    void addLineBreak();
    void addCopy(std::string_view bytes);
    // Must run before the bytes that the ranges point into change.
    void flush();

private:
    ByteSink& sink();

    static constexpr std::size_t kBatch = 1024;
    const std::function<ByteSink&()>& m_openSink;
    ByteSink* m_sink = nullptr;
    std::vector<ByteRange> m_ranges;
    // Never grows past its reserved capacity, so the ranges into it stay valid.
    std::string m_copies;
};

}  // namespace tarnwick
