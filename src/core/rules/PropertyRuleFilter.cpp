#include "core/rules/PropertyRuleFilter.h"

#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardFolding.h"

namespace tarnwick {

PropertyRuleFilter::PropertyRuleFilter(RemovalRule rule, const TextMatcher& matcher,
                                       std::int64_t rowNumber, Output output)
    : m_rule(rule),
      m_matcher(matcher),
      m_search(matcher),
      m_rowNumber(rowNumber),
      m_output(std::move(output)) {}

void PropertyRuleFilter::take(const VCardReader::Item& item) {
    ++m_number;
    switch (m_rule) {
        case RemovalRule::RemoveLinesContaining:
            if (!m_search.contains(item)) {
                m_output(item.raw);
            }
            return;
        case RemovalRule::RemoveLinesNotContaining:
            if (m_search.contains(item)) {
                m_output(item.raw);
            }
            return;
        case RemovalRule::RemoveLineNumber:
            if (m_number != m_rowNumber) {
                m_output(item.raw);
            }
            return;
        case RemovalRule::RemoveBlankLines:
            if (item.isProperty || !item.unfolded.empty()) {
                m_output(item.raw);
            }
            return;
        case RemovalRule::RemoveText:
        case RemovalRule::KeepOnlyText:
        case RemovalRule::RemoveProperties:  // the card rules have filters of their own
        case RemovalRule::RemoveContactsContaining:
        case RemovalRule::RemoveContactsNotContaining:
            break;
    }
    const std::optional<std::string> kept = applyToUnfolded(m_rule, item, m_matcher);
    if (!kept) {
        return;
    }
    if (*kept == item.unfolded) {
        m_output(item.raw);
        return;
    }
    m_changed = item.afterByteOrderMark ? "\xEF\xBB\xBF" : "";
    if (item.isProperty) {
        appendFolded(m_changed, *kept, item.quotedPrintable);
    } else {
        m_changed += *kept;
        m_changed += "\r\n";
    }
    m_output(m_changed);
}

}  // namespace tarnwick
