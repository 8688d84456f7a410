#include "core/rules/PropertyRuleFilter.h"

#include "core/rules/LineRules.h"
#include "core/vcard/VCardFolding.h"

namespace tarnwick {

PropertyRuleFilter::PropertyRuleFilter(RemovalRule rule, const TextMatcher& matcher,
                                       std::int64_t rowNumber, ItemDecisions& out)
    : m_rule(rule), m_matcher(matcher), m_search(matcher), m_rowNumber(rowNumber), m_out(out) {}

void PropertyRuleFilter::take(const VCardReader::Item& item) {
    ++m_number;
    switch (decide(item)) {
        case LineVerdict::Keep:
            m_out.keep(item);
            return;
        case LineVerdict::Drop:
            m_out.drop(item);
            return;
        case LineVerdict::Replace:
            break;
    }
    m_changed = item.afterByteOrderMark ? "\xEF\xBB\xBF" : "";
    if (item.isProperty) {
        appendFolded(m_changed, m_replacement, foldingOf(item));
    } else {
        m_changed += m_replacement;
        m_changed += "\r\n";
    }
    m_out.replace(item, m_changed);
}

LineVerdict PropertyRuleFilter::decide(const VCardReader::Item& item) {
    switch (m_rule) {
        case RemovalRule::RemoveLinesContaining:
        case RemovalRule::RemoveLinesNotContaining:
            // The search may find the text without unfolding the item (see UnfoldedSearch).
            return verdictByMatch(m_rule, m_search.contains(item));
        case RemovalRule::RemoveText:
        case RemovalRule::KeepOnlyText:
            if (item.holdsNestedCard) {
                return decideNestedCard(item.unfolded);
            }
            break;
        case RemovalRule::RemoveBlankLines:
            if (item.isProperty) {  // a property is never blank, even when its value is empty
                return LineVerdict::Keep;
            }
            break;
        case RemovalRule::RemoveLineNumber:
        case RemovalRule::RemoveProperties:  // the card rules have filters of their own
        case RemovalRule::RemoveContactsContaining:
        case RemovalRule::RemoveContactsNotContaining:
            break;
    }
    return decideLine(m_rule, m_matcher, m_rowNumber, m_number, item.unfolded, m_replacement);
}

// A nested card's lines follow each other after LFs in the unfolded text: each is edited by
// itself. Removing text keeps the LFs between them; keeping only the text keeps only the text.
LineVerdict PropertyRuleFilter::decideNestedCard(std::string_view unfolded) {
    std::string result;
    for (std::size_t begin = 0;;) {
        const std::size_t end = unfolded.find('\n', begin);
        const std::string_view line = unfolded.substr(begin, end - begin);
        if (m_rule == RemovalRule::KeepOnlyText) {
            result += RemoveCharactersExcept(line, m_matcher);
        } else {
            result += begin == 0 ? "" : "\n";
            result += RemoveOccurrences(line, m_matcher);
        }
        if (end == std::string_view::npos) {
            break;
        }
        begin = end + 1;
    }
    if (m_rule == RemovalRule::KeepOnlyText && result.empty()) {
        return LineVerdict::Drop;
    }
    if (result == unfolded) {
        return LineVerdict::Keep;
    }
    m_replacement = std::move(result);
    return LineVerdict::Replace;
}

}  // namespace tarnwick
