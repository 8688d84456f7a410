#pragma once

#include <span>
#include <string_view>

namespace tarnwick::bench {

// Made-up syllables and words from which fictional people and places are put together. Every
// piece is UTF-8; the Latin ones carry accents and the Cyrillic ones test multi-byte letters.
struct NamePieces {
    std::span<const std::string_view> givenStarts;
    std::span<const std::string_view> givenEnds;
    std::span<const std::string_view> familyStarts;
    std::span<const std::string_view> familyEnds;
    std::span<const std::string_view> streets;
    std::span<const std::string_view> towns;
    std::span<const std::string_view> countries;
    std::span<const std::string_view> notes;
};

const NamePieces& latinNamePieces();
const NamePieces& cyrillicNamePieces();

// ASCII syllables for e-mail addresses and domains.
std::span<const std::string_view> mailSyllables();
std::span<const std::string_view> mailDomains();
std::span<const std::string_view> organisations();

}  // namespace tarnwick::bench
