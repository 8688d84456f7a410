/*
 * Checks that RemovalFilter, which streams an input block by block, gives the same result as
 * ApplyRemovalRule run over the whole list of lines, and that it passes failures and yields
 * through to its caller. viaLineList builds the expected text by reading every line with
 * LineReader, applying the rule and joining the kept lines. viaFilter runs the filter over a
 * StringSource into a StringSink at a chosen block size and read step. Both return nullopt when
 * nothing is kept, so "no output" compares equal on both paths.
 */
#include "core/RemovalFilter.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/TextMatcher.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using test::StringSink;
using test::StringSource;

// The block filter against the line-list rules, on inputs whose lines, breaks and matches fall
// across block boundaries of every small size.
std::optional<std::string> viaLineList(const std::string& input, RemovalRule rule,
                                       const std::string& text, std::int64_t row) {
    StringSource source(input);
    LineReader reader(source, "input");
    Lines lines;
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
    }
    const Lines kept = ApplyRemovalRule(rule, lines, text, row);
    // An empty kept list stands for no output at all, which viaFilter reports as a run whose sink
    // was never opened.
    if (kept.empty()) {
        return std::nullopt;
    }
    std::string joined;
    for (const auto& keptLine : kept) {
        // Every kept line gets CR LF, the last one too, so the expected text ends in a break even
        // when the input did not.
        joined += keptLine + "\r\n";
    }
    return joined;
}

std::optional<std::string> viaFilter(const std::string& input, RemovalRule rule,
                                     const std::string& text, std::int64_t row,
                                     std::size_t blockSize, std::size_t readStep) {
    const TextMatcher matcher(text, TextEncoding::Utf8);
    // The read step given to the source moves where reads end independently of where blocks end,
    // so a CR LF pair or a match can be split by either.
    StringSource source(input, readStep);
    StringSink sink;
    int opened = 0;
    const bool wrote = RemovalFilter(rule, matcher, row)
                           .run(
                               source, "input",
                               [&]() -> ByteSink& {
                                   ++opened;
                                   return sink;
                               },
                               {}, blockSize);
    // The sink may be opened only when the filter writes something, and then exactly once; a run
    // with no output must leave the factory uncalled.
    EXPECT_EQ(opened, wrote ? 1 : 0);
    if (!wrote) {
        return std::nullopt;
    }
    return sink.text();
}

// The inputs cover no input, bare breaks, a missing final break, lone CRs inside and at the end,
// CR CR LF, mixed LF and CR LF, mixed-case Cyrillic, bytes that are not valid UTF-8, embedded NUL
// bytes (the explicit length 17 keeps them) and blank or space-only lines.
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
    std::string("nul\0email\0\r\n\0\r\n", 17),
    "aaa\r\naa\r\na\r\n\r\naaaa",
    " line one\n\n  \n\r\n\r\n x",
};

TEST(RemovalFilter, MatchesTheLineListRulesAtEveryBlockBoundary) {
    // Rows include 0, -1 and both int64 extremes, and several texts end in a CR or hold only part
    // of a multi-byte character.
    const std::pair<std::string, std::int64_t> conditions[] = {
        {"email", 1}, {"a", 2},    {"aa", 3},         {"ирина", 0},       {"\xFF", 4},
        {" ", -1},    {"\xC3", 9}, {"\r", INT64_MAX}, {"a\r", INT64_MIN}, {"R\r\r", 5}};
    for (const auto& input : kInputs) {
        for (std::size_t rule = 0; rule < kLineRuleCount; ++rule) {
            for (const auto& [text, row] : conditions) {
                // Each index below kLineRuleCount is cast to a RemovalRule, and kRuleNames is
                // indexed the same way for the failure message.
                const auto removalRule = static_cast<RemovalRule>(rule);
                const auto expected = viaLineList(input, removalRule, text, row);
                // A block of 1 puts every line, break and match across a block boundary; 4096
                // holds each of these inputs in a single block.
                for (const std::size_t blockSize : {1u, 2u, 3u, 5u, 8u, 64u, 4096u}) {
                    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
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

TEST(RemovalFilter, AFailingReadOrWriteReachesTheCaller) {
    const TextMatcher matcher("x", TextEncoding::Utf8);
    const RemovalFilter filter(RemovalRule::RemoveLinesContaining, matcher, 0);
    StringSink sink;
    // A source built to fail while reading; the failure must come out of run as a FileError and
    // not be swallowed.
    StringSource failingSource(std::string(100, 'a') + "\n", 10, 50);
    EXPECT_THROW(filter.run(
                     failingSource, "in", [&]() -> ByteSink& { return sink; }, {}, 16),
                 FileError);
    // The same check for a sink that fails while writing.
    StringSink failingSink(40);
    StringSource source(std::string(100, 'a') + "\n");
    EXPECT_THROW(filter.run(
                     source, "in", [&]() -> ByteSink& { return failingSink; }, {}, 16),
                 FileError);
}

TEST(RemovalFilter, YieldsBetweenBlocks) {
    const TextMatcher matcher("x", TextEncoding::Utf8);
    StringSource source(std::string(1000, 'a') + "\n" + std::string(1000, 'b') + "\n");
    StringSink sink;
    int yields = 0;
    RemovalFilter(RemovalRule::RemoveLinesContaining, matcher, 0)
        .run(
            source, "in", [&]() -> ByteSink& { return sink; }, [&] { ++yields; }, 100);
    // The input is 2002 bytes, about 21 blocks of 100, so a yield per block lies between the
    // bounds while a yield per byte would far exceed them.
    EXPECT_GE(yields, 2);
    EXPECT_LE(yields, 40);  // by block, not by line or byte
}

}  // namespace
}  // namespace tarnwick
