#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/LineMode.h"
#include "core/job/RemovalRule.h"
#include "support/Utf16Bytes.h"

namespace tarnwick::test {

// Files whose decisions are easy to get wrong when shown: properties that a change folds again
// into fewer or more lines, soft breaks, a 2.1 base64 block, a card without its END and blank
// lines around removed cards, UTF-16, and plain lines.
struct DecisionFile {
    const char* name;
    std::string bytes;
};

inline std::vector<DecisionFile> decisionFiles() {
    const std::string longNote = "NOTE:" + std::string(60, 'a') + " Rue de la Paix x " +
                                 std::string(60, 'b') + " and then " + std::string(50, 'c');
    std::string far;  // changes far enough apart for hunks of their own
    for (int i = 1; i <= 24; ++i) {
        far += (i == 2 || i == 15 ? "the " : "row ") + std::to_string(i) + "\n";
    }
    return {
        {"far.txt", far},
        {"shrinks.vcf",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Edda Quillfeather\r\n"
         "NOTE:A note that is long enough to be folded: it keeps on going with words an\r\n"
         " d spaces between them until the second line is full of text as well, the \r\n"
         " n the third line ends it.\r\nTEL:+1 555 0100\r\nEMAIL:edda@example.org\r\n"
         "END:VCARD\r\n"},
        {"grows.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tobin Marrow\r\n" + longNote +
                          "\r\nTEL:+1 555 0199\r\nEMAIL:tobin@example.net\r\nEND:VCARD\r\n"},
        {"printable.vcf",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Vale;Rosa\r\n"
         "NOTE;ENCODING=QUOTED-PRINTABLE:Stra=C3=9Fe 12, second floor, the door with=\r\n"
         " the green=0D=0Aknocker, ring twice\r\nTEL;HOME:555 0142\r\nEND:VCARD\r\n"},
        {"base64.vcf",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ivo Kestrel\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n"
         "    QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xt\r\n"
         "    bm9wcXJzdHV2d3h5ejAxMjM0NTY3ODk=\r\n\r\nEMAIL:ivo@example.com\r\nEND:VCARD\r\n"},
        {"two.vcf",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alice Brandywine\r\nNOTE:likes tea and the sea\r\n"
         "END:VCARD\r\n\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob Ferrule\r\n"
         "EMAIL:bob@example.org\r\nEND:VCARD\r\n"},
        {"broken.vcf",
         "\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:Alice Wold\r\nNOTE;QUOTED-PRINTABLE:cut=\r\n"
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Carl Emberly\r\nNOTE:" +
             std::string(40, 'n') +
             " then words with spaces between them, and some more of them "
             "until it is long\r\nEND:VCARD\r\n\r\n"},
        {"utf16.vcf", utf16Bytes(u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00F6rdis Vallance\r\n"
                                 u"NOTE:Caf\u00E9 on the corner where the streets meet, open\r\n"
                                 u"  every day but Monday\r\nEND:VCARD\r\n",
                                 ByteOrder::LittleEndian)},
        {"plain.txt", "first line\nsecond line with e\n\nfourth\r\nlast line without a break"},
    };
}

struct DecisionRule {
    RemovalRule rule;
    const char* text;  // empty for the rules that take none
};

// Every rule, each with a text that changes something in most of the files above.
inline std::vector<DecisionRule> decisionRules() {
    return {
        {RemovalRule::RemoveLinesContaining, "e"},
        {RemovalRule::RemoveLinesNotContaining, "e"},
        {RemovalRule::RemoveText, " "},
        {RemovalRule::KeepOnlyText, "e"},
        {RemovalRule::RemoveLineNumber, ""},
        {RemovalRule::RemoveBlankLines, ""},
        {RemovalRule::RemoveProperties, "NOTE, PHOTO"},
        {RemovalRule::RemoveContactsContaining, "Alice"},
        {RemovalRule::RemoveContactsNotContaining, "Alice"},
    };
}

inline constexpr std::int64_t kDecisionRow = 4;

// A file's text as lines without their breaks, as the line reader splits them; a UTF-16 file is
// its UTF-8 text.
inline std::vector<std::string> textLines(std::string_view bytes) {
    std::string text(bytes);
    if (bytes.starts_with("\xFF\xFE")) {  // little-endian UTF-16 of characters below U+0800 only
        text.clear();
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1]))
                                      << 8;
            if (unit < 0x80) {
                text += static_cast<char>(unit);
            } else {
                text += static_cast<char>(0xC0 | unit >> 6);
                text += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
    }
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t lineFeed = text.find('\n', begin);
        if (lineFeed == std::string::npos) {
            lines.push_back(text.substr(begin));
            break;
        }
        const std::size_t end =
            lineFeed > begin && text[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
        lines.push_back(text.substr(begin, end - begin));
        begin = lineFeed + 1;
    }
    return lines;
}

}  // namespace tarnwick::test
