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
// or the cards that do not. Items outside cards are kept as they are; a card that the input
// leaves open is judged at finish().
//
// A card waits until it is decided, so memory follows the longest card; it is decided early
// where it can be: at its first match, a card that holds the text is dropped or kept at once.
class ContactFilter {
public:
    ContactFilter(const TextMatcher& matcher, bool removeContaining, ItemDecisions& out);
    void take(const VCardReader::Item& item);
    void finish();

private:
    void endCard();
    // The next piece of the card being dropped: the first is the contact, the rest more of it.
    Decisions::Unit droppedPiece();

    UnfoldedSearch m_search;
    bool m_removeContaining;
    ItemDecisions& m_out;
    bool m_inCard = false;
    bool m_matched = false;      // the card being read holds the text
    bool m_dropStarted = false;  // a piece of the card being read was dropped
    std::string m_waiting;       // the card so far, while it is undecided
    std::uint64_t m_waitingLines = 0;
};

}  // namespace tarnwick
