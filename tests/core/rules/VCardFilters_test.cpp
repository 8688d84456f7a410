// The streaming reader and the vCard filters against the plain reference (VCardReference.h), on
// the samples and on generated files, at many block sizes and read steps.

#include <gtest/gtest.h>

#include <random>

#include "core/FilterRuns.h"
#include "core/VCardReference.h"
#include "core/VCardSamples.h"
#include "core/match/TextMatcher.h"
#include "core/rules/ContactFilter.h"
#include "core/rules/PropertyRemover.h"
#include "core/rules/PropertyRuleFilter.h"
#include "core/vcard/UnfoldedText.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// One way of reading the input: the reader's block size and the step passed to the string source.
struct Reading {
    std::size_t blockSize;
    std::size_t step;
};

// Block sizes 1 to 3 put block ends inside nearly every line, fold and break, while 4096 reads
// most inputs in one block. SIZE_MAX and the small steps vary how the source hands over bytes.
const Reading kReadings[] = {{1, 1}, {2, SIZE_MAX}, {3, 2}, {16, 1}, {4096, SIZE_MAX}};

// `foldWindow`: the reader leaves items in place (VCardReader::leaveFoldsInPlace).
template <typename MakeFilter>
std::optional<std::string> viaEngine(
    const std::string& input, Reading reading, MakeFilter makeFilter,
    std::optional<VCardReader::FoldWindows> foldWindow = std::nullopt) {
    test::StringSource source(input, reading.step);
    VCardReader reader(source, "test", reading.blockSize);
    test::CollectedDecisions decisions;
    // The decisions are recorded in `decisions`; ItemDecisions also needs the reader the items
    // came from.
    ItemDecisions out(decisions, reader);
    auto filter = makeFilter(out);
    // The fold window is set after the filter is built and before the first item is read.
    if (foldWindow) {
        reader.leaveFoldsInPlace(*foldWindow);
    }
    std::string raw;  // every item's bytes, which the decisions must hand over once, in order
    VCardReader::Item item;
    while (reader.next(item)) {
        raw += item.raw;
        filter.take(item);
    }
    // finish is called only when the filter type has one, which the requires-expression checks at
    // compile time.
    if constexpr (requires { filter.finish(); }) {
        filter.finish();
    }
    // Each byte read must pass through the decisions exactly once and in order, whether it is kept
    // or dropped.
    EXPECT_EQ(decisions.input, raw);
    EXPECT_EQ(decisions.emptyPieces, 0u);
    // An empty output becomes nullopt to match the reference, which gives no result when nothing
    // is kept.
    if (decisions.output.empty()) {
        return std::nullopt;
    }
    return decisions.output;
}

// Files assembled from lines that exercise every way of continuing a property.
std::vector<std::string> generatedInputs() {
    // The pieces cover quoted-printable lines ending in "=", fold lines starting with a space or a
    // tab, base64 lines, AGENT starts, grouped names whose group differs only in case, multi-byte
    // UTF-8, and long NOTE lines with "tel" or runs of "=" near the end.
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
    // The three break styles are LF, CR LF and CR CR LF.
    const std::string_view breaks[] = {"\n", "\r\n", "\r\r\n"};
    // The fixed seed makes the same 250 inputs each run, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::vector<std::string> inputs;
    for (int n = 0; n < 250; ++n) {
        // The possible starts are nothing, a 2.1 card start with LF, a card start with CR LF, or a
        // UTF-8 byte-order mark.
        const std::string_view starts[] = {"", "BEGIN:VCARD\nVERSION:2.1\n", "BEGIN:VCARD\r\n",
                                           "\xEF\xBB\xBF"};
        std::string input(starts[random() % std::size(starts)]);
        const int lines = 1 + static_cast<int>(random() % 14);
        for (int line = 0; line < lines; ++line) {
            input += pieces[random() % std::size(pieces)];
            // The last line is left without a break about one time in four, since a break is added
            // only when random() % 4 is not 0.
            if (line + 1 < lines || random() % 4 != 0) {
                input += breaks[random() % std::size(breaks)];
            }
        }
        inputs.push_back(input);
    }
    return inputs;
}

// Cards with CR LF breaks throughout, which the reader can leave in place, whose folds split
// "email" and "tel" at every position, with pieces shorter than those texts first, last and
// between folds, and a fold kept whole in a 2.1 card.
std::vector<std::string> foldedInputs() {
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    for (const std::string_view text : {"email", "tel"}) {
        for (std::size_t split = 1; split < text.size(); ++split) {
            // There is one NOTE for each split point: "email" is split after 1 to 4 letters and
            // "tel" after 1 or 2. For example, split 2 of "email" gives "NOTE:abcdefghem", a fold
            // " ail" followed by "ijklmnop", and a further fold " qrstuvwx".
            card += "NOTE:abcdefgh";
            card += text.substr(0, split);
            // Even splits fold with a space and odd splits with a tab.
            card += split % 2 == 0 ? "\r\n " : "\r\n\t";
            card += text.substr(split);
            card += "ijklmnop\r\n qrstuvwx\r\n";
        }
    }
    // The remaining lines fold "email" inside a photo, split "tel" across "t" and "el", hide
    // "EMAIL" between two 40-byte runs, and give X-SPACE a fold followed by a second space.
    card +=
        "PHOTO;ENCODING=b:QUJDRA\r\n EFGH\r\n em\r\n ail\r\n x\r\n"
        "N:t\r\n el\r\n"
        "X-LONG:" +
        std::string(40, 'q') + "\r\n " + std::string(40, 'r') + "EMAIL\r\n " +
        std::string(40, 's') +
        "\r\n"
        "X-SPACE:emai\r\n  l\r\n"
        // Runs of folded lines of one length, as in photos: a text cut by a fold inside the run,
        // two short lines as long as one, a bare LF and a CR CR LF where a line of that length
        // would end.
        "PHOTO;ENCODING=b:AAAAAAAA\r\n BBBBBBBB\r\n\tCCCCCCem\r\n ailDDDDD\r\n EEEEEEEE\r\n"
        " FFFFFFFF\r\n GGGGGGGG\r\n"
        "X-RUN:HHHHHHHH\r\n IIIIIIII\r\n JJJJJJJJ\r\n xem\r\n ai\r\n lKKKKKKK\r\n LLLLLLLL\r\n"
        "X-RUN:MMMMMMMM\r\n NNNNNNNN\r\n OOOOOOOOO\n PPPPPPPP\r\n QQQQQQQ\r\r\n RRRRRRRR\r\n"
        "X-RUN:SSSSSSSS\r\n TTTTTTTT\r\n UUUUUUUU\r\n VVVVVVV\r\r\n WWWWWWWW\r\n XXXXXXXX\r\n"
        "END:VCARD\r\n"
        "EMAIL outside a card\r\n";
    // In this 2.1 card, "ema" and "il" sit on either side of a fold.
    const std::string version21 = "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE:ema\r\n il\r\nEND:VCARD\r\n";
    // The 2.1 card is placed after, between and before the 3.0 cards.
    return {card, card + version21 + card, version21 + card};
}

// Block sizes that put block ends at many places in foldedInputs.
std::vector<Reading> foldedReadings() {
    std::vector<Reading> readings;
    // This gives 54 block sizes, from 24 to 395 in steps of 7. Sizes divisible by 3 read with step
    // SIZE_MAX and the rest with step 11.
    for (std::size_t blockSize = 24; blockSize < 400; blockSize += 7) {
        readings.push_back({blockSize, blockSize % 3 == 0 ? SIZE_MAX : 11});
    }
    return readings;
}

// The inputs are the samples, an empty input, two fuzzer-found inputs, and the 250 generated
// files.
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

// The texts include CR and "l\r", which can only match where a line end is searched, as well as a
// single space, "=0D" and the multi-byte "é".
const char* const kTexts[] = {"tel", "=0D", "é", "vcard", "q=", " ", "QUJD", "\r", "l\r"};

TEST(VCardFilters, LineRulesMatchTheReference) {
    for (const std::string& input : allInputs()) {
        for (std::size_t rule = 0; rule < kLineRuleCount; ++rule) {
            const auto removalRule = static_cast<RemovalRule>(rule);
            for (const char* text : kTexts) {
                // The row varies from 0 to 6 with the input's size, so different inputs are tried
                // at different rows.
                const std::int64_t row = static_cast<std::int64_t>(input.size() % 7);
                const auto expected =
                    reference::applyVCardRule(removalRule, input, text, TextEncoding::Utf8, row);
                const TextMatcher matcher(text, TextEncoding::Utf8);
                // The rules that only search may also leave folds in place.
                std::vector<std::optional<VCardReader::FoldWindows>> foldWindows{std::nullopt};
                if (removalRule == RemovalRule::RemoveLinesContaining ||
                    removalRule == RemovalRule::RemoveLinesNotContaining) {
                    // The fold windows come from the same matcher the filter searches with.
                    foldWindows.push_back(foldWindowsFor(matcher));
                }
                for (const Reading reading : kReadings) {
                    for (const auto& windows : foldWindows) {
                        ASSERT_EQ(viaEngine(
                                      input, reading,
                                      [&](auto& output) {
                                          return PropertyRuleFilter(removalRule, matcher, row,
                                                                    output);
                                      },
                                      windows),
                                  expected)
                            << kRuleNames[rule] << " '" << text << "' row " << row << " block "
                            << reading.blockSize << (windows ? " in place" : "") << " on "
                            << testing::PrintToString(input);
                    }
                }
            }
        }
    }
}

TEST(VCardFilters, PropertyRemovalMatchesTheReference) {
    // The lists cover one name, a lower-case name, two names, a prefix wildcard, "*", a grouped
    // name, and AGENT together with FN.
    const std::vector<std::string> lists[] = {{"PHOTO"}, {"email"},       {"NOTE", "TEL"}, {"X-*"},
                                              {"*"},     {"item1.EMAIL"}, {"AGENT", "FN"}};
    for (const std::string& input : allInputs()) {
        for (const auto& list : lists) {
            std::string joined;
            for (const std::string& name : list) {
                // Each name is followed by a comma, including a trailing one, and the parse
                // problem is not checked here.
                joined += name + ",";
            }
            std::optional<PropertyNames::Problem> problem;
            const PropertyNames names = PropertyNames::parse(joined, problem);
            // The reference takes the names as a list, not joined.
            const auto expected = reference::removeVCardProperties(input, list);
            for (const Reading reading : kReadings) {
                ASSERT_EQ(viaEngine(input, reading,
                                    [&](auto& output) { return PropertyRemover(names, output); }),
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
            // Both contact rules are tried, each read with and without folds left in place.
            for (const bool containing : {true, false}) {
                const auto expected =
                    reference::removeVCardContacts(input, containing, text, TextEncoding::Utf8);
                for (const Reading reading : kReadings) {
                    for (const auto& foldWindow :
                         {std::optional<VCardReader::FoldWindows>(), foldWindowsFor(matcher)}) {
                        ASSERT_EQ(viaEngine(
                                      input, reading,
                                      [&](auto& output) {
                                          return ContactFilter(matcher, containing, output);
                                      },
                                      foldWindow),
                                  expected)
                            << (containing ? "containing '" : "not containing '") << text
                            << "' block " << reading.blockSize << (foldWindow ? " in place" : "")
                            << " on " << testing::PrintToString(input);
                    }
                }
            }
        }
    }
}

TEST(VCardFilters, SearchesInPlaceAsTheReferenceWhereverFoldsAndBlocksFall) {
    // The texts include ones that match across folds, ones containing a tab, a space or a CR, and
    // short pieces such as "e" and "il" that occur on many lines.
    const char* const texts[] = {"email",  "tel", "e", "il", "ILIJ",
                                 "hemail", "l\r", " ", "qr", "mai\tl"};
    for (const std::string& input : foldedInputs()) {
        for (const char* text : texts) {
            const TextMatcher matcher(text, TextEncoding::Utf8);
            for (const RemovalRule rule :
                 {RemovalRule::RemoveLinesContaining, RemovalRule::RemoveLinesNotContaining}) {
                const auto expected =
                    reference::applyVCardRule(rule, input, text, TextEncoding::Utf8, 0);
                // foldedReadings puts block ends at many places between and inside the folds of
                // these cards.
                for (const Reading reading : foldedReadings()) {
                    ASSERT_EQ(viaEngine(
                                  input, reading,
                                  [&](auto& output) {
                                      return PropertyRuleFilter(rule, matcher, 0, output);
                                  },
                                  foldWindowsFor(matcher)),
                              expected)
                        << kRuleNames[static_cast<int>(rule)] << " '" << text << "' block "
                        << reading.blockSize << " step " << reading.step << " on "
                        << testing::PrintToString(input);
                }
            }
            // Only the "containing" contact rule is tried here, with the same matcher and fold
            // windows.
            const auto expected =
                reference::removeVCardContacts(input, true, text, TextEncoding::Utf8);
            for (const Reading reading : foldedReadings()) {
                ASSERT_EQ(viaEngine(
                              input, reading,
                              [&](auto& output) { return ContactFilter(matcher, true, output); },
                              foldWindowsFor(matcher)),
                          expected)
                    << "contacts containing '" << text << "' block " << reading.blockSize;
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
