#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/RemovalRule.h"
#include "core/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Searching an item's unfolded text. A nested card's lines stand in it each after an LF (see
// VCardReader): a match never spans one, and a CR just before one is a character of its line, not
// half of a line break as TextMatcher would take it.
// Also takes an item whose folds were left in place, searching its unfolded text only when its
// raw lines or its fold windows hold a match.
bool unfoldedContains(const TextMatcher& matcher, const VCardReader::Item& item);

// The window with which the reader may leave folds in place (VCardReader::leaveFoldsInPlace) for
// a search with `matcher`; nullopt when only the unfolded text itself may be searched.
std::optional<std::size_t> foldWindowFor(const TextMatcher& matcher);

// What RemoveText or KeepOnlyText makes of an item's unfolded text (see applyToLine), line by line
// of a nested card: nullopt when it is dropped.
std::optional<std::string> applyToUnfolded(RemovalRule rule, const VCardReader::Item& item,
                                           const TextMatcher& matcher);

}  // namespace tarnwick
