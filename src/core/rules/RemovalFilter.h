#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/job/RemovalRule.h"
#include "core/text/ByteStream.h"
#include "core/text/TextFile.h"

namespace tarnwick {

class TextMatcher;

// Applies one rule to a whole byte stream, block by block, writing the surviving lines with CR LF
// after each. Lines are split as LineReader describes.
class RemovalFilter {
public:
    RemovalFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber);

    // Lines as the reader splits them.
    struct Counts {
        std::uint64_t linesRead = 0;
        std::uint64_t linesWritten = 0;
    };

    // `openSink` is called once, on the first surviving line; when no line survives it is never
    // called and linesWritten is 0. `yield` is called between blocks and may throw to end the run
    // there. The sink is not committed.
    Counts run(ByteSource& source, std::string_view sourceName,
               const std::function<ByteSink&()>& openSink, const std::function<void()>& yield = {},
               std::size_t blockSize = LineReader::kDefaultBlockSize) const;

private:
    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    std::int64_t m_rowNumber;
};

}  // namespace tarnwick
