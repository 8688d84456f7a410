/*
 * Each case in the table runs through escapeForTerminal and must print exactly its expected text.
 * Escape, line breaks, tab, DEL, NUL, C1 controls and malformed UTF-8 bytes come out as backslash
 * escapes, and a backslash doubles. Well-formed printable UTF-8, up to four bytes, passes
 * unchanged.
 */
#include "cli/TerminalText.h"

#include <gtest/gtest.h>

namespace tarnwick::cli {
namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string printed;
};

// The C1 input is two literals so that "31m" is not read into the \x9B escape. NUL needs an
// explicit length, or the string would end at it.
const EscapeCase kEscapeCases[] = {
    {"plain ASCII", "/home/ada/cards/a b.vcf", "/home/ada/cards/a b.vcf"},
    {"printable UTF-8", "Контакты/Zoë 名片.vcf", "Контакты/Zoë 名片.vcf"},
    {"title-setting sequence", "a\x1B]0;pwned\x07.vcf", "a\\e]0;pwned\\x07.vcf"},
    {"colour sequence", "\x1B[31mred", "\\e[31mred"},
    {"line breaks and tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
    {"backslash doubles", "a\\e", "a\\\\e"},
    {"DEL", std::string("a\x7F", 2), "a\\x7F"},
    {"C1 control as UTF-8",
     "a\xC2\x9B"
     "31m",
     "a\\xC2\\x9B31m"},
    {"lone continuation byte", "a\x80z", "a\\x80z"},
    {"Latin-1 byte", "caf\xE9.vcf", "caf\\xE9.vcf"},
    {"truncated sequence at the end", "ok\xE2\x82", "ok\\xE2\\x82"},
    {"overlong form", "\xC0\xAF", "\\xC0\\xAF"},
    {"encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"NUL", std::string("a\0b", 3), "a\\x00b"},
    {"four-byte character", "\xF0\x9F\x93\x87", "\xF0\x9F\x93\x87"},
};

TEST(TerminalText, EscapesWhatATerminalWouldObey) {
    for (const auto& c : kEscapeCases) {
        EXPECT_EQ(escapeForTerminal(c.text), c.printed) << c.name;
    }
}

}  // namespace
}  // namespace tarnwick::cli
