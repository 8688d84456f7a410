/*
 * Checks FileFilter, which reads a whole file as vCard properties or leaves it to the plain line
 * engine, against hand-written results, the block line engine and the reference file rules.
 * runFilter builds both matchers and the property names from one text and runs the filter over a
 * string. It also checks that a result sink is opened once when any line is written and never
 * otherwise. The cases cover block sizes, yielding by block, physical line counts, UTF-16 in both
 * byte orders, and the refusal of unmarked UTF-16 and of UTF-32, each compared on its whole
 * output.
 */
#include "core/rules/FileFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/FilterRuns.h"
#include "core/ReferenceFiles.h"
#include "core/VCardSamples.h"
#include "core/match/TextMatcher.h"
#include "core/text/FileError.h"
#include "support/TestFiles.h"
#include "support/Utf16Bytes.h"

namespace tarnwick {
namespace {

using test::FilterRun;

// The filter gets two matchers for the same text. `matcher` holds the text re-encoded in the job's
// 8-bit encoding, and `utf8Matcher` keeps it as UTF-8, which
// MatchesUtf16TextAsUtf8WhateverTheJobsEncoding relies on. The file name "in.vcf" is the one that
// appears in refusal messages.
FilterRun runFilter(const std::string& input, RemovalRule rule, std::string_view text,
                    LineMode mode, std::size_t blockSize = LineReader::kDefaultBlockSize,
                    std::int64_t row = 0, TextEncoding eightBitEncoding = TextEncoding::Utf8) {
    // Every text these tests pass is expected to encode in the chosen 8-bit encoding, because the
    // result of encodeText is used directly.
    const TextMatcher matcher(*encodeText(text, eightBitEncoding), eightBitEncoding);
    const TextMatcher utf8Matcher(text, TextEncoding::Utf8);
    std::optional<PropertyNames::Problem> problem;
    // The parse problem is discarded, so search texts such as "corvin.marrowby", which are not
    // meant as name lists, can be passed for every rule.
    const PropertyNames names = PropertyNames::parse(text, problem);
    const FilterRun run = test::runOverString(
        FileFilter(rule, matcher, utf8Matcher, row, mode, names), input, blockSize, 5, "in.vcf");
    // OpensNoResultWhenNothingSurvives depends on this: when no line is kept, no sink is opened at
    // all.
    EXPECT_EQ(run.sinksOpened, run.linesWritten > 0 ? 1 : 0);
    return run;
}

// This is the Auto-mode result for kSplitByFold. The EMAIL property, whose value is split by a
// fold, is removed whole, while the FN line stays because it holds "Corvin Marrowby" with a space,
// not a dot.
const std::string kCorvinRemoved =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEND:VCARD\r\n\r\nBEGIN:VCARD\r\n"
    "VERSION:3.0\r\nFN:Sabeline Tobrook\r\nEMAIL:s.tobrook@example.com\r\nEND:VCARD\r\n";

TEST(FileFilter, ReadsAVCardAsPropertiesOnlyInAutoMode) {
    EXPECT_EQ(runFilter(samples::kSplitByFold, RemovalRule::RemoveLinesContaining,
                        "corvin.marrowby", LineMode::Auto)
                  .output,
              kCorvinRemoved);
    EXPECT_EQ(runFilter(samples::kSplitByFold, RemovalRule::RemoveLinesContaining,
                        "corvin.marrowby", LineMode::Physical)
                  .output,
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEMAIL:corvin.\r\n "
              "marrowby@example.com\r\nEND:VCARD\r\n\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Sabeline "
              "Tobrook\r\nEMAIL:s.tobrook@example.com\r\nEND:VCARD\r\n");
}

TEST(FileFilter, LeavesPlainTextToTheLineEngineInEitherMode) {
    // A byte-order mark and a vCard start placed after plain text, followed by a fold and a soft
    // break, must still leave the file to the line engine.
    const std::string plain = samples::kPlainText +
                              "\xEF\xBB\xBF"
                              "BEGIN:VCARD\r\n a=\r\nb\r\n";
    // Only the first kLineRuleCount rules are run here, since these are the ones the block line
    // engine handles.
    for (std::size_t rule = 0; rule < kLineRuleCount; ++rule) {
        const auto removalRule = static_cast<RemovalRule>(rule);
        const TextMatcher matcher("in", TextEncoding::Utf8);
        const std::optional<std::string> lineEngine =
            test::runBlockFilter(removalRule, matcher, 2, plain).output;
        for (const LineMode mode : {LineMode::Auto, LineMode::Physical}) {
            // Block size 64 and row 2 are used in both modes. Row 2 matches the row given to
            // runBlockFilter, so the two outputs are comparable.
            EXPECT_EQ(runFilter(plain, removalRule, "in", mode, 64, 2).output, lineEngine)
                << kRuleNames[rule];
        }
    }
}

TEST(FileFilter, GivesTheSameVCardResultAtEveryBlockSizeAndYieldsByBlock) {
    const std::string input = samples::kFoldedPhoto + samples::kAgent + samples::kBase64Block;
    const FilterRun whole = runFilter(input, RemovalRule::RemoveText, "a", LineMode::Auto);
    // Sizes 1 and 7 put block ends inside nearly every line and fold, and size 64 puts them
    // between; the output must not change with them.
    for (const std::size_t blockSize : {1u, 7u, 64u}) {
        const FilterRun pieces =
            runFilter(input, RemovalRule::RemoveText, "a", LineMode::Auto, blockSize);
        EXPECT_EQ(pieces.output, whole.output) << blockSize;
    }
    for (const std::size_t blockSize : {100u, 200u}) {
        const FilterRun pieces =
            runFilter(input, RemovalRule::RemoveText, "a", LineMode::Auto, blockSize);
        // The yield count must track the number of blocks. For example, a 1000-byte input at block
        // size 100 must give between 5 and 11 yields.
        EXPECT_GE(pieces.yields, static_cast<int>(input.size() / blockSize / 2)) << blockSize;
        EXPECT_LE(pieces.yields, static_cast<int>(input.size() / blockSize) + 1) << blockSize;
    }
}

TEST(FileFilter, CountsPhysicalLinesReadAndWritten) {
    const TextMatcher matcher("tel", TextEncoding::Utf8);
    const struct {
        LineMode mode;
        std::string input;
        std::uint64_t written;
    } cases[] = {
        {LineMode::Auto, samples::kFoldedPhoto, 6},  // the photo's three lines go with it
        {LineMode::Physical, samples::kFoldedPhoto, 8},
        {LineMode::Auto, test::utf16Bytes(samples::kFoldedPhoto, ByteOrder::BigEndian), 6},
    };
    for (const auto& c : cases) {
        const FilterRun run = test::runOverString(
            FileFilter(RemovalRule::RemoveLinesContaining, matcher, matcher, 0, c.mode), c.input);
        // Lines are counted physically in both modes, so folded lines count one each, even when
        // Auto mode treats them as one property.
        EXPECT_EQ(run.linesRead, 10u);
        EXPECT_EQ(run.linesWritten, c.written);
    }
}

// The searching rules take kept properties from the read block as they are: what is written must
// not change when the block moves on, wherever block ends fall.
TEST(FileFilter, SearchesVCardsAsTheReferenceWhereverBlocksEnd) {
    std::string input;
    for (int card = 0; card < 6; ++card) {
        // Each of the six cards has the same frame. Only the folded photo changes, growing by one
        // line and one letter per line with each card.
        input += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nPHOTO;ENCODING=b:";
        for (int line = 0; line < 4 + card; ++line) {
            // On the line whose index equals the card number, "EM" ends the line and "AIL" begins
            // the next one after the fold. Card 0, for example, starts its photo with 20 'A's then
            // "EM", a fold, then "AIL" before 21 'B's. The split "EMAIL" therefore lies at a
            // different fold in each card.
            input += std::string(20 + card, static_cast<char>('A' + line)) +
                     (line == card ? "EM" : "") + "\r\n " + (line == card ? "AIL" : "");
        }
        input += "QUJD\r\nEMAIL:corvin@example.org\r\nEND:VCARD\r\n";
    }
    // Every break here is CR LF, so counting line feeds gives the physical line count.
    const std::uint64_t inputLines = std::count(input.begin(), input.end(), '\n');
    for (const RemovalRule rule :
         {RemovalRule::RemoveLinesContaining, RemovalRule::RemoveLinesNotContaining,
          RemovalRule::RemoveContactsContaining, RemovalRule::RemoveContactsNotContaining}) {
        for (const char* text : {"email", "ail", "corvin"}) {
            const auto expected = reference::applyRuleToFile(rule, input, text, TextEncoding::Utf8,
                                                             0, LineMode::Auto);
            const std::string kept = expected.output.value_or("");
            // Block sizes from 20 to 697 in steps of 11 move block ends across every part of the
            // folded photos.
            for (std::size_t blockSize = 20; blockSize < 700; blockSize += 11) {
                const FilterRun run = runFilter(input, rule, text, LineMode::Auto, blockSize);
                EXPECT_EQ(run.output, expected.output) << kRuleNames[static_cast<int>(rule)] << " '"
                                                       << text << "' block " << blockSize;
                EXPECT_EQ(run.linesRead, inputLines);
                // An empty kept text, when the reference gives no result, gives zero written
                // lines.
                EXPECT_EQ(run.linesWritten, std::count(kept.begin(), kept.end(), '\n'));
            }
        }
    }
}

TEST(FileFilter, OpensNoResultWhenNothingSurvives) {
    const FilterRun run =
        runFilter(samples::kAgent, RemovalRule::RemoveLinesNotContaining, "nobody", LineMode::Auto);
    EXPECT_EQ(run.output, std::nullopt);
}

TEST(FileFilter, WritesUtf16BackInItsOwnByteOrder) {
    const std::string card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lioba Stenhouse\r\nPHOTO;ENCODING=b:QUJD\r\n"
        " REVG\r\nEND:VCARD\r\n";
    const std::string kept = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lioba Stenhouse\r\nEND:VCARD\r\n";
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        // Block size 9 is odd, so every other block ends inside a two-byte UTF-16 unit.
        EXPECT_EQ(runFilter(test::utf16Bytes(card, order), RemovalRule::RemoveLinesContaining,
                            "photo", LineMode::Auto, 9)
                      .output,
                  test::utf16Bytes(kept, order));
        // "A" removes the "a", which shows that matching ignores case. The emptied line and the LF
        // breaks come back as CR LF in the same byte order.
        EXPECT_EQ(runFilter(test::utf16Bytes("a\nb\n", order), RemovalRule::RemoveText, "A",
                            LineMode::Physical)
                      .output,
                  test::utf16Bytes("\r\nb\r\n", order));
    }
}

TEST(FileFilter, MatchesUtf16TextAsUtf8WhateverTheJobsEncoding) {
    // Ï is CF in Windows-1252 and in UTF-16, C3 8F in UTF-8.
    EXPECT_EQ(runFilter(test::utf16Bytes("FN:A\xCF\r\nTEL:1\r\n", ByteOrder::LittleEndian),
                        RemovalRule::RemoveLinesContaining, "\xC3\x8F", LineMode::Auto, 64, 0,
                        TextEncoding::Windows1252)
                  .output,
              test::utf16Bytes("TEL:1\r\n", ByteOrder::LittleEndian));
}

TEST(FileFilter, RefusesUtf16WithoutAMark) {
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        try {
            // The `false` argument leaves out the byte-order mark, and the filter must refuse the
            // input at the ReadSource step.
            runFilter(test::utf16Bytes(samples::kAgent, order, false),
                      RemovalRule::RemoveBlankLines, "", LineMode::Auto);
            ADD_FAILURE() << "not refused";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "cannot read in.vcf: looks like UTF-16 without a byte-order mark");
            EXPECT_EQ(error.step(), RemovalStep::ReadSource);
        }
    }
    // FF FE 00 00 is the UTF-32 little-endian byte-order mark. The length 8 is given explicitly
    // because the bytes contain NULs.
    EXPECT_THROW(runFilter(std::string("\xFF\xFE\0\0a\0\0\0", 8), RemovalRule::RemoveBlankLines, "",
                           LineMode::Auto),
                 FileError)
        << "UTF-32 stays refused";
}

// Every rule in both line modes on 8-bit, UTF-16 and refused files, against the plain reference.
TEST(FileFilter, MatchesTheFileReference) {
    std::vector<std::string> inputs;
    for (const std::string& text :
         {samples::kFoldedPhoto, samples::kQuotedPrintableNote + samples::kAgent,
          samples::kDoubleCarriageReturn, samples::kPlainText, std::string("plain\r\r\nan\r\r\n"),
          std::string("\n\r\nBEGIN:vcard\nNOTE:\xC3\xA9t\xC3\xA9\n A\nEND:VCARD")}) {
        inputs.push_back(text);
        for (const bool bigEndian : {false, true}) {
            // Each text is also tried as UTF-16 in both byte orders, with the matching mark
            // inserted in front.
            inputs.push_back(*reference::utf8ToUtf16(text, bigEndian));
            inputs.back().insert(0, bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        }
    }
    // The remaining inputs cover the UTF-32 mark, UTF-16 without a mark, an odd trailing byte
    // after UTF-16, and a low surrogate followed by a high surrogate at the end.
    inputs.push_back(std::string("\xFF\xFE\0\0B\0\0\0", 8));
    inputs.push_back(test::utf16Bytes("BEGIN:VCARD\r\n", ByteOrder::LittleEndian, false));
    inputs.push_back(test::utf16Bytes("odd", ByteOrder::BigEndian) + "x");
    inputs.push_back(test::utf16Bytes("\r\n", ByteOrder::BigEndian) +
                     std::string("\xDC\x00\xD8\x3D", 4));
    for (const std::string& input : inputs) {
        // Unlike the line-engine tests, this loop covers every rule in kRuleNames, including the
        // contact and property rules.
        for (std::size_t rule = 0; rule < kRuleNames.size(); ++rule) {
            const auto removalRule = static_cast<RemovalRule>(rule);
            for (const LineMode mode : {LineMode::Auto, LineMode::Physical}) {
                for (const char* text : {"a", "\xC3\x89T", "n"}) {
                    const auto expected = reference::applyRuleToFile(removalRule, input, text,
                                                                     TextEncoding::Utf8, 2, mode);
                    reference::FileOutcome actual;
                    // A thrown FileError counts as a refusal. FileOutcome compares both the
                    // refusal flag and the output, so the filter must refuse exactly the inputs
                    // the reference refuses.
                    try {
                        actual.output = runFilter(input, removalRule, text, mode, 16, 2).output;
                    } catch (const FileError&) {
                        actual.refused = true;
                    }
                    EXPECT_EQ(actual, expected)
                        << kRuleNames[rule] << " " << kLineModeNames[static_cast<int>(mode)] << " '"
                        << text << "' on " << testing::PrintToString(input);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
