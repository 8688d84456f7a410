/*
 * Checks how removal rules are picked from display texts and names, how the two in-line rewrites
 * treat repeated and case-folded matches, and what each line rule keeps, drops or rewrites.
 * filterLines is the bridge for the table cases: it joins the lines with CR LF, runs
 * test::runBlockFilter with one TextMatcher, and cuts the written bytes back into lines so a case
 * can state its result as a plain list. The last test runs every line rule over long LF-ended
 * lines in small blocks and checks that each run yields more than once.
 */
#include "core/job/RemovalRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/FilterRuns.h"
#include "core/rules/LineRules.h"

namespace tarnwick {
namespace {

using R = RemovalRule;
using Lines = std::vector<std::string>;

// Runs the block filter over the lines, each ended with CR LF, and splits what it writes back
// into lines; a run that writes nothing gives no lines.
Lines filterLines(RemovalRule rule, const Lines& lines, const std::string& text, std::int64_t row) {
    // Each line, the last one included, gets its own CR LF, so an empty list gives empty input and
    // {""} gives exactly "\r\n".
    std::string input;
    for (const std::string& line : lines) {
        input += line + "\r\n";
    }
    const TextMatcher matcher(text, TextEncoding::Utf8);
    const std::string result =
        test::runBlockFilter(rule, matcher, row, input).output.value_or(std::string());
    Lines output;
    std::string_view written = result;
    // Each pass takes the bytes up to the next CR LF as one line and drops them with the two break
    // bytes; "a\r\n\r\n" gives "a" and then "".
    for (std::size_t end = written.find("\r\n"); end != std::string_view::npos;
         end = written.find("\r\n")) {
        output.emplace_back(written.substr(0, end));
        written.remove_prefix(end + 2);
    }
    // Bytes left after the last CR LF form a line the filter did not end; the case is marked
    // failed, but the lines cut so far are still returned.
    EXPECT_EQ(written, "") << "an output line without CR LF";
    return output;
}

// The loop requires the display texts to follow the enum order, since text i must give
// static_cast<R>(i). An empty or unknown display text falls back to RemoveLinesContaining, while
// ruleFromName takes either a name or an index written in digits and gives an empty result for
// anything else, such as "9" or a display text.
TEST(RemovalRule, DisplayTextsChooseRulesExactly) {
    for (std::size_t i = 0; i < kRuleDisplayTexts.size(); ++i) {
        EXPECT_EQ(ruleFromDisplayText(kRuleDisplayTexts[i]), static_cast<R>(i));
    }
    EXPECT_EQ(ruleFromDisplayText(""), R::RemoveLinesContaining);
    EXPECT_EQ(ruleFromDisplayText("remove blank lines in all files"), R::RemoveLinesContaining);
    EXPECT_EQ(ruleFromName("keep-only-text"), R::KeepOnlyText);
    EXPECT_EQ(ruleFromName("5"), R::RemoveBlankLines);
    EXPECT_EQ(ruleFromName("remove-properties"), R::RemoveProperties);
    EXPECT_EQ(ruleFromName("8"), R::RemoveContactsNotContaining);
    EXPECT_FALSE(ruleFromName("9"));
    EXPECT_FALSE(ruleFromName("Remove those characters"));
}

// Matches are deleted in one pass, and the result is never searched again: in "aabb" only the
// middle "ab" goes, leaving "ab", and "aaa" loses its first "aa", leaving "a". Letter case is
// ignored, so "Ab" in "xAbyab" is removed as well.
TEST(RemovalRule, DeletingOccurrencesIsOneLeftToRightPass) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"ab", "xAbyab", "xy"},  {"ab", "aabb", "ab"}, {"aa", "aaa", "a"},
        {"TEL", "tel;tel", ";"}, {" ", "   ", ""},     {"x", "", ""},
    };
    for (const auto& [text, line, expected] : cases) {
        EXPECT_EQ(RemoveOccurrences(line, TextMatcher(text, TextEncoding::Utf8)), expected)
            << text << " in " << line;
    }
}

// Only non-overlapping matches are kept, joined in the case they have in the line: "aaa" gives
// "aa", "xxABy-ab" gives "ABab", and a line with no match, such as "ba", becomes empty.
TEST(RemovalRule, KeepingOccurrencesJoinsThemInTheLinesOwnCase) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"#", "a#b#c", "##"},         {"ab", "xxABy-ab", "ABab"}, {"aa", "aaa", "aa"},
        {"TEL", "tel;tel", "teltel"}, {"ab", "ba", ""},           {"ж", "ЖжЖ", "ЖжЖ"},
    };
    for (const auto& [text, line, expected] : cases) {
        EXPECT_EQ(RemoveCharactersExcept(line, TextMatcher(text, TextEncoding::Utf8)), expected)
            << text << " in " << line;
    }
}

// One table case; row is the 1-based line that RemoveLineNumber drops, and the other rules' cases
// leave it at 0.
struct RuleCase {
    const char* name;
    RemovalRule rule;
    std::string text;
    std::int64_t row;
    Lines input;
    Lines expected;
};

// The blank-line cases show the split between rules. Rules that test for presence or delete text
// keep a blank line, as do line numbers that miss it. Rules that need the text, or that drop
// blanks, remove it. A row of 0, of -1 or past the last line drops nothing.
const RuleCase kRuleCases[] = {
    {"containing drops matches, keeps blanks",
     R::RemoveLinesContaining,
     "tel",
     0,
     {"TEL;CELL:1", "", "Hotel", "N:x"},
     {"", "N:x"}},
    {"not containing drops blanks too",
     R::RemoveLinesNotContaining,
     "tel",
     0,
     {"TEL;CELL:1", "", "Hotel", "N:x"},
     {"TEL;CELL:1", "Hotel"}},
    {"remove text keeps emptied and blank lines",
     R::RemoveText,
     " ",
     0,
     {"   ", "", "a b"},
     {"", "", "ab"}},
    {"keep only drops lines without the text",
     R::KeepOnlyText,
     "ab",
     0,
     {"ba", "", "xABxab"},
     {"ABab"}},
    {"line number drops one line", R::RemoveLineNumber, "", 2, {"a", "", "c"}, {"a", "c"}},
    {"line number past the end keeps all",
     R::RemoveLineNumber,
     "",
     4,
     {"a", "", "c"},
     {"a", "", "c"}},
    {"line number zero keeps all", R::RemoveLineNumber, "", 0, {"a"}, {"a"}},
    {"line number negative keeps all", R::RemoveLineNumber, "", -1, {"a"}, {"a"}},
    {"blank lines dropped, spaces are not blank",
     R::RemoveBlankLines,
     "",
     0,
     {"", "   ", "", "x"},
     {"   ", "x"}},
    {"one blank line under containing", R::RemoveLinesContaining, "x", 0, {""}, {""}},
    {"one blank line under remove text", R::RemoveText, "x", 0, {""}, {""}},
    {"one blank line under line number 2", R::RemoveLineNumber, "", 2, {""}, {""}},
    {"one blank line under line number 1", R::RemoveLineNumber, "", 1, {""}, {}},
    {"one blank line under not containing", R::RemoveLinesNotContaining, "x", 0, {""}, {}},
    {"one blank line under keep only", R::KeepOnlyText, "x", 0, {""}, {}},
    {"one blank line under blank lines", R::RemoveBlankLines, "x", 0, {""}, {}},
};

// Each case goes through filterLines, so the expected lists hold line contents only, without their
// CR LF.
TEST(RemovalRule, EachRuleKeepsDropsOrRewritesLines) {
    for (const auto& c : kRuleCases) {
        EXPECT_EQ(filterLines(c.rule, c.input, c.text, c.row), c.expected) << c.name;
    }
}

// Block size 100 cuts each 1000-byte line into many blocks, and every rule below kLineRuleCount,
// taken in enum order, must yield at least twice. The text "a" and row 1 give each rule something
// to match or drop.
TEST(RemovalRule, EveryLineRuleYieldsBetweenBlocks) {
    // These lines end with LF alone, not CR LF.
    const std::string input = std::string(1000, 'a') + "\n" + std::string(1000, 'b') + "\n";
    const TextMatcher matcher("a", TextEncoding::Utf8);
    for (std::size_t i = 0; i < kLineRuleCount; ++i) {
        EXPECT_GE(test::runBlockFilter(static_cast<R>(i), matcher, 1, input, 100).yields, 2)
            << kRuleNames[i];
    }
}

}  // namespace
}  // namespace tarnwick
