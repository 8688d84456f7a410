#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/match/TextMatcher.h"
#include "core/rules/RemovalFilter.h"
#include "support/TestFiles.h"

namespace tarnwick::test {

// What a filter made of one input: its result (nullopt when it never opened its sink), its line
// counts, and how often it opened the sink and yielded.
struct FilterRun {
    std::optional<std::string> output;
    std::uint64_t linesRead = 0;
    std::uint64_t linesWritten = 0;
    int sinksOpened = 0;
    int yields = 0;
};

// Runs `filter` (the block filter or the file filter) over `input`, read `readStep` bytes at a
// time, in blocks of `blockSize`.
template <class Filter>
FilterRun runOverString(const Filter& filter, const std::string& input,
                        std::size_t blockSize = LineReader::kDefaultBlockSize,
                        std::size_t readStep = SIZE_MAX, std::string_view sourceName = "input") {
    StringSource source(input, readStep);
    StringSink sink;
    FilterRun run;
    const auto counts = filter.run(
        source, sourceName,
        [&]() -> ByteSink& {
            ++run.sinksOpened;
            return sink;
        },
        [&] { ++run.yields; }, blockSize);
    run.linesRead = counts.linesRead;
    run.linesWritten = counts.linesWritten;
    if (run.sinksOpened > 0) {
        run.output = sink.text();
    }
    return run;
}

inline FilterRun runBlockFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t row,
                                const std::string& input,
                                std::size_t blockSize = LineReader::kDefaultBlockSize,
                                std::size_t readStep = SIZE_MAX) {
    return runOverString(RemovalFilter(rule, matcher, row), input, blockSize, readStep);
}

}  // namespace tarnwick::test
