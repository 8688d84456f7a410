#include "core/rules/ContactFilter.h"

namespace tarnwick {

ContactFilter::ContactFilter(const TextMatcher& matcher, bool removeContaining, ItemDecisions& out)
    : m_search(matcher), m_removeContaining(removeContaining), m_out(out) {}

void ContactFilter::take(const VCardReader::Item& item) {
    if (item.opensCard) {
        m_inCard = true;
        m_matched = false;
        m_dropStarted = false;
        m_waiting.clear();
        m_waitingLines = 0;
    }
    if (!m_inCard) {
        m_out.keep(item);
        return;
    }
    if (!m_matched && item.isProperty && m_search.contains(item)) {
        m_matched = true;
        if (!m_waiting.empty()) {
            if (m_removeContaining) {
                m_out.dropHeld(m_waiting, m_waitingLines, droppedPiece());
            } else {
                m_out.keepHeld(m_waiting);
            }
        }
        m_waiting.clear();
        m_waitingLines = 0;
    }
    if (!m_matched) {
        m_waiting += item.raw;
        m_waitingLines += item.lines;
    } else if (m_removeContaining) {
        m_out.dropHeld(item.raw, item.lines, droppedPiece());
    } else {
        m_out.keep(item);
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
    if (!m_matched && !m_waiting.empty()) {
        if (m_removeContaining) {
            m_out.keepHeld(m_waiting);
        } else {
            m_out.dropHeld(m_waiting, m_waitingLines, droppedPiece());
        }
    }
    m_waiting.clear();
    m_waitingLines = 0;
    m_inCard = false;
}

Decisions::Unit ContactFilter::droppedPiece() {
    const bool first = !m_dropStarted;
    m_dropStarted = true;
    return first ? Decisions::Unit::Contact : Decisions::Unit::RestOfContact;
}

}  // namespace tarnwick
