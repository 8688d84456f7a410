#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextEncoding.h"
#include "core/text/VectorKernels.h"

namespace tarnwick {

// Finds a fixed condition text inside a line, letter case ignored unless it is to match.
//
// With letter case ignored:
// Windows-1252: A-Z match a-z and the code page's accented pairs (Š/š, Œ/œ, Ž/ž, Ÿ/ÿ, À-Þ/à-þ).
// UTF-8: A-Z match a-z, and a character matches its Unicode simple case partner when both have
// UTF-8 forms of the same length. Bytes that are not valid UTF-8 only match themselves, and a match
// never begins or ends inside a multi-byte character.
// With letter case matched every character matches only itself.
//
// A text holding LF can never occur inside a line, so such a matcher finds nothing. A CR in the
// text matches a CR of the line, never one that belongs to a CR LF line break, so the matcher can
// search a block of whole lines as well as a single line.
//
// The search screens the first, the middle and the last byte of each position and compares the
// text where all three fit. When those comparisons cost more than a few bytes for each byte passed
// (long repetitive texts over repetitive data), the rest of the search is one linear pass over the
// folded bytes, so the time stays proportional to the haystack's length whatever the text.
class FixedTextMatcher {
public:
    // `text` is already in `encoding` (see encodeText).
    FixedTextMatcher(std::string_view text, TextEncoding encoding, bool matchCase);

    // Start of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view haystack, std::size_t from = 0) const;
    std::size_t size() const { return m_text.size(); }
    const std::string& text() const { return m_text; }

    static constexpr std::size_t npos = std::string_view::npos;

private:
    // One character of the text: an ASCII byte (kept in lower case), a multi-byte UTF-8 character
    // (kept folded) or a byte that is not valid UTF-8 (kept as it is).
    struct Unit {
        enum class Kind : unsigned char { Ascii, MultiByte, Raw };
        Kind kind;
        unsigned char length;
        char32_t value;
    };
    // Adds to `compared` about how many bytes the comparison looked at.
    bool matchesAt(std::string_view haystack, std::size_t pos, std::size_t& compared) const;
    bool takesLineBreak(std::string_view haystack, std::size_t pos) const;

    // The linear pass. Each byte of a haystack becomes one symbol such that the text matches at a
    // position exactly when the symbols of the text equal those of the haystack from there: the
    // folded byte or character, a mark for the inner bytes of a multi-byte character, and a mark
    // that matches nothing for a CR that belongs to a CR LF.
    std::uint32_t symbolAt(std::string_view haystack, std::size_t pos) const;
    std::size_t findLinear(std::string_view haystack, std::size_t from) const;

    char32_t fold(char32_t codePoint) const;
    unsigned char foldAscii(unsigned char byte) const;

    std::string m_text;
    TextEncoding m_encoding;
    bool m_matchCase;
    const unsigned char* m_fold1252;
    bool m_findsNothing = false;
    bool m_holdsCarriageReturn = false;
    std::string m_folded1252;
    std::vector<Unit> m_units;
    // Screens for the first, a middle and the last byte of a match, tried before the full
    // comparison.
    TextScreens m_screens;
    // The text's symbols, and for each prefix of them the length of its longest proper prefix that
    // is also its suffix.
    std::vector<std::uint32_t> m_symbols;
    std::vector<std::uint32_t> m_borders;
};

}  // namespace tarnwick
