#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/match/TextMatcher.h"
#include "core/rules/Decisions.h"
#include "core/rules/RemovalFilter.h"
#include "core/run/ResultWriter.h"
#include "support/TestFiles.h"

namespace tarnwick::test {

// What a filter decided, gathered as it comes: every input byte handed over in order, and the
// bytes a result would hold. For vCard items, whose lines all end in CR LF as handed over.
class CollectedDecisions final : public Decisions {
public:
    std::string input;
    std::string output;
    std::size_t emptyPieces = 0;  // an empty piece would open a result for nothing

    void keep(std::string_view lines, Breaks breaks, bool /*stays*/) override {
        input += lines;
        output += lines;
        output += breaks == Breaks::NoneAtEnd ? "\r\n" : "";
        emptyPieces += lines.empty() ? 1 : 0;
    }
    void drop(std::string_view lines, std::uint64_t /*count*/, Unit /*unit*/) override {
        input += lines;
    }
    void replace(std::string_view lines, std::uint64_t /*count*/, std::string_view replacement,
                 Unit /*unit*/) override {
        input += lines;
        output += replacement;
        emptyPieces += replacement.empty() ? 1 : 0;
    }
};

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
    ResultWriter writer(
        [&]() -> ByteSink& {
            ++run.sinksOpened;
            return sink;
        },
        sourceName);
    const RuleCounts counts = filter.run(
        source, sourceName, writer, [&] { ++run.yields; }, blockSize);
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
