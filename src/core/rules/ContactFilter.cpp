#include "core/rules/ContactFilter.h"

namespace tarnwick {

ContactFilter::ContactFilter(const TextMatcher& matcher, bool removeContaining, Output output)
    : m_search(matcher), m_removeContaining(removeContaining), m_output(std::move(output)) {}

void ContactFilter::take(const VCardReader::Item& item) {
    if (item.opensCard) {
        m_inCard = true;
        m_matched = false;
        m_waiting.clear();
    }
    if (!m_inCard) {
        m_output(item.raw);
        return;
    }
    if (!m_matched && item.isProperty && m_search.contains(item)) {
        m_matched = true;
        if (!m_removeContaining && !m_waiting.empty()) {
            m_output(m_waiting);
        }
        m_waiting.clear();
    }
    if (!m_matched) {
        m_waiting += item.raw;
    } else if (!m_removeContaining) {
        m_output(item.raw);
    }
    if (item.closesCard) {
        endCard();
    }
}

void ContactFilter::finish() {
    if (m_inCard) {
        endCard();
    }
}

void ContactFilter::endCard() {
    if (!m_matched && m_removeContaining && !m_waiting.empty()) {
        m_output(m_waiting);
    }
    m_waiting.clear();
    m_inCard = false;
}

}  // namespace tarnwick
