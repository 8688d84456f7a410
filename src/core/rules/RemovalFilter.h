#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/job/RemovalRule.h"
#include "core/rules/DecisionCounts.h"
#include "core/rules/Decisions.h"
#include "core/text/ByteStream.h"
#include "core/text/TextFile.h"

namespace tarnwick {

class TextMatcher;

// Applies one of the six line rules to a whole byte stream of physical lines, block by block.
// Lines are split as LineReader describes. The decisions come a block at a time: a stretch of
// lines the rule leaves alone is kept in one piece, and the bytes handed over stay where they are
// until the next block is read.
class RemovalFilter {
public:
    RemovalFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber);

    // Hands every line to `decisions` and returns the lines read. `yield` is called between
    // blocks and may throw to end the run there.
    std::uint64_t decide(ByteSource& source, std::string_view sourceName, Decisions& decisions,
                         const std::function<void()>& yield = {},
                         std::size_t blockSize = LineReader::kDefaultBlockSize) const;
    // decide() with the decisions counted on their way.
    RuleCounts run(ByteSource& source, std::string_view sourceName, Decisions& decisions,
                   const std::function<void()>& yield = {},
                   std::size_t blockSize = LineReader::kDefaultBlockSize) const;

private:
    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    std::int64_t m_rowNumber;
};

}  // namespace tarnwick
