#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The rules, in drop-down order; the settings keep the position. The first six work on lines
// (whole properties when a vCard file is read as one); the last three always read vCard cards.
enum class RemovalRule {
    RemoveLinesContaining,
    RemoveLinesNotContaining,
    RemoveText,
    KeepOnlyText,
    RemoveLineNumber,
    RemoveBlankLines,
    RemoveProperties,
    RemoveContactsContaining,
    RemoveContactsNotContaining,
};

inline constexpr std::size_t kLineRuleCount = 6;

inline constexpr std::array<std::string_view, 9> kRuleDisplayTexts = {
    "Remove all lines containing those characters",
    "Remove all lines not containing those characters",
    "Remove those characters",
    "Remove all characters except those characters",
    "Remove line number n in all files",
    "Remove blank lines in all files",
    "Remove vCard properties named those characters",
    "Remove contacts containing those characters",
    "Remove contacts not containing those characters",
};

// Command-line names, in the same order.
inline constexpr std::array<std::string_view, 9> kRuleNames = {
    "remove-lines-containing", "remove-lines-not-containing", "remove-text",
    "keep-only-text",          "remove-line-number",          "remove-blank-lines",
    "remove-properties",       "remove-contacts-containing",  "remove-contacts-not-containing",
};

std::string_view displayText(RemovalRule rule);
// Exact comparison; any other text (an empty one too) means RemoveLinesContaining.
RemovalRule ruleFromDisplayText(std::string_view text);
// A command-line name or a position "0".."8".
std::optional<RemovalRule> ruleFromName(std::string_view name);
bool ruleUsesConditionText(RemovalRule rule);
// The three rules that remove properties or cards, which read every file as vCard.
bool ruleReadsVCardCards(RemovalRule rule);

}  // namespace tarnwick
