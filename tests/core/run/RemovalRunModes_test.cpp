// How a run reads each file: vCard or physical lines by the job's line mode, UTF-16 by its mark,
// and the refusals of a file without a card or of a text its encoding cannot hold.

#include <gtest/gtest.h>

#include "core/VCardSamples.h"
#include "core/run/RemovalRun.h"
#include "support/TestFiles.h"
#include "support/Utf16Bytes.h"

namespace tarnwick {
namespace {

using test::readFile;
using test::writeFile;

// Results are written beside the inputs as NAME_removed, since the job keeps its default save
// mode.
class RemovalRunModesTest : public test::TempDirTest {
protected:
    // Records each failure as "reason | description" so whole messages can be compared.
    struct Failures : RemovalHooks {
        void failure(const RemovalFailure& failure) override {
            seen.push_back(failure.reason + " | " + failure.description);
        }
        std::vector<std::string> seen;
    };

    // One RemovalJob per call, with every file taken from m_dir; failures gather in m_failures
    // across all runs of a test.
    RemovalSummary run(RemovalRule rule, std::string text, LineMode lineMode,
                       std::vector<std::string> files, TextEncoding encoding = TextEncoding::Utf8) {
        RemovalJob job;
        for (const std::string& file : files) {
            job.sourcePaths.push_back(path(file));
        }
        job.rule = rule;
        job.conditionText = std::move(text);
        job.lineMode = lineMode;
        job.encoding = encoding;
        return RunRemoval(job, m_failures);
    }

    Failures m_failures;
};

TEST_F(RemovalRunModesTest, TheLineModeDecidesWhetherAFoldStaysWithItsProperty) {
    writeFile(m_dir / "odile.vcf", samples::kFoldedPhoto);
    // Starts with a space, so it is a continuation line inside the photo's base64.
    const std::string foldInPhoto = " FBQUFBQUFBQU";
    // In Auto mode the file is read as a vCard, so a match anywhere in the folded photo removes
    // the whole PHOTO property with its continuation lines.
    run(RemovalRule::RemoveLinesContaining, "TEL", LineMode::Auto, {"odile.vcf"});
    const std::string whole = readFile(m_dir / "odile_removed.vcf");
    EXPECT_EQ(whole.find("PHOTO"), std::string::npos);
    EXPECT_EQ(whole.find(foldInPhoto), std::string::npos) << "no continuation left behind";
    EXPECT_NE(whole.find("BDAY:1984-03-07\r\n"), std::string::npos);

    // Physical mode judges each line alone and writes over the earlier result.
    run(RemovalRule::RemoveLinesContaining, "TEL", LineMode::Physical, {"odile.vcf"});
    const std::string lines = readFile(m_dir / "odile_removed.vcf");
    EXPECT_NE(lines.find("PHOTO"), std::string::npos);
    EXPECT_NE(lines.find(foldInPhoto), std::string::npos);
    EXPECT_TRUE(m_failures.seen.empty());
}

TEST_F(RemovalRunModesTest, AUtf16FileIsWrittenBackInItsOwnEncoding) {
    // A big-endian UTF-16 file; the output must stay big-endian UTF-16, with its line breaks
    // written as CRLF.
    writeFile(m_dir / "ada.vcf",
              test::utf16Bytes(u"BEGIN:VCARD\nFN:Ada\nNOTE:x\nEND:VCARD\n", ByteOrder::BigEndian));
    const RemovalSummary summary =
        run(RemovalRule::RemoveProperties, "note", LineMode::Auto, {"ada.vcf"});
    EXPECT_EQ(summary.resultsWritten, 1u);
    EXPECT_EQ(readFile(m_dir / "ada_removed.vcf"),
              test::utf16Bytes(u"BEGIN:VCARD\r\nFN:Ada\r\nEND:VCARD\r\n", ByteOrder::BigEndian));
}

// UTF-16 files are matched as UTF-8, so a text that Windows-1252 cannot hold still serves them.
TEST_F(RemovalRunModesTest, ATextWithoutAnEightBitFormFailsOnlyTheEightBitFiles) {
    // The lowercase text still removes the FN line, so case is ignored for Cyrillic letters as
    // well.
    writeFile(m_dir / "zhanna.vcf", test::utf16Bytes(u"BEGIN:VCARD\nFN:Жанна\nNOTE:Ж\nEND:VCARD\n",
                                                     ByteOrder::BigEndian));
    writeFile(m_dir / "notes.txt", "FN:\xC6lfwine\r\n");
    const RemovalSummary summary = run(RemovalRule::RemoveLinesContaining, "жанна", LineMode::Auto,
                                       {"zhanna.vcf", "notes.txt"}, TextEncoding::Windows1252);
    // Only the UTF-16 file gets a result; the eight-bit file fails and nothing is written for it.
    EXPECT_EQ(summary.resultsWritten, 1u);
    EXPECT_EQ(readFile(m_dir / "zhanna_removed.vcf"),
              test::utf16Bytes(u"BEGIN:VCARD\r\nNOTE:Ж\r\nEND:VCARD\r\n", ByteOrder::BigEndian));
    // The description is the file's path, a colon, and the reason again.
    const std::string reason = "the condition text has characters that windows-1252 cannot hold";
    EXPECT_EQ(m_failures.seen,
              std::vector<std::string>{reason + " | " + path("notes.txt") + ": " + reason});
    EXPECT_FALSE(std::filesystem::exists(m_dir / "notes_removed.txt"));
}

// A card rule needs a vCard even in Physical mode, so the plain text file fails while the next
// file is still processed.
TEST_F(RemovalRunModesTest, ACardRuleFailsAFileWithoutACardAndGoesOn) {
    writeFile(m_dir / "notes.txt", samples::kPlainText);
    writeFile(m_dir / "cards.vcf", samples::kSplitByFold);
    const RemovalSummary summary = run(RemovalRule::RemoveContactsContaining, "sabeline",
                                       LineMode::Physical, {"notes.txt", "cards.vcf"});
    EXPECT_EQ(summary.failures, 1u);
    EXPECT_EQ(summary.resultsWritten, 1u);
    EXPECT_EQ(m_failures.seen, std::vector<std::string>{"holds no vCard | cannot read " +
                                                        path("notes.txt") + ": holds no vCard"});
    EXPECT_FALSE(std::filesystem::exists(m_dir / "notes_removed.txt"));
    // The Sabeline card is removed; the blank line after the kept Corvin card stays.
    EXPECT_EQ(readFile(m_dir / "cards_removed.vcf"),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Corvin Marrowby\r\nEMAIL:corvin.\r\n"
              " marrowby@example.com\r\nEND:VCARD\r\n\r\n");
}

}  // namespace
}  // namespace tarnwick
