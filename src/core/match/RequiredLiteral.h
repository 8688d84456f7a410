#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// A run of plain ASCII characters that every match of a regular expression holds, read from the
// pattern's top level: characters that a quantifier may leave out, groups, classes, escapes that
// stand for more than one character and anchors end a run; the longest run is taken. Empty when
// the pattern has no such run or is written in a way this reading does not follow (alternation
// at the top, option settings, verbs, \Q...\E).
//
// With letter case ignored in UTF-8, k and s end a run as well: they also match the Kelvin sign
// and the long s, which a fixed-text search would not take for them (caseClassSpansLengths).
std::string requiredLiteral(std::string_view pattern, bool unicodeCaseless);

}  // namespace tarnwick
