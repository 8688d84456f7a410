#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Removes whole cards, BEGIN:VCARD to END:VCARD, by whether the unfolded text of any of their
// properties (the BEGIN and END lines included) holds the matcher's text: the cards that hold it,
// or the cards that do not. Items outside cards are passed on as they are; a card that the input
// leaves open is judged at finish().
//
// A card waits until it is decided, so memory follows the longest card; it is decided early
// where it can be: at its first match, a card that holds the text is dropped or passed on at once.
class ContactFilter {
public:
    using Output = std::function<void(std::string_view raw)>;

    ContactFilter(const TextMatcher& matcher, bool removeContaining, Output output);
    void take(const VCardReader::Item& item);
    void finish();

private:
    void endCard();

    UnfoldedSearch m_search;
    bool m_removeContaining;
    Output m_output;
    bool m_inCard = false;
    bool m_matched = false;  // the card being read holds the text
    std::string m_waiting;   // the card so far, while it is undecided
};

}  // namespace tarnwick
