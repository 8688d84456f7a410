/*
 * Maps rules to and from their drop-down texts and command-line names by position in the arrays,
 * which therefore must keep the enum's order. It also tells what each rule needs.
 */
#include "core/job/RemovalRule.h"

#include <algorithm>

namespace tarnwick {

std::string_view displayText(RemovalRule rule) {
    return kRuleDisplayTexts[static_cast<std::size_t>(rule)];
}

RemovalRule ruleFromDisplayText(std::string_view text) {
    const auto found = std::find(kRuleDisplayTexts.begin(), kRuleDisplayTexts.end(), text);
    return found == kRuleDisplayTexts.end()
               ? RemovalRule::RemoveLinesContaining
               : static_cast<RemovalRule>(found - kRuleDisplayTexts.begin());
}

std::optional<RemovalRule> ruleFromName(std::string_view name) {
    const auto found = std::find(kRuleNames.begin(), kRuleNames.end(), name);
    if (found != kRuleNames.end()) {
        return static_cast<RemovalRule>(found - kRuleNames.begin());
    }
    // '0' plus the rule count is the first digit past the last rule, so only 0 to 8 pass; "10"
    // already fails the size test.
    if (name.size() == 1 && name[0] >= '0' &&
        name[0] < static_cast<char>('0' + kRuleNames.size())) {
        return static_cast<RemovalRule>(name[0] - '0');
    }
    return std::nullopt;
}

bool ruleUsesConditionText(RemovalRule rule) {
    return rule != RemovalRule::RemoveLineNumber && rule != RemovalRule::RemoveBlankLines;
}

// True for positions 6 to 8: RemoveProperties and both contact rules.
bool ruleReadsVCardCards(RemovalRule rule) {
    return static_cast<std::size_t>(rule) >= kLineRuleCount;
}

}  // namespace tarnwick
