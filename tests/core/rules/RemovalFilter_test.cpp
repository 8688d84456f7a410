/*
 * Checks RemovalFilter, the block line engine, against the plain reference line rules.
 * viaReference computes the expected text and line counts from reference::applyRule. viaFilter
 * runs the engine through test::runBlockFilter with a chosen block size and read step, and the two
 * Filtered values are compared whole. The inputs mix LF, CR LF, lone CR and CR CR LF breaks, bytes
 * that are not UTF-8, NULs and missing final breaks. Further tests cover counts on very large
 * inputs, failures passed on from reading or writing, and yields per block.
 */
#include "core/rules/RemovalFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/FilterRuns.h"
#include "core/ReferenceRules.h"
#include "core/match/TextMatcher.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using test::StringSink;
using test::StringSource;

// What filtering one input gives: the result (none when no line is left) and the line counts.
struct Filtered {
    std::optional<std::string> text;
    std::uint64_t linesRead = 0;
    std::uint64_t linesWritten = 0;
    // The defaulted equality compares all three fields, so a mismatch in either count fails just
    // as a wrong text does.
    friend bool operator==(const Filtered&, const Filtered&) = default;
};

// GoogleTest finds PrintTo through argument-dependent lookup and uses it to show failing values.
void PrintTo(const Filtered& filtered, std::ostream* out) {
    *out << testing::PrintToString(filtered.text) << ", " << filtered.linesRead << " lines read, "
         << filtered.linesWritten << " written";
}

// The block filter against the plain reference, on inputs whose lines, breaks and matches fall
// across block boundaries of every small size.
Filtered viaReference(const std::string& input, RemovalRule rule, const std::string& text,
                      std::int64_t row) {
    Filtered filtered{reference::applyRule(rule, input, text, TextEncoding::Utf8, row),
                      reference::splitLines(input).size(), 0};
    if (filtered.text) {
        // Counting line feeds gives the written lines, since each written line ends with a break.
        filtered.linesWritten = static_cast<std::uint64_t>(
            std::count(filtered.text->begin(), filtered.text->end(), '\n'));
    }
    return filtered;
}

Filtered viaFilter(const std::string& input, RemovalRule rule, const std::string& text,
                   std::int64_t row, std::size_t blockSize, std::size_t readStep) {
    const TextMatcher matcher(text, TextEncoding::Utf8);
    const test::FilterRun run =
        test::runBlockFilter(rule, matcher, row, input, blockSize, readStep);
    // A result sink is opened exactly once when anything is written, and not at all when nothing
    // is.
    EXPECT_EQ(run.sinksOpened, run.linesWritten > 0 ? 1 : 0);
    return {run.output, run.linesRead, run.linesWritten};
}

const std::string kInputs[] = {
    "",
    "\r\n",
    "\n\n\r\n",
    "no break at the end",
    "ends with a lone CR\r",
    "lone\rCR inside\r\r\nand CR CR\r\r\r\nLF\n\r",
    "BEGIN:VCARD\r\nEMAIL:a@b\r\nFN:Email Émile\r\n\r\nNOTE:emailEMAIL\r\nEND:VCARD\r\n",
    "mixed\nbreaks\r\nemail\n\nEMAIL\r\r\nlast email",
    "ИРИНА ирина\r\nиРиНа\r\n\xD0\r\n\xFF email \xC3\xA9\r\n",
    std::string("nul\0email\0\r\n\0\r\n", 15),
    "aaa\r\naa\r\na\r\n\r\naaaa",
    " line one\n\n  \n\r\n\r\n x",
};

TEST(RemovalFilter, MatchesTheReferenceAtEveryBlockBoundary) {
    // The rows include 0, negative values, values beyond any input's line count and both int64
    // extremes, and the texts include CR and CR CR. The engine must agree with the reference
    // wherever the row falls and however breaks touch the text.
    const std::pair<std::string, std::int64_t> conditions[] = {
        {"email", 1}, {"a", 2},    {"aa", 3},         {"ирина", 0},       {"\xFF", 4},
        {" ", -1},    {"\xC3", 9}, {"\r", INT64_MAX}, {"a\r", INT64_MIN}, {"R\r\r", 5}};
    for (const auto& input : kInputs) {
        for (std::size_t rule = 0; rule < kLineRuleCount; ++rule) {
            for (const auto& [text, row] : conditions) {
                const auto removalRule = static_cast<RemovalRule>(rule);
                const auto expected = viaReference(input, removalRule, text, row);
                // Block sizes 1, 2 and 3 put block ends inside every break, including between the
                // CR and LF of CR LF, while 4096 takes most inputs in one block.
                for (const std::size_t blockSize : {1u, 2u, 3u, 5u, 8u, 64u, 4096u}) {
                    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
                        // ASSERT stops at the first mismatch, so one failure does not repeat
                        // across thousands of combinations.
                        ASSERT_EQ(viaFilter(input, removalRule, text, row, blockSize, step),
                                  expected)
                            << kRuleNames[rule] << " '" << text << "' row " << row << " block "
                            << blockSize << " step " << step << " on "
                            << testing::PrintToString(input);
                    }
                }
            }
        }
    }
}

// Long runs of line feeds fill the vector counters to their limit and past it.
TEST(RemovalFilter, CountsTheLinesOfLargeInputs) {
    // 70000 lines, of which 23334 ("zzz\n", for i = 0, 3, ..., 69999) use LF and 46666 use CR LF.
    std::string pairs;
    for (int i = 0; i < 70000; ++i) {
        pairs += i % 3 == 0 ? "zzz\n" : "a\r\n";
    }
    // The three inputs are 100000 empty lines, the mixed pairs, and the pairs followed by a
    // 70001st line with no break.
    const std::string inputs[] = {std::string(100000, '\n'), pairs, pairs + "last"};
    for (const std::string& input : inputs) {
        for (const auto rule : {RemovalRule::RemoveLinesContaining, RemovalRule::KeepOnlyText}) {
            const Filtered expected = viaReference(input, rule, "zzz", 0);
            for (const std::size_t blockSize : {LineReader::kDefaultBlockSize, std::size_t{4096}}) {
                // Only the default block size and 4096 are used here, because smaller blocks would
                // make these inputs slow to run.
                const Filtered filtered = viaFilter(input, rule, "zzz", 0, blockSize, SIZE_MAX);
                // Whole texts this long are compared without printing them.
                EXPECT_TRUE(filtered.text == expected.text) << input.size() << " bytes";
                EXPECT_EQ(filtered.linesRead, expected.linesRead) << input.size() << " bytes";
                EXPECT_EQ(filtered.linesWritten, expected.linesWritten) << input.size() << " bytes";
            }
        }
    }
}

TEST(RemovalFilter, AFailingReadOrWriteReachesTheCaller) {
    const TextMatcher matcher("x", TextEncoding::Utf8);
    const RemovalFilter filter(RemovalRule::RemoveLinesContaining, matcher, 0);
    StringSink sink;
    // The writer receives the sink through a function rather than the sink itself.
    ResultWriter writer([&]() -> ByteSink& { return sink; }, "in");
    // The source is set up to fail partway through the 101-byte input. The failure must leave run
    // as a FileError rather than end the filter quietly.
    StringSource failingSource(std::string(100, 'a') + "\n", 10, 50);
    EXPECT_THROW(filter.run(failingSource, "in", writer, {}, 16), FileError);
    // The sink is set up to fail while the kept line is being written, which must also reach the
    // caller as a FileError.
    StringSink failingSink(40);
    ResultWriter failingWriter([&]() -> ByteSink& { return failingSink; }, "in");
    StringSource source(std::string(100, 'a') + "\n");
    EXPECT_THROW(filter.run(source, "in", failingWriter, {}, 16), FileError);
}

TEST(RemovalFilter, YieldsBetweenBlocks) {
    const TextMatcher matcher("x", TextEncoding::Utf8);
    // 2002 bytes in blocks of 100 is 21 blocks. Per line the engine would yield twice and per byte
    // about 2002 times, which is why the bounds 2 and 40 hold only for yields made by block.
    const int yields =
        test::runBlockFilter(RemovalRule::RemoveLinesContaining, matcher, 0,
                             std::string(1000, 'a') + "\n" + std::string(1000, 'b') + "\n", 100)
            .yields;
    EXPECT_GE(yields, 2);
    EXPECT_LE(yields, 40);  // by block, not by line or byte
}

}  // namespace
}  // namespace tarnwick
