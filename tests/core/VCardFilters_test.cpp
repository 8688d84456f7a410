// The streaming reader and the vCard filters against the plain reference (VCardReference.h), on
// the samples and on generated files, at many block sizes and read steps.

#include <gtest/gtest.h>

#include <random>

#include "VCardReference.h"
#include "VCardSamples.h"
#include "core/ContactFilter.h"
#include "core/PropertyRemover.h"
#include "core/PropertyRuleFilter.h"
#include "core/TextMatcher.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// A block size for the reader paired with a read step for the source.
struct Reading {
    std::size_t blockSize;
    std::size_t step;
};

// One-byte blocks, steps that split CR LF, and one large block are all covered.
const Reading kReadings[] = {{1, 1}, {2, SIZE_MAX}, {3, 2}, {16, 1}, {4096, SIZE_MAX}};

// Feeds every item from a VCardReader into the filter made by makeFilter, whose writer appends raw
// text to output. A filter with a finish member has it called after the last item. An empty output
// maps to nullopt, as the reference functions report it.
template <typename MakeFilter>
std::optional<std::string> viaEngine(const std::string& input, Reading reading,
                                     MakeFilter makeFilter) {
    std::string output;
    auto filter = makeFilter([&](std::string_view raw) { output += raw; });
    test::StringSource source(input, reading.step);
    VCardReader reader(source, "test", reading.blockSize);
    VCardReader::Item item;
    while (reader.next(item)) {
        filter.take(item);
    }
    if constexpr (requires { filter.finish(); }) {
        filter.finish();
    }
    if (output.empty()) {
        return std::nullopt;
    }
    return output;
}

// Files assembled from lines that exercise every way of continuing a property.
std::vector<std::string> generatedInputs() {
    // Pieces include soft breaks ending in "=", folds led by a space or tab, base64 lines, AGENT
    // openers, grouped properties with the group in other case, multi-byte UTF-8, and long lines
    // with many "=" bytes.
    const std::string pieces[] = {"BEGIN:VCARD",
                                  "END:VCARD",
                                  "VERSION:2.1",
                                  "VERSION:3.0",
                                  "begin:vcard",
                                  "NOTE;ENCODING=QUOTED-PRINTABLE:caf=C3=A9=",
                                  "=0D=0A=",
                                  "tail",
                                  "",
                                  " folded ",
                                  "\tTEL",
                                  "PHOTO;ENCODING=BASE64:QUJD",
                                  "QUJDRA==",
                                  "AGENT:",
                                  "AGENT:BEGIN:VCARD",
                                  "item1.EMAIL:ann@example.org",
                                  "item1.X-ABLabel:Work",
                                  "ITEM1.TEL:1",
                                  "item2.X-ABLabel:x",
                                  "FN:Zoë Quint",
                                  "TEL;CELL:555",
                                  "x=",
                                  "é€😀",
                                  "NOTE;QUOTED-PRINTABLE:" + std::string(70, 'q') + "=",
                                  "NOTE:" + std::string(60, 'n') + "ééé€€😀😀 tel tel tel tel",
                                  "NOTE:=C3=A9" + std::string(66, '=') + "tel"};
    // LF, CR LF and CR CR LF breaks are mixed within a single file.
    const std::string_view breaks[] = {"\n", "\r\n", "\r\r\n"};
    // A fixed seed keeps the 250 inputs the same on every run, so a failure can be reproduced.
    std::mt19937 random(20261213);
    std::vector<std::string> inputs;
    for (int n = 0; n < 250; ++n) {
        // A file may start with nothing, a 2.1 card header, a bare BEGIN or a byte-order mark.
        const std::string_view starts[] = {"", "BEGIN:VCARD\nVERSION:2.1\n", "BEGIN:VCARD\r\n",
                                           "\xEF\xBB\xBF"};
        std::string input(starts[random() % std::size(starts)]);
        // Each file has between 1 and 14 lines.
        const int lines = 1 + static_cast<int>(random() % 14);
        for (int line = 0; line < lines; ++line) {
            input += pieces[random() % std::size(pieces)];
            // The last line gets a break only when the draw is not 0 mod 4, so about a quarter of
            // the files end without one.
            if (line + 1 < lines || random() % 4 != 0) {
                input += breaks[random() % std::size(breaks)];
            }
        }
        inputs.push_back(input);
    }
    return inputs;
}

std::vector<std::string> allInputs() {
    std::vector<std::string> inputs = {
        samples::kFoldedPhoto, samples::kQuotedPrintableNote, samples::kBase64Block,
        samples::kGroupedEmail, samples::kDoubleCarriageReturn, samples::kAgent,
        samples::kSplitByFold, samples::kPlainText, "",
        // Found by the fuzzer: CRs ending a nested card's lines.
        "\xEF\xBB\xBF"
        "BEGIN:VCARD\nAGENT:BEGIN:VCARD\n\r\nX-ABLabel\r\r\r\n\n\r\r\n"
        "AGENT:BEGIN:VCARD\r\r\r\r\n",
        "BEGIN:VCARD\r\nAGENT:BEGIN:VCARD\n\r"};
    const std::vector<std::string> generated = generatedInputs();
    inputs.insert(inputs.end(), generated.begin(), generated.end());
    return inputs;
}

// Texts include a space, a CR and one ending in CR, which test matches against line breaks.
const char* const kTexts[] = {"tel", "=0D", "é", "vcard", "q=", " ", "QUJD", "\r", "l\r"};

TEST(VCardFilters, LineRulesMatchTheReference) {
    for (const std::string& input : allInputs()) {
        for (std::size_t rule = 0; rule < kLineRuleCount; ++rule) {
            const auto removalRule = static_cast<RemovalRule>(rule);
            for (const char* text : kTexts) {
                // The row is taken from the input length, 0 to 6, so different inputs use
                // different rows without another loop.
                const std::int64_t row = static_cast<std::int64_t>(input.size() % 7);
                // The reference is computed once for each input, rule and text, and every reading
                // must reproduce it.
                const auto expected =
                    reference::applyVCardRule(removalRule, input, text, TextEncoding::Utf8, row);
                const TextMatcher matcher(text, TextEncoding::Utf8);
                for (const Reading reading : kReadings) {
                    ASSERT_EQ(viaEngine(input, reading,
                                        [&](auto output) {
                                            return PropertyRuleFilter(removalRule, matcher, row,
                                                                      output);
                                        }),
                              expected)
                        << kRuleNames[rule] << " '" << text << "' row " << row << " block "
                        << reading.blockSize << " on " << testing::PrintToString(input);
                }
            }
        }
    }
}

TEST(VCardFilters, PropertyRemovalMatchesTheReference) {
    const std::vector<std::string> lists[] = {{"PHOTO"}, {"email"},       {"NOTE", "TEL"}, {"X-*"},
                                              {"*"},     {"item1.EMAIL"}, {"AGENT", "FN"}};
    for (const std::string& input : allInputs()) {
        for (const auto& list : lists) {
            std::string joined;
            for (const std::string& name : list) {
                joined += name + ",";
            }
            // Problems from parsing are collected and not checked here; each name list ends in a
            // comma.
            std::optional<PropertyNames::Problem> problem;
            const PropertyNames names = PropertyNames::parse(joined, problem);
            // The reference gets the raw list and not the parsed names, so parsing is checked as
            // well.
            const auto expected = reference::removeVCardProperties(input, list);
            for (const Reading reading : kReadings) {
                ASSERT_EQ(viaEngine(input, reading,
                                    [&](auto output) { return PropertyRemover(names, output); }),
                          expected)
                    << joined << " block " << reading.blockSize << " on "
                    << testing::PrintToString(input);
            }
        }
    }
}

TEST(VCardFilters, ContactRemovalMatchesTheReference) {
    for (const std::string& input : allInputs()) {
        for (const char* text : kTexts) {
            const TextMatcher matcher(text, TextEncoding::Utf8);
            // Both senses of the condition, containing and not containing, are compared with the
            // reference.
            for (const bool containing : {true, false}) {
                const auto expected =
                    reference::removeVCardContacts(input, containing, text, TextEncoding::Utf8);
                for (const Reading reading : kReadings) {
                    ASSERT_EQ(viaEngine(input, reading,
                                        [&](auto output) {
                                            return ContactFilter(matcher, containing, output);
                                        }),
                              expected)
                        << (containing ? "containing '" : "not containing '") << text << "' block "
                        << reading.blockSize << " on " << testing::PrintToString(input);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
