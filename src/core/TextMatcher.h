#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"
#include "core/VectorKernels.h"

namespace tarnwick {

// Finds a condition text inside a line with letter case ignored.
//
// Windows-1252: A-Z match a-z and the code page's accented pairs (Š/š, Œ/œ, Ž/ž, Ÿ/ÿ, À-Þ/à-þ).
// UTF-8: A-Z match a-z, and a character matches its Unicode simple case partner when both have
// UTF-8 forms of the same length. Bytes that are not valid UTF-8 only match themselves, and a match
// never begins or ends inside a multi-byte character.
//
// A text holding LF can never occur inside a line, so such a matcher finds nothing. A CR in the
// text matches a CR of the line, never one that belongs to a CR LF line break, so the matcher can
// search a block of whole lines as well as a single line.
class TextMatcher {
public:
    // `text` is already in `encoding` (see encodeText).
    TextMatcher(std::string_view text, TextEncoding encoding);

    // Start of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view haystack, std::size_t from = 0) const;
    bool containedIn(std::string_view line) const { return find(line) != npos; }
    std::size_t size() const { return m_text.size(); }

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
    bool matchesAt(std::string_view haystack, std::size_t pos) const;
    bool takesLineBreak(std::string_view haystack, std::size_t pos) const;

    std::string m_text;
    TextEncoding m_encoding;
    bool m_findsNothing = false;
    bool m_holdsCarriageReturn = false;
    std::string m_folded1252;
    std::vector<Unit> m_units;
    // Screens for the first and the last byte of a match, tried before the full comparison.
    ScreenByte m_first;
    ScreenByte m_last;
};

}  // namespace tarnwick
