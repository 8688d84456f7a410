#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/job/RemovalRule.h"
#include "core/match/TextMatch.h"

namespace tarnwick {

class TextMatcher;

// The six line rules: what each makes of one line. The block filter over physical lines and the
// vCard property filter both decide through these, so the two readings cannot disagree.
enum class LineVerdict { Keep, Drop, Replace };

// What `rule` does with a line by whether it holds a match: the whole decision for the two
// "lines containing" rules, and for a line without a match under the two character rules
// (RemoveText keeps it, KeepOnlyText drops it). Other rules keep every line here.
LineVerdict verdictByMatch(RemovalRule rule, bool holdsMatch);

// What RemoveText or KeepOnlyText makes of the line [lineStart, lineEnd) of `text` (its content,
// without a break), which holds `hit` as its first match. A Replace leaves the new content in
// `replacement`; KeepOnlyText drops a line whose matches are all empty. On return `hit` is the
// first match past the line, from which a search of `text` goes on.
LineVerdict decideMatchedLine(RemovalRule rule, const TextMatcher& matcher, std::string_view text,
                              std::size_t lineStart, std::size_t lineEnd, TextMatch& hit,
                              std::string& replacement);

// What `rule` makes of the one line `line`, numbered `number` (from 1) in its file.
LineVerdict decideLine(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber,
                       std::uint64_t number, std::string_view line, std::string& replacement);

// Every non-overlapping match in `line`, left to right (see TextMatcher::findNext), in the line's
// own letter case, joined with nothing between them.
std::string RemoveCharactersExcept(std::string_view line, const TextMatcher& matcher);
// `line` with every non-overlapping match deleted in a single left-to-right pass.
std::string RemoveOccurrences(std::string_view line, const TextMatcher& matcher);

}  // namespace tarnwick
