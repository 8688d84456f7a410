/*
 * Checks three pieces of line-mode support: recognising a vCard from the start of a file, parsing
 * mode names, and a source wrapper that shows a head of bytes without taking it from the stream
 * that is read afterwards.
 */
#include "core/job/LineMode.h"

#include <gtest/gtest.h>

#include "core/text/PeekingSource.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// Blank lines ended by LF, CR LF or CR CR LF, and spaces or tabs on them, are skipped before the
// test. One byte-order mark is allowed, but not two. The match ignores case but needs the whole
// BEGIN:VCARD at column zero.
TEST(LineMode, TellsAVCardByItsFirstLineThatIsNotBlank) {
    const std::pair<std::string_view, bool> cases[] = {
        {"BEGIN:VCARD\r\nVERSION:3.0\r\n", true},
        {"begin:vcard\n", true},
        {"BEGIN:VCARD", true},
        {"\xEF\xBB\xBF"
         "BEGIN:VCARD\r\n",
         true},
        {"\r\n\n  \t\r\r\nBEGIN:VCARD\r\n", true},
        {"\r\n\rBEGIN:VCARD\r\n", false},  // a lone CR is part of its line
        {"\xEF\xBB\xBF\r\nBegin:VCard\r\n", true},
        {" BEGIN:VCARD\r\n", false},
        {"Note\r\nBEGIN:VCARD\r\n", false},
        {"BEGIN:VCALENDAR\r\n", false},
        {"BEGIN:VCAR", false},
        {"\r\n\r\n", false},
        {"", false},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "BEGIN:VCARD",
         false},
    };
    for (const auto& [head, expected] : cases) {
        EXPECT_EQ(beginsWithVCard(head), expected) << testing::PrintToString(head);
    }
}

TEST(LineMode, NamesTheModes) {
    EXPECT_EQ(lineModeFromName("auto"), LineMode::Auto);
    EXPECT_EQ(lineModeFromName("physical"), LineMode::Physical);
    // Names match exactly, so a capitalised name is rejected.
    EXPECT_EQ(lineModeFromName("Auto"), std::nullopt);
    EXPECT_EQ(lineModeFromName(""), std::nullopt);
}

TEST(PeekingSource, ShowsTheHeadThenHandsOutTheWholeStream) {
    const std::string text = "BEGIN:VCARD\r\nFN:Odo Merriweather\r\nEND:VCARD\r\n";
    // The head sizes run from empty through a partial and an exact head to one past the text.
    // Since substr clamps, the last size expects the whole text as its head.
    for (const std::size_t headSize :
         {std::size_t{0}, std::size_t{5}, text.size(), text.size() + 9}) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{4}, SIZE_MAX}) {
            test::StringSource source(text, step);
            PeekingSource peeked(source, headSize);
            EXPECT_EQ(peeked.head(), text.substr(0, headSize));
            std::string all;
            // A three-byte buffer forces many small reads that cross the end of the head, so bytes
            // already peeked must still come out in order.
            char buffer[3];
            while (const std::size_t count = peeked.read(buffer, sizeof buffer)) {
                all.append(buffer, count);
            }
            EXPECT_EQ(all, text) << headSize << " " << step;
        }
    }
}

}  // namespace
}  // namespace tarnwick
