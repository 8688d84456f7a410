/*
 * Tests TextMatcher::find, which returns the byte offset of the first occurrence of a text in a
 * line, or npos. Letter case is ignored only for pairs whose upper and lower forms have the same
 * byte length in the chosen encoding. In UTF-8 a match may neither start nor end inside a
 * multi-byte character, while invalid or stray bytes match only themselves. In Windows-1252 each
 * byte is a character, so matches can fall inside UTF-8 sequences. A text with LF never matches,
 * and a CR in the text matches only a CR that is not part of the line's break.
 */
#include "core/TextMatcher.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct MatchCase {
    const char* name;
    TextEncoding encoding;
    std::string text;
    std::string line;
    std::size_t expected;  // position of the first occurrence
};

// Alias so the table and the calls can write npos unqualified.
constexpr auto npos = TextMatcher::npos;

// U+212A takes three bytes against one for k, so that pair is not folded. "a\r" finds nothing in
// "a\r\nb" because that CR belongs to the break, but it matches at 0 in "a\r\r\n", where only the
// last CR does.
const MatchCase kMatchCases[] = {
    {"ascii letters fold", TextEncoding::Utf8, "tel", "Hotel TEL", 2},
    {"digits and punctuation exact", TextEncoding::Utf8, "a-1", "A_1 a-1", 4},
    {"spaces count", TextEncoding::Utf8, " x", "ax x", 2},
    {"whole text only", TextEncoding::Utf8, "ab", "ba", npos},
    {"cyrillic pair", TextEncoding::Utf8, "иван", "FN:ИВАН", 3},
    {"greek sigma forms", TextEncoding::Utf8, "σ", "ς", 0},
    {"greek capital sigma", TextEncoding::Utf8, "ΣΑ", "σα", 0},
    {"accented latin", TextEncoding::Utf8, "ÉCOLE", "école", 0},
    {"y with diaeresis pair of other lead byte", TextEncoding::Utf8, "Ÿ", "ÿ", 0},
    {"different length pair not folded", TextEncoding::Utf8, "k", "\u212A", npos},
    {"dotless i not folded", TextEncoding::Utf8, "i", "\u0131", npos},
    {"accent is not its base letter", TextEncoding::Utf8, "e", "é", npos},
    {"invalid byte matches itself", TextEncoding::Utf8, "\xFF", "a\xFF", 1},
    {"invalid byte has no case", TextEncoding::Utf8, "\xC9", "\xE9", npos},
    {"no start inside a character", TextEncoding::Utf8, "\xA9", "\xC3\xA9", npos},
    {"no end inside a character", TextEncoding::Utf8, "x\xC3", "x\xC3\xA9", npos},
    {"stray continuation byte found", TextEncoding::Utf8, "\xA9", "a\xA9", 1},
    {"nul bytes are ordinary", TextEncoding::Utf8, std::string("a\0b", 3), std::string("xA\0B", 4),
     1},
    {"text with line feed never occurs", TextEncoding::Utf8, "a\nb", "a\nb", npos},
    {"carriage return matches a lone one", TextEncoding::Utf8, "A\rb", "xa\rB", 1},
    {"never the carriage return of a break", TextEncoding::Utf8, "a\r", "a\r\nb", npos},
    {"the first of CR CR LF is the line's", TextEncoding::Utf8, "a\r", "a\r\r\n", 0},
    {"1252 ascii", TextEncoding::Windows1252, "EMAIL", "x email", 2},
    {"1252 accented pair", TextEncoding::Windows1252, "\xC9", "\xE9", 0},
    {"1252 S caron pair", TextEncoding::Windows1252, "\x8A", "\x9A", 0},
    {"1252 Y diaeresis pair", TextEncoding::Windows1252, "\x9F", "\xFF", 0},
    {"1252 multiplication sign has no pair", TextEncoding::Windows1252, "\xD7", "\xF7", npos},
    {"1252 finds inside utf-8 bytes", TextEncoding::Windows1252, "\xA9", "\xC3\xA9", 1},
};

TEST(TextMatcher, FindsTheFirstOccurrence) {
    for (const auto& c : kMatchCases) {
        EXPECT_EQ(TextMatcher(c.text, c.encoding).find(c.line), c.expected) << c.name;
    }
}

TEST(TextMatcher, FindsOccurrencesAnywhereInLongLines) {
    // Exercise the block screening at every alignment and near the end of the line.
    for (std::size_t prefix = 0; prefix < 40; ++prefix) {
        for (const std::string text : {"Email", "Щ", "ab\xFF"}) {
            std::string line(prefix, 'e');
            // The search runs over a prefix of e's, and the line holds a case variant of the text
            // ("eMAIL" for "Email", "щ" for "Щ"), so no earlier start may be reported.
            line += text == "Email" ? "eMAIL" : text == "Щ" ? "щ" : text;
            line += "tail";
            EXPECT_EQ(TextMatcher(text, TextEncoding::Utf8).find(line), prefix)
                << text << " after " << prefix;
        }
    }
}

TEST(TextMatcher, SearchesFromAGivenPosition) {
    const TextMatcher matcher("ab", TextEncoding::Utf8);
    // Starting at 1 skips the match at 0 and finds "AB" at 3; from 7 only "b" remains; a start
    // past the end gives npos.
    EXPECT_EQ(matcher.find("ab-AB-ab", 1), 3u);
    EXPECT_EQ(matcher.find("ab-AB-ab", 7), npos);
    EXPECT_EQ(matcher.find("ab", 5), npos);
}

TEST(TextMatcher, EmptyTextFindsNothing) {
    // An empty text never matches, not even at position 0.
    EXPECT_EQ(TextMatcher("", TextEncoding::Utf8).find("abc"), npos);
}

}  // namespace
}  // namespace tarnwick
