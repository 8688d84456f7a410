/*
 * Tests appendFolded, which writes a logical vCard line as physical lines of at most kFoldWidth
 * octets ending in CR LF. Space folding starts continuation lines with a blank and never cuts a
 * UTF-8 character; soft-break folding ends lines with `=` between quoted-printable escapes; blank
 * folding cuts only before an existing blank in the value. Each folded text is read back with
 * VCardReader inside a card of the fitting version to show the unfolded line equals the input.
 */
#include "core/vcard/VCardFolding.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/vcard/VCardReader.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// Splits at each CR LF; the folded text ends in CR LF, so no piece is left after the last break.
std::vector<std::string> physicalLines(const std::string& folded) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < folded.size();) {
        const std::size_t end = folded.find("\r\n", begin);
        lines.push_back(folded.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

// What a vCard reader makes of the folded lines inside a card of the given version.
std::string readBack(const std::string& folded, const char* version) {
    test::StringSource source("BEGIN:VCARD\r\nVERSION:" + std::string(version) + "\r\n" + folded +
                              "END:VCARD\r\n");
    VCardReader reader(source, "test");
    VCardReader::Item item;
    // The first two items are the BEGIN and VERSION lines; the third is the folded property.
    for (int skip = 0; skip < 3; ++skip) {
        reader.next(item);
    }
    return std::string(item.unfolded);
}

std::string repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Texts whose characters and escapes fall across the fold width at every offset.
std::vector<std::string> textsAtEveryOffset(std::string_view prefix, std::string_view piece) {
    std::vector<std::string> texts;
    // Shifts of 0 to 3 extra characters move each piece across the fold width at every offset a
    // four-byte character can have.
    for (std::size_t shift = 0; shift < 4; ++shift) {
        for (std::size_t times : {1, 20, 60}) {
            texts.push_back(std::string(prefix) + std::string(shift, 'x') + repeat(piece, times));
        }
    }
    return texts;
}

TEST(VCardFolding, FoldsAtSeventyFiveOctetsWithoutCuttingACharacter) {
    std::vector<std::string> texts = {"FN:Short", "NOTE:", repeat("N", 75), repeat("N", 76)};
    // "\xC3" and "\x80" are lone bytes of no complete character, to show they are folded as bytes.
    for (const std::string_view piece : {"é", "€", "😀", "ab", "\xC3", "\x80"}) {
        const auto more = textsAtEveryOffset("NOTE:", piece);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    for (const std::string& text : texts) {
        std::string folded;
        appendFolded(folded, text, Folding::Space);
        const auto lines = physicalLines(folded);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), kFoldWidth) << text;
            EXPECT_FALSE(lines[i].empty()) << text;
            if (i > 0) {
                ASSERT_EQ(lines[i][0], ' ') << text;
                const auto first = static_cast<unsigned char>(lines[i][1]);
                // A continuation line starting with a UTF-8 continuation byte means a character
                // was cut; texts holding byte 0x80 are exempt, as that byte may begin a line
                // there.
                const bool cutCharacter =
                    (first & 0xC0) == 0x80 && text.find("\x80") == std::string::npos;
                EXPECT_FALSE(cutCharacter) << text;
            }
        }
        // A text of exactly 75 octets stays one line; 76 octets need a fold.
        EXPECT_EQ(lines.size() == 1, text.size() <= kFoldWidth) << text;
        EXPECT_EQ(readBack(folded, "3.0"), text);
    }
}

TEST(VCardFolding, QuotedPrintableGetsSoftBreaksBetweenEscapes) {
    std::vector<std::string> texts;
    for (const std::string_view piece : {"=C3=A9", "=0D=0A", "a=3D", "plain"}) {
        const auto more = textsAtEveryOffset("NOTE;ENCODING=QUOTED-PRINTABLE:", piece);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    for (const std::string& text : texts) {
        std::string folded;
        appendFolded(folded, text, Folding::SoftBreak);
        const auto lines = physicalLines(folded);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), kFoldWidth) << text;
            if (i + 1 < lines.size()) {
                ASSERT_TRUE(lines[i].ends_with('=')) << text;
                const std::string content = lines[i].substr(0, lines[i].size() - 1);
                const std::size_t lastEscape = content.rfind('=');
                // The last `=` before the soft break must be followed by two hex digits, or lie in
                // the head before the colon, as in ENCODING=QUOTED-PRINTABLE.
                EXPECT_TRUE(lastEscape == std::string::npos || lastEscape + 3 <= content.size() ||
                            lastEscape < content.find(':'))
                    << "escape cut in " << text;
            }
        }
        EXPECT_EQ(readBack(folded, "2.1"), text);
    }
}

TEST(VCardFolding, Cuts21LinesOnlyBeforeTheirBlanks) {
    const std::string words = "NOTE:" + repeat("word ", 30);
    const std::string tabs = "NOTE:" + repeat("ab\t", 40);
    const std::string numbers = "X-MS-OL-DESIGN:" + repeat("016,017,018,", 12);
    const std::string longWord = "NOTE:" + repeat("x", 90) + " tail " + repeat("y", 80);
    const std::string blankInHead = "X-A;TYPE=\"a b\":" + repeat("z", 90);
    const std::string accents = "NOTE:" + repeat("é ", 60);
    for (const std::string& text : {words, tabs, numbers, longWord, blankInHead, accents}) {
        std::string folded;
        appendFolded(folded, text, Folding::BeforeBlanks);
        const auto lines = physicalLines(folded);
        // Without a quote, find returns npos and npos + 1 wraps to 0, so the value starts at the
        // first colon; with one, a colon inside the quoted head is skipped.
        const std::size_t valueStart = text.find(':', text.find('"', 4) + 1);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i][0] == ' ' || lines[i][0] == '\t') << text;
            // Each continuation line's text must be found in the folded output after the head, so
            // no cut lands in the head.
            EXPECT_GT(folded.find(lines[i]), valueStart) << "cut in the head of " << text;
        }
        EXPECT_EQ(readBack(folded, "2.1"), text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t from = i == 0 ? valueStart : 1;
            // A line may exceed the width only when no blank lies within reach at which it could
            // have been cut.
            const bool blankWithinReach = lines[i].find_first_of(" \t", from) <= kFoldWidth;
            EXPECT_TRUE(lines[i].size() <= kFoldWidth || !blankWithinReach) << text;
        }
    }
    std::string folded;
    appendFolded(folded, numbers, Folding::BeforeBlanks);
    // The numbers value has no blank, so it stays one line even though it is longer than the
    // width.
    EXPECT_EQ(folded, numbers + "\r\n") << "a value without a blank stays one line";
}

TEST(VCardFolding, FoldsEachLineOfANestedCard) {
    // The nested card's lines are separated by LF alone.
    const std::string nested = "AGENT:\nBEGIN:VCARD\nNOTE:" + repeat("z", 80) + "\nEND:VCARD";
    std::string folded;
    appendFolded(folded, nested, Folding::Space);
    // Each LF becomes CR LF; the 85-octet NOTE line is cut after 75 octets, giving 70 z's, then a
    // blank and the remaining 10.
    EXPECT_EQ(folded, "AGENT:\r\nBEGIN:VCARD\r\nNOTE:" + repeat("z", 70) + "\r\n " +
                          repeat("z", 10) + "\r\nEND:VCARD\r\n");
}

}  // namespace
}  // namespace tarnwick
