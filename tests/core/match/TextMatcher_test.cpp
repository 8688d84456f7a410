/*
 * Checks TextMatcher's fixed-text search: find returns the byte offset of the first occurrence, or
 * npos. The tables cover case folding in UTF-8 and Windows-1252, malformed bytes, character
 * boundaries and line breaks. Long and repetitive lines are compared with referenceFind, which
 * walks the block line by line through reference::ReferenceMatcher. Further tests cover match
 * case, searching from an offset, and patterns without special characters, which must match
 * exactly as a RegexPattern compiled by PCRE2 does while staying on the fixed-text path.
 */
#include "core/match/TextMatcher.h"

#include <gtest/gtest.h>

#include "core/ReferenceRules.h"

namespace tarnwick {
namespace {

struct MatchCase {
    const char* name;
    TextEncoding encoding;
    std::string text;
    std::string line;
    // A byte offset in line, or npos for no occurrence.
    std::size_t expected;  // position of the first occurrence
};

constexpr auto npos = TextMatcher::npos;

// The cases show the rules. Folding joins only letters whose two forms have the same byte length,
// so "k" never finds the Kelvin sign. Invalid bytes match only themselves. In UTF-8 a match may
// neither start nor end inside a character, while in Windows-1252 every byte is a character. A
// text holding LF never matches, and the CR of a CR LF break is not part of the line.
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

// Prefixes of 0 to 39 one-byte "e"s move the occurrence through every offset, and "tail" keeps it
// away from the end. Since "e" is also the first letter of "Email", every prefix byte starts a
// false candidate, and the expected offset is always prefix.
TEST(TextMatcher, FindsOccurrencesAnywhereInLongLines) {
    // Exercise the block screening at every alignment and near the end of the line.
    for (std::size_t prefix = 0; prefix < 40; ++prefix) {
        for (const std::string text : {"Email", "Щ", "ab\xFF"}) {
            std::string line(prefix, 'e');
            // The line holds each text in another case where it has one ("eMAIL", "щ"), and as
            // written where it has none.
            line += text == "Email" ? "eMAIL" : text == "Щ" ? "щ" : text;
            line += "tail";
            EXPECT_EQ(TextMatcher(text, TextEncoding::Utf8).find(line), prefix)
                << text << " after " << prefix;
        }
    }
}

// Starting at 1 skips the first "ab" and finds "AB" at 3; starting at 7 leaves only "b"; a start
// past the end, 5 in "ab", gives npos.
TEST(TextMatcher, SearchesFromAGivenPosition) {
    const TextMatcher matcher("ab", TextEncoding::Utf8);
    EXPECT_EQ(matcher.find("ab-AB-ab", 1), 3u);
    EXPECT_EQ(matcher.find("ab-AB-ab", 7), npos);
    EXPECT_EQ(matcher.find("ab", 5), npos);
}

// The first occurrence in a block of lines as the reference finds it, line by line; a CR before an
// LF belongs to the line break.
std::size_t referenceFind(std::string_view text, TextEncoding encoding, std::string_view block) {
    // Splits the block at each LF and drops the CR just before it, so the reference never sees
    // break bytes. A hit is returned as an offset in the whole block: lineStart plus its offset in
    // the line.
    const reference::ReferenceMatcher matcher(text, encoding);
    // The test is <= so that an empty last line, after a final LF, is still searched.
    for (std::size_t lineStart = 0; lineStart <= block.size();) {
        std::size_t lineFeed = block.find('\n', lineStart);
        const std::size_t end = lineFeed == npos ? block.size() : lineFeed;
        const std::size_t contentEnd =
            lineFeed != npos && end > lineStart && block[end - 1] == '\r' ? end - 1 : end;
        const auto found = matcher.occurrences(block.substr(lineStart, contentEnd - lineStart));
        if (!found.empty()) {
            return lineStart + found.front().start;
        }
        if (lineFeed == npos) {
            break;
        }
        lineStart = lineFeed + 1;
    }
    return npos;
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += piece;
    }
    return result;
}

// A long text that is one piece many times with one odd piece in the middle, searched in lines
// made of that piece: every position looks like a match until the middle. The text's own letter
// case may differ from the line's.
struct RepetitiveCase {
    const char* name;
    TextEncoding encoding;
    std::string piece;          // as it is in the line
    std::string textPiece;      // the same piece as it is in the text
    std::string odd;            // the text's middle
    std::string lineOdd;        // the middle as it is in the line
    std::string lineSeparator;  // between copies of the line, if more than one
};

// In each case, piece and textPiece are the same characters in different case, or the same bytes
// where there is no case. A separator, where one is given, makes the block two copies of the line.
const RepetitiveCase kRepetitiveCases[] = {
    {"ascii", TextEncoding::Utf8, "a", "A", "b", "B", ""},
    {"two-byte letters", TextEncoding::Utf8, "é", "É", "ж", "Ж", ""},
    {"letters of three bytes", TextEncoding::Utf8, "\u2C81", "\u2C80", "x", "x", ""},
    {"invalid bytes", TextEncoding::Utf8, "a\xFF", "A\xFF", "\xC3", "\xC3", ""},
    {"stray continuation bytes", TextEncoding::Utf8, "\xA9", "\xA9", "\xC3\xA9", "\xC3\xA9", ""},
    {"lone carriage returns", TextEncoding::Utf8, "a\r", "a\r", "b", "b", "\r\n"},
    {"windows-1252 pairs", TextEncoding::Windows1252, "\xE9", "\xC9", "\x8A", "\x9A", "\r\n"},
};

TEST(TextMatcher, LongRepetitiveTextsFindWhatTheReferenceFinds) {
    // The text is 24 pieces, the odd middle and 24 more pieces, and each line is 300 pieces long.
    constexpr std::size_t kHalf = 24;
    constexpr std::size_t kLinePieces = 300;
    for (const auto& c : kRepetitiveCases) {
        const std::string text =
            repeated(c.textPiece, kHalf) + c.odd + repeated(c.textPiece, kHalf);
        const std::string occurrence =
            repeated(c.piece, kHalf) + c.lineOdd + repeated(c.piece, kHalf);
        const TextMatcher matcher(text, c.encoding);
        // The occurrence goes after 0, 1, 57 or all 300 pieces, or is left out when at is npos.
        for (const std::size_t at :
             {std::size_t{0}, std::size_t{1}, std::size_t{57}, kLinePieces, npos}) {
            std::string line = repeated(c.piece, kLinePieces);
            if (at != npos) {
                // at counts pieces, so it is scaled by the piece's byte length to give the insert
                // offset.
                line.insert(at * c.piece.size(), occurrence);
            }
            const std::string block =
                c.lineSeparator.empty() ? line : line + c.lineSeparator + line + c.lineSeparator;
            EXPECT_EQ(matcher.find(block), referenceFind(text, c.encoding, block))
                << c.name << ", occurrence after " << at << " pieces";
        }
    }
}

// An empty text finds nothing, not a match at offset 0.
TEST(TextMatcher, EmptyTextFindsNothing) {
    EXPECT_EQ(TextMatcher("", TextEncoding::Utf8).find("abc"), npos);
}

// Options {false, true} mean a fixed text with match case on, in the order of MatchOptions{true,
// matchCase} above. The first "A\r" in "A\r\nA\r" is not found because its CR belongs to the
// break, so the answer is 3.
TEST(TextMatcher, MatchCaseFindsOnlyTheSameLetters) {
    const MatchCase cases[] = {
        {"ascii", TextEncoding::Utf8, "Email", "EMAIL email Email", 12},
        {"two-byte letter", TextEncoding::Utf8, "É", "éÉ", 2},
        {"four-byte letter", TextEncoding::Utf8, "\xF0\x90\x90\x80",
         "\xF0\x90\x90\xA8\xF0\x90\x90\x80", 4},
        {"no start inside a character", TextEncoding::Utf8, "\xA9", "\xC3\xA9\xA9", 2},
        {"never the carriage return of a break", TextEncoding::Utf8, "A\r", "A\r\nA\r", 3},
        {"1252 pair", TextEncoding::Windows1252, "\xC9", "\xE9\xC9", 1},
        {"1252 ascii", TextEncoding::Windows1252, "e", "Ee", 1},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(TextMatcher(c.text, c.encoding, {false, true}).find(c.line), c.expected)
            << c.name;
    }
}

// A pattern means what PCRE2 makes of it, whether or not it holds special characters; a fixed
// text keeps the matcher's own folding, in which a letter matches only partners of its length.
TEST(TextMatcher, LiteralPatternsFindWhatPcre2Finds) {
    // fixedTextFinds is what the same text finds when it is not treated as a pattern.
    struct LiteralCase {
        const char* name;
        std::string text;
        std::string line;
        std::size_t fixedTextFinds;
    };
    const LiteralCase cases[] = {
        {"s and long s", "s", "x\u017F", npos},
        {"long s and S", "\u017F", "xS", npos},
        {"k and Kelvin sign", "k", "\u212A", npos},
        {"Kelvin sign and K", "\u212A", "aK", npos},
        {"sharp s and capital sharp s", "\u00DF", "\u1E9E", npos},
        {"capital sharp s and sharp s", "\u1E9E", "a\u00DF", npos},
        {"Ohm sign and omega", "\u2126", "\u03C9", npos},
        {"Cyrillic ve and its rounded form", "\u0432", "\u1C80", npos},
        {"in a longer text", "mask", "MA\u017F\u212A", npos},
        {"letters of one length", "\u00C9cole", "x\u00E9COLE", 1},
        {"a partner of the same length too", "sk", "SK", 0},
    };
    for (const LiteralCase& c : cases) {
        for (const bool matchCase : {false, true}) {
            // PCRE2's own result for the text as a pattern over one line; a run over its limit
            // would leave no result to compare, so it stops the test.
            const RegexPattern pcre2(c.text, TextEncoding::Utf8, matchCase,
                                     RegexPattern::Scope::Line);
            TextMatch expected;
            ASSERT_NE(pcre2.match(c.line, 0, RegexPattern::Start::Anywhere, expected),
                      RegexPattern::Status::OverLimit);
            const TextMatch found =
                TextMatcher(c.text, TextEncoding::Utf8, {true, matchCase}).findMatch(c.line);
            EXPECT_EQ(found.start, expected.start) << c.name << (matchCase ? ", match case" : "");
            EXPECT_EQ(found.length, expected.length) << c.name;
        }
        // Read as a fixed text, only partners of the same length fold, so all but the last two
        // cases give npos.
        EXPECT_EQ(TextMatcher(c.text, TextEncoding::Utf8).find(c.line), c.fixedTextFinds)
            << c.name << ", fixed text";
    }
    // A pattern with no special characters stays on the fixed-text search even when it holds a
    // multibyte letter.
    EXPECT_TRUE(TextMatcher("\u00E9-mail", TextEncoding::Utf8, {true, false}).isFixedText());
}

// "e-mail" has no special characters, so it stays a fixed text with or without regex and match
// case; "e-?mail" as a pattern does not, and "(" as a pattern reports an error.
TEST(TextMatcher, OnlyPatternsWithSpecialCharactersLeaveTheFixedTextSearch) {
    EXPECT_TRUE(TextMatcher("e-mail", TextEncoding::Utf8).isFixedText());
    EXPECT_TRUE(TextMatcher("e-mail", TextEncoding::Utf8, {true, false}).isFixedText());
    EXPECT_TRUE(TextMatcher("e-mail", TextEncoding::Utf8, {true, true}).isFixedText());
    EXPECT_FALSE(TextMatcher("e-?mail", TextEncoding::Utf8, {true, false}).isFixedText());
    EXPECT_TRUE(TextMatcher("(", TextEncoding::Utf8, {true, false}).error());
}

}  // namespace
}  // namespace tarnwick
