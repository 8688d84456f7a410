/*
 * Decides card by card as items arrive. A card's items wait in m_waiting until one property
 * matches or the card ends, and are then sent on through ItemDecisions. Blank lines outside cards
 * wait in m_blanks until the next kept or dropped output shows whether they stay.
 */
#include "core/rules/ContactFilter.h"

namespace tarnwick {

ContactFilter::ContactFilter(const TextMatcher& matcher, bool removeContaining, ItemDecisions& out)
    : m_search(matcher), m_removeContaining(removeContaining), m_out(out) {}

void ContactFilter::take(const VCardReader::Item& item) {
    if (item.opensCard) {
        if (m_inCard) {
            endCard();  // the card had no END:VCARD
        }
        m_inCard = true;
        m_matched = false;
        m_dropStarted = false;
        m_waiting.clear();
        m_waitingLines = 0;
    }
    if (!m_inCard) {
        takeOutsideCard(item);
        return;
    }
    m_afterDroppedCard = false;
    // Once a card matches, m_matched stops further searching. With removeContaining, a three-item
    // card that matches on its third item drops the first two here as Contact and the third below
    // as RestOfContact.
    if (!m_matched && item.isProperty && m_search.contains(item)) {
        m_matched = true;
        if (!m_waiting.empty()) {
            if (m_removeContaining) {
                dropHeld(m_waiting, m_waitingLines);
            } else {
                keepHeld(m_waiting);
            }
        }
        m_waiting.clear();
        m_waitingLines = 0;
    }
    if (!m_matched) {
        m_waiting += item.raw;
        m_waitingLines += item.lines;
    } else if (m_removeContaining) {
        dropHeld(item.raw, item.lines);
    } else {
        settleBlanks(true);
        m_keptAny = true;
        m_out.keep(item);
    }
    if (item.closesCard) {
        endCard();
    }
}

void ContactFilter::takeOutsideCard(const VCardReader::Item& item) {
    const bool blank = !item.isProperty && item.unfolded.empty();
    // Only the first blank item right after a dropped card goes with that card, since
    // m_afterDroppedCard is cleared below.
    if (blank && m_afterDroppedCard) {
        m_out.dropHeld(item.raw, item.lines, Decisions::Unit::RestOfContact);
    } else if (blank) {
        m_blanks += item.raw;
        m_blankLines += item.lines;
    } else {
        settleBlanks(true);
        m_keptAny = true;
        m_out.keep(item);
    }
    m_afterDroppedCard = false;
}

void ContactFilter::finish() {
    if (m_inCard) {
        endCard();
    }
    settleBlanks(m_keptAny);
}

void ContactFilter::endCard() {
    // An unmatched card gets the opposite of a matched one: it is kept when matching cards are
    // removed and dropped otherwise.
    if (!m_matched && !m_waiting.empty()) {
        if (m_removeContaining) {
            keepHeld(m_waiting);
        } else {
            dropHeld(m_waiting, m_waitingLines);
        }
    }
    m_waiting.clear();
    m_waitingLines = 0;
    m_inCard = false;
    // This is set only if a piece of this card was dropped, so a kept card never takes the next
    // blank line.
    m_afterDroppedCard = m_dropStarted;
}

void ContactFilter::keepHeld(std::string_view raw) {
    settleBlanks(true);
    m_keptAny = true;
    m_out.keepHeld(raw);
}

void ContactFilter::dropHeld(std::string_view raw, std::uint64_t lines) {
    // Held blanks are kept only if something other than an outside blank was kept before;
    // otherwise they are dropped ahead of the card.
    settleBlanks(m_keptAny);
    const bool first = !m_dropStarted;
    m_dropStarted = true;
    m_out.dropHeld(raw, lines, first ? Decisions::Unit::Contact : Decisions::Unit::RestOfContact);
}

void ContactFilter::settleBlanks(bool keep) {
    if (m_blanks.empty()) {
        return;
    }
    if (keep) {
        m_out.keepHeld(m_blanks);
    } else {
        m_out.dropHeld(m_blanks, m_blankLines, Decisions::Unit::Line);
    }
    m_blanks.clear();
    m_blankLines = 0;
}

}  // namespace tarnwick
