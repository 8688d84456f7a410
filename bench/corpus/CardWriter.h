#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CorpusRandom.h"
#include "NamePieces.h"

namespace tarnwick::bench {

// Writes fictional vCard 3.0 cards with CR LF line breaks. Most cards carry a PHOTO whose base64
// is folded over continuation lines that begin with a space, so that, as in a phone's export,
// most bytes are PHOTO lines. The same seed always gives the same cards.
class CardWriter {
public:
    explicit CardWriter(std::uint64_t seed);

    // Appends one card; now and then a blank line follows it.
    void appendCard(std::string& out);
    // Appends one card whose PHOTO is a single unfolded line of `photoChars` base64 characters.
    void appendCardWithLongPhotoLine(std::string& out, std::size_t photoChars);

private:
    struct Person {
        std::string given;
        std::string family;
        const NamePieces* pieces;
    };

    Person makePerson();
    void appendContactLines(std::string& out, const Person& person);
    void appendPhone(std::string& out, std::string_view type);
    void appendEmail(std::string& out, std::string_view type);
    void appendAddress(std::string& out, const Person& person, std::string_view type);
    void appendPhoto(std::string& out, std::size_t chars, bool folded);

    CorpusRandom m_random;
    // Random base64 from which photos are cut, so that gigabytes are written at copy speed.
    std::string m_base64Pool;
};

}  // namespace tarnwick::bench
