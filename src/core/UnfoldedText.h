#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/RemovalRule.h"

namespace tarnwick {

class TextMatcher;

// Searching a property's unfolded text. A nested card's lines stand in it each after an LF (see
// VCardReader): a match never spans one, and a CR just before one is a character of its line, not
// half of a line break as TextMatcher would take it.
bool unfoldedContains(const TextMatcher& matcher, std::string_view unfolded);

// What RemoveText or KeepOnlyText makes of an unfolded text (see applyToLine), line by line of a
// nested card: nullopt when it is dropped.
std::optional<std::string> applyToUnfolded(RemovalRule rule, std::string_view unfolded,
                                           const TextMatcher& matcher);

}  // namespace tarnwick
