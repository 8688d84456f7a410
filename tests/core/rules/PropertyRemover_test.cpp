/*
 * Checks PropertyRemover, which drops named vCard properties whole from the items a VCardReader
 * produces. removeProperties passes each item the reader gives to the remover, which decides
 * through ItemDecisions. It calls finish once after the last item and returns what the collected
 * decisions wrote. A table of cases fixes how folds, base64 blocks, soft breaks, agents and group
 * labels are removed. A second test removes each name in turn from the samples and expects every
 * other item to come through byte for byte.
 */
#include "core/rules/PropertyRemover.h"

#include <gtest/gtest.h>

#include "core/FilterRuns.h"
#include "core/VCardSamples.h"
#include "core/vcard/VCardSyntax.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using test::StringSource;

std::string removeProperties(const std::string& input, std::string_view list) {
    std::optional<PropertyNames::Problem> problem;
    const PropertyNames names = PropertyNames::parse(list, problem);
    // Every list used here must parse cleanly, unlike in the filter tests, where the parse problem
    // is discarded.
    EXPECT_FALSE(problem);
    StringSource source(input);
    VCardReader reader(source, "test");
    test::CollectedDecisions decisions;
    // ItemDecisions is built on both the collector and the reader that produced the items.
    ItemDecisions out(decisions, reader);
    PropertyRemover remover(names, out);
    VCardReader::Item item;
    while (reader.next(item)) {
        remover.take(item);
    }
    // finish must come after the last take. Without it, the case "an unfinished card is settled at
    // the end" would lose the items still waiting for a decision.
    remover.finish();
    return decisions.output;
}

// `list` is the comma-separated name list as PropertyNames::parse takes it, and `expected` is the
// whole written output.
struct RemovalCase {
    const char* name;
    std::string input;
    const char* list;
    std::string expected;
};

// In these expectations, inputs with LF breaks come out with CR LF. A group's X-ABLabel goes only
// when its group loses a property and no other property of that group stays, and group names are
// matched without regard to case. Groups are reset at each BEGIN, even when the previous card has
// no END.
const RemovalCase kRemovalCases[] = {
    {"folded photo goes whole", samples::kFoldedPhoto, "photo",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Quillfeather;Odile;;;\r\nFN:Odile Quillfeather\r\n"
     "TEL;TYPE=CELL:+44 7700 900123\r\nBDAY:1984-03-07\r\nEND:VCARD\r\n"},
    {"2.1 base64 block goes with its blank line", samples::kBase64Block, "PHOTO",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Ashgrove;Peregrine\r\nTEL;CELL:+1 555 0100\r\nEND:VCARD\r\n"},
    {"soft-broken note goes whole", samples::kQuotedPrintableNote, "NOTE",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Brackenridge;Tamsin\r\nEMAIL;INTERNET:tamsin@example.org\r\n"
     "END:VCARD\r\n"},
    {"agent goes with its nested card", samples::kAgent, "AGENT",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Fenwright;Hollis\r\nTEL;WORK:+1 555 0142\r\nEND:VCARD\r\n"},
    {"nested card's TEL is part of the agent", samples::kAgent, "TEL",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Fenwright;Hollis\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\n"
     "N:Pell;Mirabel\r\nTEL:+1 555 0199\r\nEND:VCARD\r\nEND:VCARD\r\n"},
    {"grouped email takes its label", samples::kGroupedEmail, "EMAIL",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Wendeline "
     "Orrick\r\nitem2.URL:https\\://example.net/orrick\r\n"
     "item2.X-ABLabel:_$!<HomePage>!$_\r\nEND:VCARD\r\n"},
    {"a label before its property goes too, group case ignored",
     "BEGIN:VCARD\nitem1.X-ABLabel:Work\nFN:Ada "
     "Penhallow\nITEM1.EMAIL:ada@example.com\nEND:VCARD\n",
     "EMAIL", "BEGIN:VCARD\r\nFN:Ada Penhallow\r\nEND:VCARD\r\n"},
    {"a label stays while a property of its group stays",
     "BEGIN:VCARD\nitem1.EMAIL:a@example.com\nitem1.X-ABLabel:Work\nN:Tull;Ada\n"
     "item1.TEL:1\nEND:VCARD\n",
     "EMAIL", "BEGIN:VCARD\r\nitem1.X-ABLabel:Work\r\nN:Tull;Ada\r\nitem1.TEL:1\r\nEND:VCARD\r\n"},
    {"groups are per card",
     "BEGIN:VCARD\nitem1.EMAIL:a@example.com\nitem1.X-ABLabel:Home\nEND:VCARD\n"
     "BEGIN:VCARD\nitem1.X-ABLabel:Work\nitem1.TEL:1\nEND:VCARD\n",
     "EMAIL",
     "BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nitem1.X-ABLabel:Work\r\nitem1.TEL:1\r\n"
     "END:VCARD\r\n"},
    {"groups are per card, even when a card has no END",
     "BEGIN:VCARD\nitem1.EMAIL:a@example.com\nitem1.X-ABLabel:Home\n"
     "BEGIN:VCARD\nitem1.X-ABLabel:Work\nitem1.TEL:1\nEND:VCARD\n",
     "EMAIL", "BEGIN:VCARD\r\nBEGIN:VCARD\r\nitem1.X-ABLabel:Work\r\nitem1.TEL:1\r\nEND:VCARD\r\n"},
    {"an unfinished card is settled at the end",
     "BEGIN:VCARD\nitem3.ADR:;;1 Mill Lane\nitem3.X-ABADR:gb\nNOTE:left open", "ADR",
     "BEGIN:VCARD\r\nNOTE:left open\r\n"},
    {"a label of a group that loses nothing stays",
     "BEGIN:VCARD\nitem1.X-ABLabel:Lone\nEND:VCARD\n", "EMAIL",
     "BEGIN:VCARD\r\nitem1.X-ABLabel:Lone\r\nEND:VCARD\r\n"},
    {"helpers named outright go alone", samples::kGroupedEmail, "X-AB*",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Wendeline Orrick\r\n"
     "item1.EMAIL;type=INTERNET;type=pref:wendeline@example.net\r\n"
     "item2.URL:https\\://example.net/orrick\r\nEND:VCARD\r\n"},
    {"plain text and the card frame stay",
     "note before\nBEGIN:VCARD\nVERSION:4.0\nEND:VCARD\n\nPHOTO:outside a card\n", "*",
     "note before\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nEND:VCARD\r\n\r\nPHOTO:outside a card\r\n"},
    {"values and parameters are never looked at", "BEGIN:VCARD\nNOTE;TYPE=PHOTO:PHOTO\nEND:VCARD\n",
     "PHOTO", "BEGIN:VCARD\r\nNOTE;TYPE=PHOTO:PHOTO\r\nEND:VCARD\r\n"},
};

TEST(PropertyRemover, RemovesNamedPropertiesWhole) {
    for (const RemovalCase& c : kRemovalCases) {
        // The case name is printed so that a failure points to its table row.
        EXPECT_EQ(removeProperties(c.input, c.list), c.expected) << c.name;
    }
}

// Removing any one property name of a sample leaves every other item exactly as read.
TEST(PropertyRemover, LeavesEveryOtherPropertyByteForByte) {
    const std::string inputs[] = {samples::kFoldedPhoto, samples::kQuotedPrintableNote,
                                  samples::kBase64Block, samples::kDoubleCarriageReturn,
                                  samples::kAgent,       samples::kSplitByFold};
    for (const std::string& input : inputs) {
        StringSource source(input);
        VCardReader reader(source, "test");
        // Items that are not properties, such as plain text and blank lines, get an empty name.
        std::vector<std::pair<std::string, std::string>> items;  // name, raw
        VCardReader::Item item;
        while (reader.next(item)) {
            // splitPropertyHead is applied to the unfolded text, so a folded name is read whole,
            // while `raw` keeps the item's original bytes for the comparison.
            items.emplace_back(item.isProperty ? splitPropertyHead(item.unfolded).name : "",
                               item.raw);
        }
        for (const auto& [name, unused] : items) {
            // BEGIN, END and VERSION are skipped because the card frame always stays, even under
            // "*". Empty names are skipped because there is no property name to remove.
            if (name.empty() || name == "BEGIN" || name == "END" || name == "VERSION") {
                continue;
            }
            std::string expected;
            // The expected output joins the raw bytes of every item whose name differs, so all
            // items sharing the removed name disappear together. This holds only where a removal
            // takes no other item. In kGroupedEmail, removing EMAIL also drops its group's label,
            // and that sample is not in this list.
            for (const auto& [otherName, raw] : items) {
                if (otherName != name) {
                    expected += raw;
                }
            }
            EXPECT_EQ(removeProperties(input, name), expected) << name;
        }
    }
}

}  // namespace
}  // namespace tarnwick
