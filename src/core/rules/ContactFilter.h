#pragma once

#include <cstdint>
#include <string>

#include "core/rules/ItemDecisions.h"
#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Removes whole cards, BEGIN:VCARD to END:VCARD, by whether the unfolded text of any of their
// properties (the BEGIN and END lines included) holds the matcher's text: the cards that hold it,
// or the cards that do not. A card ends at its END:VCARD, or where the reader opens the next one.
// Items outside cards are kept as they are, except what would leave a husk of removed cards: the
// blank line right after a removed card goes with it, and blank lines before which nothing but
// blank lines was kept go when a removed card or the end of the file comes before anything else
// is kept (so removing every card leaves no lines, and no result begins with their blank lines).
//
// A card waits until it is decided, so memory follows the longest card; it is decided early
// where it can be: at its first match, a card that holds the text is dropped or kept at once.
class ContactFilter {
public:
    ContactFilter(const TextMatcher& matcher, bool removeContaining, ItemDecisions& out);
    void take(const VCardReader::Item& item);
    void finish();

private:
    void takeOutsideCard(const VCardReader::Item& item);
    void endCard();
    void keepHeld(std::string_view raw);
    // The next piece of the card being dropped: the first is the contact, the rest more of it.
    void dropHeld(std::string_view raw, std::uint64_t lines);
    // Hands on the blank lines held back outside cards, kept or dropped.
    void settleBlanks(bool keep);

    UnfoldedSearch m_search;
    bool m_removeContaining;
    ItemDecisions& m_out;
    bool m_inCard = false;
    bool m_matched = false;      // the card being read holds the text
    bool m_dropStarted = false;  // a piece of the card being read was dropped
    std::string m_waiting;       // the card so far, while it is undecided
    std::uint64_t m_waitingLines = 0;
    bool m_keptAny = false;           // a line other than a blank one outside cards was kept
    bool m_afterDroppedCard = false;  // the item before was the end of a dropped card
    std::string m_blanks;             // blank lines outside cards, not yet decided
    std::uint64_t m_blankLines = 0;
};

}  // namespace tarnwick
