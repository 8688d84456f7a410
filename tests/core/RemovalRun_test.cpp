/*
 * Tests MakeResultPath, which names each result file, and RunRemoval, which processes a
 * RemovalJob's sources in order. MakeResultPath places the result beside the original with
 * _removed inserted before the last extension, or keeps the plain name in a chosen folder. When
 * that folder would put the result on the input file itself, it falls back to the _removed name.
 * RunRemoval reports to a RemovalHooks through fileStarting, yield, failure and finished. It
 * returns a RemovalSummary that counts results written, files without output and failures.
 */
#include "core/RemovalRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

struct ResultPathCase {
    std::string source;
    SaveMode mode;
    std::string folder;
    std::string expected;
};

// Only the last dot of the file name starts an extension: john.smith.vcf gives
// john.smith_removed.vcf, a dot in a folder name or a leading dot (.vcf) does not count, and a
// trailing dot is dropped (list. gives list_removed). A folder equal to the input's own, even with
// trailing separators, falls back to the _removed name, and a doubled separator in the source is
// collapsed.
const ResultPathCase kResultPathCases[] = {
    {R"(C:\In\a.vcf)", SaveMode::SaveBesideOriginal, "", R"(C:\In\a_removed.vcf)"},
    {R"(C:\In\a.vcf)", SaveMode::SaveToFolder, R"(D:\Out)", R"(D:\Out\a.vcf)"},
    {R"(C:\In\a.vcf)", SaveMode::SaveToFolder, R"(D:\Out\)", R"(D:\Out\a.vcf)"},
    {R"(C:\In\a.vcf)", SaveMode::SaveToFolder, R"(C:\In)", R"(C:\In\a_removed.vcf)"},
    {R"(C:\In\a.vcf)", SaveMode::SaveToFolder, R"(C:\In\\)", R"(C:\In\a_removed.vcf)"},
    {R"(C:\In\contacts)", SaveMode::SaveBesideOriginal, "", R"(C:\In\contacts_removed)"},
    {R"(C:\My.Files\contacts)", SaveMode::SaveBesideOriginal, "",
     R"(C:\My.Files\contacts_removed)"},
    {R"(C:\In\list.)", SaveMode::SaveBesideOriginal, "", R"(C:\In\list_removed)"},
    {R"(C:\In\.vcf)", SaveMode::SaveBesideOriginal, "", R"(C:\In\.vcf_removed)"},
    {R"(C:\In\john.smith.vcf)", SaveMode::SaveBesideOriginal, "",
     R"(C:\In\john.smith_removed.vcf)"},
    {R"(C:\In\\a.vcf)", SaveMode::SaveBesideOriginal, "", R"(C:\In\a_removed.vcf)"},
    {"a.vcf", SaveMode::SaveBesideOriginal, "", "a_removed.vcf"},
};

TEST(MakeResultPath, NamesResultsFromTheFileNameOnly) {
    for (const auto& [source, mode, folder, expected] : kResultPathCases) {
        // The separator is passed in, so each case also runs with forward slashes, with the
        // expected result rewritten the same way.
        EXPECT_EQ(MakeResultPath(source, mode, folder, '\\'), expected) << source;
        auto slashes = [](std::string text) {
            std::replace(text.begin(), text.end(), '\\', '/');
            return text;
        };
        EXPECT_EQ(MakeResultPath(slashes(source), mode, slashes(folder), '/'), slashes(expected))
            << source;
    }
}

class RemovalRunTest : public test::TempDirTest {
protected:
    // Records what the run reports, in order.
    struct Recorder : RemovalHooks {
        // Indexes count from 1, as the expected "1/3" strings show.
        void fileStarting(std::size_t index, std::size_t count, std::string_view name) override {
            events.push_back("start " + std::to_string(index) + "/" + std::to_string(count) + " " +
                             std::string(name));
        }
        void yield() override { ++yields; }
        void failure(int label, std::string_view description) override {
            events.push_back("failure " + std::to_string(label) + " " + std::string(description));
        }
        void finished() override { events.push_back("finished"); }
        std::vector<std::string> events;
        int yields = 0;
    };

    // The rule defaults to removing lines containing "email"; save mode, folder and row stay at
    // RemovalJob's defaults, which the tests below expect to save beside the original.
    RemovalJob job(std::vector<std::string> sources,
                   RemovalRule rule = RemovalRule::RemoveLinesContaining,
                   std::string text = "email") {
        RemovalJob job;
        job.sourcePaths = std::move(sources);
        job.rule = rule;
        job.conditionText = std::move(text);
        return job;
    }

    Recorder m_hooks;
};

TEST_F(RemovalRunTest, WritesEachResultBesideItsInputAndReportsProgress) {
    writeFile(m_dir / "a.vcf", "N:A\r\nEMAIL:a@x.example\r\n");
    writeFile(m_dir / "b.vcf", "N:B\nEmail:b@x.example\nTEL:1");
    writeFile(m_dir / "c.vcf", "");
    // a.vcf uses CR LF, b.vcf uses LF with no final break, and c.vcf is empty.
    const RemovalSummary summary =
        RunRemoval(job({path("a.vcf"), path("b.vcf"), path("c.vcf")}), m_hooks);
    EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "N:A\r\n");
    // The match ignores case, so both EMAIL and Email lines go, and every kept line ends in CR LF
    // whatever the input used.
    EXPECT_EQ(readFile(m_dir / "b_removed.vcf"), "N:B\r\nTEL:1\r\n");
    // An empty input still gives one blank line, so it counts as a result written and not as a
    // file without output.
    EXPECT_EQ(readFile(m_dir / "c_removed.vcf"), "\r\n");
    EXPECT_EQ(m_hooks.events, (std::vector<std::string>{"start 1/3 a.vcf", "start 2/3 b.vcf",
                                                        "start 3/3 c.vcf", "finished"}));
    // At least one yield for each of the three files.
    EXPECT_GE(m_hooks.yields, 3);
    EXPECT_EQ(summary.resultsWritten, 3u);
}

TEST_F(RemovalRunTest, EmptyOutputWritesNothingAndKeepsAnOlderResult) {
    writeFile(m_dir / "a.vcf", "EMAIL:a\r\nemail:b\r\n");
    writeFile(m_dir / "a_removed.vcf", "older\r\n");
    // Every line matches, so nothing is kept.
    const RemovalSummary summary = RunRemoval(job({path("a.vcf")}), m_hooks);
    // No output means the older result is left as it was, not truncated or replaced.
    EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "older\r\n");
    EXPECT_EQ(summary.filesWithoutOutput, 1u);
    EXPECT_EQ(m_hooks.events.back(), "finished");
    // Only the input and the older result remain in the folder, so the run created no other file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 2);
}

TEST_F(RemovalRunTest, FailuresAreReportedWithTheirStepAndTheRunGoesOn) {
    writeFile(m_dir / "ok.vcf", "N:ok\r\n");
    // These bytes make the reader reject the file as UTF-32 text, per the expected message.
    writeFile(m_dir / "wide.vcf", std::string("\xFF\xFE\0\0N\0\0\0", 8));
    fs::create_directory(m_dir / "out");
    // A folder already named taken.vcf in the output folder makes creating out/taken.vcf fail.
    fs::create_directory(m_dir / "out" / "taken.vcf");
    writeFile(m_dir / "taken.vcf", "N:x\r\n");
    RemovalJob run =
        job({path("missing.vcf"), path("wide.vcf"), path("taken.vcf"), path("ok.vcf")});
    run.saveMode = SaveMode::SaveToFolder;
    run.outputFolder = path("out");
    const RemovalSummary summary = RunRemoval(run, m_hooks);
    // Open and read failures carry label 148 and the create failure 226, each follows its own
    // fileStarting, and the next file still runs.
    EXPECT_EQ(m_hooks.events,
              (std::vector<std::string>{
                  "start 1/4 missing.vcf",
                  "failure 148 cannot open " + path("missing.vcf") + ": No such file or directory",
                  "start 2/4 wide.vcf",
                  "failure 148 " + path("wide.vcf") + ": UTF-32 text is not supported",
                  "start 3/4 taken.vcf",
                  "failure 226 cannot create " + path("out/taken.vcf") + ": Is a directory",
                  "start 4/4 ok.vcf", "finished"}));
    EXPECT_EQ(readFile(m_dir / "out" / "ok.vcf"), "N:ok\r\n");
    // A file that fails while reading leaves no partial result behind.
    EXPECT_FALSE(fs::exists(m_dir / "out" / "wide.vcf"));
    EXPECT_EQ(summary.failures, 3u);
    // out holds only the taken.vcf folder and ok.vcf.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "out"), {}), 2);
}

TEST_F(RemovalRunTest, AMissingOutputFolderFailsAtCreate) {
    writeFile(m_dir / "a.vcf", "N:A\r\n");
    RemovalJob run = job({path("a.vcf")});
    run.saveMode = SaveMode::SaveToFolder;
    // The output folder does not exist and the run does not create it.
    run.outputFolder = path("gone");
    RunRemoval(run, m_hooks);
    // The failure appears as the second event, right after the file's start, at the create step.
    EXPECT_EQ(m_hooks.events.at(1),
              "failure 226 cannot create " + path("gone/a.vcf") + ": No such file or directory");
}

TEST_F(RemovalRunTest, AResultNeverReplacesItsInputReachedAnotherWay) {
    fs::create_directories(m_dir / "in" / "sub");
    fs::create_directories(m_dir / "other");
    writeFile(m_dir / "in" / "a.vcf", "N:A\r\n");
    fs::create_directory_symlink(m_dir / "in", m_dir / "link");
    fs::create_hard_link(m_dir / "in" / "a.vcf", m_dir / "other" / "a.vcf");
    // The check is whether the would-be result is the input file itself. other/a.vcf is a hard
    // link to in/a.vcf, so saving to other falls back to in/a_removed.vcf. In other/sub, where no
    // a.vcf exists, the plain name is used.
    const std::pair<std::string, std::string> cases[] = {
        {path("in/sub/.."), path("in/a_removed.vcf")},  // a detour through a subfolder
        {path("link"), path("in/a_removed.vcf")},       // the folder through a link
        {path("other"), path("in/a_removed.vcf")},      // the file's second name
        {path("other/sub"), path("other/sub/a.vcf")},   // not there: a different place
    };
    for (const auto& [folder, expected] : cases) {
        EXPECT_EQ(MakeResultPath(path("in/a.vcf"), SaveMode::SaveToFolder, folder), expected)
            << folder;
    }
}

TEST_F(RemovalRunTest, InputsAreNeverModified) {
    const std::string content = "N:A\nEMAIL:x\r\n\r\n";
    writeFile(m_dir / "a.vcf", content);
    const auto before = fs::last_write_time(m_dir / "a.vcf");
    // Runs every rule, not only the line rules, on a job that lists the same file twice.
    for (std::size_t rule = 0; rule < kRuleNames.size(); ++rule) {
        RemovalJob run = job({path("a.vcf"), path("a.vcf")}, static_cast<RemovalRule>(rule), "n");
        run.rowNumber = 1;
        RunRemoval(run, m_hooks);
    }
    EXPECT_EQ(readFile(m_dir / "a.vcf"), content);
    // The modification time must match too, so even rewriting the same bytes would fail.
    EXPECT_EQ(fs::last_write_time(m_dir / "a.vcf"), before);
}

TEST_F(RemovalRunTest, SameFileNameFromTwoFoldersLaterWins) {
    fs::create_directories(m_dir / "x");
    fs::create_directories(m_dir / "y");
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "x" / "a.vcf", "from x\r\n");
    writeFile(m_dir / "y" / "a.vcf", "from y\r\n");
    RemovalJob run = job({path("x/a.vcf"), path("y/a.vcf")});
    run.saveMode = SaveMode::SaveToFolder;
    // The trailing slash on the folder is accepted.
    run.outputFolder = path("out/");
    RunRemoval(run, m_hooks);
    // Both sources map to out/a.vcf; the later one overwrites the earlier, with no renaming.
    EXPECT_EQ(readFile(m_dir / "out" / "a.vcf"), "from y\r\n");
}

TEST_F(RemovalRunTest, EmptyListStillFinishes) {
    RunRemoval(job({}), m_hooks);
    // An empty list still ends with exactly one finished event and nothing else.
    EXPECT_EQ(m_hooks.events, std::vector<std::string>{"finished"});
}

}  // namespace
}  // namespace tarnwick
