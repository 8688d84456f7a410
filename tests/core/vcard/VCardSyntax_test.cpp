/*
 * Checks splitPropertyHead, which cuts a property line into group, name, parameters and value at
 * the first colon outside double quotes. Fixed cases cover groups with several dots, quoted
 * colons, an unclosed quote, no colon, empty text and names around eight bytes long. A random test
 * compares the split against a byte-by-byte scan of texts up to 39 bytes long.
 */
#include "core/vcard/VCardSyntax.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarnwick {
namespace {

// The expected parts of one head. hasValue is false when no colon outside quotes is found, and the
// value is then empty.
struct HeadCase {
    std::string_view text;
    std::string_view group, name, parameters, value;
    bool hasValue;
};

// A group ends at the last dot before the name, so "a.b.X-NAME" gives group a.b. Parameters keep
// their leading ';', and without a value the name or parameters run to the end of the text.
const HeadCase kHeadCases[] = {
    {"TEL;TYPE=CELL:+34 788 9911517", "", "TEL", ";TYPE=CELL", "+34 788 9911517", true},
    {"item1.EMAIL;TYPE=INTERNET:a@b", "item1", "EMAIL", ";TYPE=INTERNET", "a@b", true},
    {"a.b.X-NAME:v", "a.b", "X-NAME", "", "v", true},
    // A quoted parameter value may hold a ':' (here past the first eight bytes and across them).
    {"NOTE;LABEL=\"Office: 3rd floor\":Call first", "", "NOTE", ";LABEL=\"Office: 3rd floor\"",
     "Call first", true},
    {"X;P=\"a:\";Q=\"::::::::::\":v:w", "", "X", ";P=\"a:\";Q=\"::::::::::\"", "v:w", true},
    {"X;P=\"never closed: at all", "", "X", ";P=\"never closed: at all", "", false},
    {"NO-COLON-IN-THIS-LONG-LINE", "", "NO-COLON-IN-THIS-LONG-LINE", "", "", false},
    {":value", "", "", "", "value", true},
    {"", "", "", "", "", false},
    {"ABCDEFG:", "", "ABCDEFG", "", "", true},
    {"ABCDEFGH:", "", "ABCDEFGH", "", "", true},
    {"\xC3\xA9\xBA\xA2:x", "", "\xC3\xA9\xBA\xA2", "", "x", true},  // ':' and '"' with bit 7 set
};

TEST(VCardSyntax, SplitsAPropertyHeadAtTheFirstColonOutsideQuotes) {
    for (const HeadCase& c : kHeadCases) {
        const PropertyHead head = splitPropertyHead(c.text);
        EXPECT_EQ(head.group, c.group) << c.text;
        EXPECT_EQ(head.name, c.name) << c.text;
        EXPECT_EQ(head.parameters, c.parameters) << c.text;
        EXPECT_EQ(head.value, c.value) << c.text;
        EXPECT_EQ(head.hasValue, c.hasValue) << c.text;
    }
}

// The colon found one byte at a time, as the head's definition reads.
std::size_t referenceColon(std::string_view text) {
    // Each '"' toggles the quoted state, so an unclosed quote hides every later colon. text.size()
    // stands for no colon found.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == ':' && !quoted) {
            return i;
        }
    }
    return text.size();
}

TEST(VCardSyntax, FindsTheHeadsColonWhereverQuotesAndColonsFall) {
    // The fixed seed 7 makes every run try the same 20000 texts.
    std::mt19937 random(7);
    // The explicit length of 8 keeps the trailing NUL, so texts mix colons, quotes, semicolons,
    // dots, letters, two bytes with bit 7 set and NULs.
    const std::string_view bytes("a:\";.\xBA\xA2\x00", 8);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 39, so empty texts and texts longer than eight bytes both occur.
        std::string text(random() % 40, 'a');
        for (char& c : text) {
            c = bytes[random() % bytes.size()];
        }
        const std::size_t colon = referenceColon(text);
        const PropertyHead head = splitPropertyHead(text);
        ASSERT_EQ(head.hasValue, colon < text.size()) << text;
        // The parameters run to the end of the head.
        ASSERT_EQ(head.parameters.data() + head.parameters.size(), text.data() + colon) << text;
    }
}

}  // namespace
}  // namespace tarnwick
