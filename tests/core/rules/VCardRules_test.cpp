// The six line rules and the two contact rules on vCard files read as properties.

#include <gtest/gtest.h>

#include "core/FilterRuns.h"
#include "core/VCardSamples.h"
#include "core/match/TextMatcher.h"
#include "core/rules/ContactFilter.h"
#include "core/rules/PropertyRuleFilter.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// What `makeFilter` (given where its decisions go) makes of `input`.
template <typename MakeFilter>
std::string runFilter(const std::string& input, MakeFilter makeFilter) {
    test::StringSource source(input);
    VCardReader reader(source, "test");
    test::CollectedDecisions decisions;
    ItemDecisions out(decisions, reader);
    auto filter = makeFilter(out);
    VCardReader::Item item;
    while (reader.next(item)) {
        filter.take(item);
    }
    if constexpr (requires { filter.finish(); }) {
        filter.finish();
    }
    EXPECT_EQ(decisions.emptyPieces, 0u) << "an empty piece would open a result for nothing";
    return decisions.output;
}

std::string applyRule(const std::string& input, RemovalRule rule, std::string_view text,
                      std::int64_t row = 0) {
    const TextMatcher matcher(text, TextEncoding::Utf8);
    return runFilter(
        input, [&](ItemDecisions& out) { return PropertyRuleFilter(rule, matcher, row, out); });
}

std::string removeContacts(const std::string& input, bool containing, std::string_view text) {
    const TextMatcher matcher(text, TextEncoding::Utf8);
    return runFilter(input,
                     [&](ItemDecisions& out) { return ContactFilter(matcher, containing, out); });
}

struct RuleCase {
    const char* name;
    std::string input;
    RemovalRule rule;
    const char* text;
    std::int64_t row;
    std::string expected;
};

const std::string kCorvinCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEMAIL:corvin.\r\n marrowby@example.com\r\n"
    "END:VCARD\r\n";
const std::string kSabelineCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Sabeline Tobrook\r\nEMAIL:s.tobrook@example.com\r\n"
    "END:VCARD\r\n";

const RuleCase kRuleCases[] = {
    {"a text split by a fold is found", samples::kSplitByFold, RemovalRule::RemoveLinesContaining,
     "corvin.marrowby", 0,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEND:VCARD\r\n\r\n" + kSabelineCard},
    {"a text in the photo's base64 takes the photo, not a piece of it", samples::kFoldedPhoto,
     RemovalRule::RemoveLinesContaining, "tel", 0,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Quillfeather;Odile;;;\r\nFN:Odile Quillfeather\r\n"
     "BDAY:1984-03-07\r\nEND:VCARD\r\n"},
    {"lines not containing keep whole properties", samples::kQuotedPrintableNote,
     RemovalRule::RemoveLinesNotContaining, "cider", 0,
     "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Met at the orchard fair.=0D=0A=\r\n"
     "Prefers calls after six.=0D=0A=\r\n=3D ask about the cider press\r\n"},
    {"removing text across a fold folds the property again", samples::kSplitByFold,
     RemovalRule::RemoveText, "n.m", 0,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEMAIL:corviarrowby@example.com\r\n"
     "END:VCARD\r\n\r\n" +
         kSabelineCard},
    {"a property the text misses stays byte for byte", samples::kDoubleCarriageReturn,
     RemovalRule::RemoveText, "Isolde ", 0,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Marchbank\r\nADR;TYPE=HOME:;;12 Lantern Row;Eastwold;;EW1 "
     "4QT;\r\n Wendmark\r\nEND:VCARD\r\n"},
    {"a changed quoted-printable property gets soft breaks", samples::kQuotedPrintableNote,
     RemovalRule::RemoveText, "=0D=0A", 0,
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Brackenridge;Tamsin\r\n"
     "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Met at the orchard fair.Prefe=\r\n"
     "rs calls after six.=3D ask about the cider press\r\n"
     "EMAIL;INTERNET:tamsin@example.org\r\nEND:VCARD\r\n"},
    {"a changed first line keeps the byte-order mark", "\xEF\xBB\xBF" + samples::kGroupedEmail,
     RemovalRule::RemoveText, "begin:", 0,
     "\xEF\xBB\xBF"
     "VCARD\r\n" +
         samples::kGroupedEmail.substr(13)},
    {"all characters except the text, per property", samples::kSplitByFold,
     RemovalRule::KeepOnlyText, "example.com", 0, "example.com\r\nexample.com\r\n"},
    {"line number counts properties", samples::kSplitByFold, RemovalRule::RemoveLineNumber, "", 4,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEND:VCARD\r\n\r\n" + kSabelineCard},
    {"line number counts plain lines too", samples::kSplitByFold, RemovalRule::RemoveLineNumber, "",
     6, kCorvinCard + kSabelineCard},
    {"blank lines outside properties go, a base64 block keeps its own",
     "\r\n" + samples::kBase64Block + "\r\n", RemovalRule::RemoveBlankLines, "", 0,
     samples::kBase64Block},
};

TEST(PropertyRuleFilter, AppliesTheLineRulesToWholeProperties) {
    for (const RuleCase& c : kRuleCases) {
        EXPECT_EQ(applyRule(c.input, c.rule, c.text, c.row), c.expected) << c.name;
    }
}

// What the card's own reader makes of the property after BEGIN and VERSION.
std::string thirdItemRead(const std::string& input) {
    test::StringSource source(input);
    VCardReader reader(source, "test");
    VCardReader::Item item;
    for (int skip = 0; skip < 3; ++skip) {
        reader.next(item);
    }
    return std::string(item.unfolded);
}

TEST(PropertyRuleFilter, ReadsAChangedPropertyBackAsIntendedInEveryVersion) {
    const std::string numbers =
        "X-MS-OL-DESIGN:,016,017,018,019,020,"
        "021,022,023,024,025,026,027,028,029,030,031,032,033,034,035";
    const std::string words =
        "NOTE:Ida Wren keeps bees behind the old mill near the river bend, "
        "and sells honey at the Saturday market";
    for (const char* version : {"2.1", "3.0", "4.0"}) {
        for (const std::string& property : {numbers, words}) {
            const std::string input = "BEGIN:VCARD\r\nVERSION:" + std::string(version) + "\r\n" +
                                      property + "#drop\r\nEND:VCARD\r\n";
            const std::string output = applyRule(input, RemovalRule::RemoveText, "#drop");
            EXPECT_EQ(thirdItemRead(output), property) << version << ": " << output;
            EXPECT_EQ(applyRule(output, RemovalRule::RemoveLinesContaining, ",017,"),
                      property == numbers
                          ? "BEGIN:VCARD\r\nVERSION:" + std::string(version) + "\r\nEND:VCARD\r\n"
                          : output)
                << version << ": the result still holds its own text";
        }
    }
}

struct ContactCase {
    const char* name;
    std::string input;
    bool containing;
    const char* text;
    std::string expected;
};

const ContactCase kContactCases[] = {
    {"the card holding a folded text goes, the blank line after it too", samples::kSplitByFold,
     true, "CORVIN.MARROWBY", kSabelineCard},
    {"the cards not holding it go", samples::kSplitByFold, false, "corvin.marrowby",
     kCorvinCard + "\r\n"},
    {"text in any property counts, the frame too; no husk is left", samples::kSplitByFold, true,
     "vcard", ""},
    {"no card holds it", samples::kSplitByFold, true, "nobody",
     kCorvinCard + "\r\n" + kSabelineCard},
    {"a nested card's text belongs to the outer card", samples::kAgent, true, "Mirabel", ""},
    {"a card left open is judged at the end", "note\nBEGIN:VCARD\nFN:Ida Wren\n", false, "wren",
     "note\r\nBEGIN:VCARD\r\nFN:Ida Wren\r\n"},
    {"lines outside cards stay", "before\n" + samples::kAgent + "after\n", false, "nobody",
     "before\r\nafter\r\n"},
    {"a card without END ends at the next BEGIN",
     "BEGIN:VCARD\nFN:Alice\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nBEGIN:VCARD\nFN:Carol\n"
     "END:VCARD\nBEGIN:VCARD\nFN:Dave\nEND:VCARD\n",
     true, "carol",
     "BEGIN:VCARD\r\nFN:Alice\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Bob\r\nBEGIN:VCARD\r\n"
     "FN:Dave\r\nEND:VCARD\r\n"},
    {"a soft break right before END takes no other card",
     "BEGIN:VCARD\nFN:First\nNOTE;ENCODING=QUOTED-PRINTABLE:cut=\nEND:VCARD\nBEGIN:VCARD\n"
     "FN:Second\nEND:VCARD\n",
     true, "second",
     "BEGIN:VCARD\r\nFN:First\r\nNOTE;ENCODING=QUOTED-PRINTABLE:cut=\r\nEND:VCARD\r\n"},
    {"the only card of a file ending in a blank line leaves no husk",
     "BEGIN:VCARD\nFN:Ida Wren\nEND:VCARD\n\n", true, "wren", ""},
    {"blank lines before a removed first card go, those of the kept card stay",
     "\n\n" + kCorvinCard + "\n" + kSabelineCard + "\n\n", true, "corvin",
     kSabelineCard + "\r\n\r\n"},
    {"a blank line after a kept card stays, the one after a removed card goes",
     kCorvinCard + "\n" + kSabelineCard + "\n\n", true, "sabeline", kCorvinCard + "\r\n\r\n"},
};

TEST(ContactFilter, RemovesWholeCardsByTheirText) {
    for (const ContactCase& c : kContactCases) {
        EXPECT_EQ(removeContacts(c.input, c.containing, c.text), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tarnwick
