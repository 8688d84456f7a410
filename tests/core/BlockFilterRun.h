#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/RemovalFilter.h"
#include "core/TextMatcher.h"
#include "support/TestFiles.h"

namespace tarnwick::test {

// What the block filter made of one input: its result (nullopt when it never opened its sink),
// its line counts, and how often it opened the sink and yielded.
struct BlockFilterRun {
    std::optional<std::string> output;
    RemovalFilter::Counts counts;
    int sinksOpened = 0;
    int yields = 0;
};

// Runs the block filter over `input`, read `readStep` bytes at a time, in blocks of `blockSize`.
inline BlockFilterRun runBlockFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t row,
                                     const std::string& input,
                                     std::size_t blockSize = LineReader::kDefaultBlockSize,
                                     std::size_t readStep = SIZE_MAX) {
    StringSource source(input, readStep);
    StringSink sink;
    BlockFilterRun run;
    run.counts = RemovalFilter(rule, matcher, row)
                     .run(
                         source, "input",
                         [&]() -> ByteSink& {
                             ++run.sinksOpened;
                             return sink;
                         },
                         [&] { ++run.yields; }, blockSize);
    if (run.sinksOpened > 0) {
        run.output = sink.text();
    }
    return run;
}

}  // namespace tarnwick::test
