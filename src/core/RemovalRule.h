#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"

namespace tarnwick {

class TextMatcher;

// The six rules, in drop-down order; the settings keep the position.
enum class RemovalRule {
    RemoveLinesContaining,
    RemoveLinesNotContaining,
    RemoveText,
    KeepOnlyText,
    RemoveLineNumber,
    RemoveBlankLines,
};

inline constexpr std::array<std::string_view, 6> kRuleDisplayTexts = {
    "Remove all lines containing those characters",
    "Remove all lines not containing those characters",
    "Remove those characters",
    "Remove all characters except those characters",
    "Remove line number n in all files",
    "Remove blank lines in all files",
};

// Command-line names, in the same order.
inline constexpr std::array<std::string_view, 6> kRuleNames = {
    "remove-lines-containing", "remove-lines-not-containing", "remove-text",
    "keep-only-text",          "remove-line-number",          "remove-blank-lines",
};

std::string_view displayText(RemovalRule rule);
// Exact comparison; any other text (an empty one too) means RemoveLinesContaining.
RemovalRule ruleFromDisplayText(std::string_view text);
// A command-line name or a position "0".."5".
std::optional<RemovalRule> ruleFromName(std::string_view name);
bool ruleUsesConditionText(RemovalRule rule);

// True when `text` occurs in `line`, letter case ignored.
bool ContainsText(std::string_view line, std::string_view text,
                  TextEncoding encoding = TextEncoding::Utf8);

// Every non-overlapping occurrence of the matcher's text in `line`, left to right, in the line's
// own letter case, joined with nothing between them.
std::string RemoveCharactersExcept(std::string_view line, const TextMatcher& matcher);
// `line` with every non-overlapping occurrence deleted in a single left-to-right pass.
std::string RemoveOccurrences(std::string_view line, const TextMatcher& matcher);

// What one line becomes under a rule that looks at lines one at a time (all but
// RemoveLineNumber): nullopt when the line is dropped.
std::optional<std::string> applyToLine(RemovalRule rule, std::string_view line,
                                       const TextMatcher& matcher);

using Lines = std::vector<std::string>;

// The output lines of one file. `yield` runs before each line for the four text rules.
Lines ApplyRemovalRule(RemovalRule rule, const Lines& lines, std::string_view conditionText,
                       std::int64_t rowNumber, const std::function<void()>& yield = {},
                       TextEncoding encoding = TextEncoding::Utf8);

}  // namespace tarnwick
