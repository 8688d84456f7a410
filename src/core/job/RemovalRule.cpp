#include "core/job/RemovalRule.h"

#include <algorithm>

#include "core/match/TextMatcher.h"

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
    if (name.size() == 1 && name[0] >= '0' &&
        name[0] < static_cast<char>('0' + kRuleNames.size())) {
        return static_cast<RemovalRule>(name[0] - '0');
    }
    return std::nullopt;
}

bool ruleUsesConditionText(RemovalRule rule) {
    return rule != RemovalRule::RemoveLineNumber && rule != RemovalRule::RemoveBlankLines;
}

bool ruleReadsVCardCards(RemovalRule rule) {
    return static_cast<std::size_t>(rule) >= kLineRuleCount;
}

std::string RemoveCharactersExcept(std::string_view line, const TextMatcher& matcher) {
    std::string kept;
    for (TextMatch hit = matcher.findMatch(line); hit; hit = matcher.findNext(line, hit)) {
        kept.append(line.substr(hit.start, hit.length));
    }
    return kept;
}

std::string RemoveOccurrences(std::string_view line, const TextMatcher& matcher) {
    std::string rest;
    std::size_t copied = 0;
    for (TextMatch hit = matcher.findMatch(line); hit; hit = matcher.findNext(line, hit)) {
        rest.append(line.substr(copied, hit.start - copied));
        copied = hit.end();
    }
    rest.append(line.substr(copied));
    return rest;
}

std::optional<std::string> applyToLine(RemovalRule rule, std::string_view line,
                                       const TextMatcher& matcher) {
    switch (rule) {
        case RemovalRule::RemoveLinesNotContaining:
            if (matcher.containedIn(line)) {
                return std::string(line);
            }
            return std::nullopt;
        case RemovalRule::RemoveText:
            return RemoveOccurrences(line, matcher);
        case RemovalRule::KeepOnlyText: {
            std::string kept = RemoveCharactersExcept(line, matcher);
            if (kept.empty()) {
                return std::nullopt;
            }
            return kept;
        }
        case RemovalRule::RemoveBlankLines:
            if (line.empty()) {
                return std::nullopt;
            }
            return std::string(line);
        case RemovalRule::RemoveProperties:
        case RemovalRule::RemoveContactsContaining:
        case RemovalRule::RemoveContactsNotContaining:
            return std::string(line);
        case RemovalRule::RemoveLineNumber:  // needs the line's number, which the callers keep
        case RemovalRule::RemoveLinesContaining:
            break;
    }
    if (matcher.containedIn(line)) {
        return std::nullopt;
    }
    return std::string(line);
}

}  // namespace tarnwick
