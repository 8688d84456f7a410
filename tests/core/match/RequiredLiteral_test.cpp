/*
 * Checks what requiredLiteral takes from a pattern: the longest run of literal text that every
 * match must hold, or an empty string where it cannot be sure. An optional or repeated atom ends a
 * run: "ab*cde" gives "cde", while in "ab+cd" the "b" is needed once, so "ab" is required.
 * Alternation at the top, inline options, lookahead, \Q and escapes that encode a character give
 * "". With Unicode caseless matching, "task" gives "ta" and "ASK" gives "A", so there the letters
 * "s" and "k" end a run.
 */
#include "core/match/RequiredLiteral.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// unicodeCaseless is passed as requiredLiteral's second argument and is off unless a case sets it.
struct LiteralCase {
    const char* pattern;
    const char* expected;
    bool unicodeCaseless = false;
};

const LiteralCase kCases[] = {
    {"email", "email"},
    {"e?mail", "mail"},
    {"ab*cde", "cde"},
    {"ab+cd", "ab"},
    {"x{2}yz", "yz"},
    {"x{2,}y", "y"},
    {"(ab|cd)efg", "efg"},
    {"[a-z]+@old\\.example\\.com", "@old.example.com"},
    {"\\d{3}-\\d{4}", "-"},
    {"^TEL;", "TEL;"},
    {"a.b", "a"},
    {"fax$", "fax"},
    {"mail|fax", ""},
    {"(?i)mail", ""},
    {"(?:ab|cd)x", "x"},
    {"(?=a)bc", ""},
    {"(*UCP)word", ""},
    {"\\Qa.b\\E", ""},
    {"a{b", ""},
    {"\\bword\\b", "word"},
    {"a\\sb", "a"},
    {"task", "task"},
    {"task", "ta", true},
    {"ASK", "A", true},
    {"(unclosed", ""},
    {"[)]ab", "ab"},
    {"é-mail", "-mail"},
    {"ab\\x41", ""},
    {"ab\\101", ""},
    {"ab\\pL", ""},
    {"(a)x\\g1", ""},
    {"\\.com", ".com"},
    {"^[[:alnum:]_-]+$", ""},
    {"[[:digit:]xyz]+", ""},
    {"[^[:space:]x]ab", "ab"},
    {"[[:^alpha:]xyz]q", "q"},
    {"[a[:]b]cd", "cd"},
};

TEST(RequiredLiteral, TakesTheLongestRunEveryMatchHolds) {
    for (const LiteralCase& c : kCases) {
        EXPECT_EQ(requiredLiteral(c.pattern, c.unicodeCaseless), c.expected)
            << c.pattern << (c.unicodeCaseless ? " (Unicode, case ignored)" : "");
    }
}

}  // namespace
}  // namespace tarnwick
