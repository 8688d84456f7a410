/*
 * Tests the removal run from start to end against a temporary folder, first MakeResultPath's
 * naming of results and then RunRemoval on small jobs built by the job helper. A Recorder stands
 * in for the hooks and keeps, in order, each file start, failure, outcome and yield, plus the
 * summary passed to finished. Some tests pass a test::FaultyFiles so that chosen file calls fail
 * with a given errno, or so that the calls made can be logged and watched. Subclasses of Recorder
 * override now() to control when the run yields inside a file. Each test writes its inputs, runs
 * once per case, then checks the files on disk, the recorded events and the summary counts.
 */
#include "core/run/RemovalRun.h"
#include "core/run/ResultNaming.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>

#include "support/FaultyFiles.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// One naming case: the input path, where results go, the output folder (empty when results sit
// beside their input) and the path MakeResultPath must give.
struct ResultPathCase {
    std::string source;
    SaveMode mode;
    std::string folder;
    std::string expected;
};

// The table shows the naming rule. "_removed" goes before the last extension. A folder other than
// the input's own takes the plain name, but the input's own folder, even with trailing separators,
// falls back to the suffixed name. For example, "john.smith.vcf" splits at its last dot into
// "john.smith_removed.vcf", and "list." drops its empty extension to become "list_removed". ".vcf"
// counts as a name with no extension, so the suffix follows it. The dot in "My.Files" is never
// taken as an extension.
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
    // Each case runs twice: once with backslashes and '\\' as separator, and once with every
    // backslash turned into '/' and '/' passed. The result must depend only on the separator
    // argument, not on the platform running the test.
    for (const auto& [source, mode, folder, expected] : kResultPathCases) {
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
public:
    // Records what the run reports, in order.
    struct Recorder : RemovalHooks {
        // The index counts from 1, so the second of three files gives "start 2/3 b.vcf".
        void fileStarting(std::size_t index, std::size_t count, std::string_view name) override {
            events.push_back("start " + std::to_string(index) + "/" + std::to_string(count) + " " +
                             std::string(name));
        }
        void yield() override { ++yields; }
        void failure(const RemovalFailure& failure) override {
            // Indexed by the step's numeric value, so this order must follow the RemovalStep
            // enumerators: ReadSource, CreateResult, WriteResult, CloseResult.
            static const char* const kSteps[] = {"read", "create", "write", "close"};
            events.push_back(std::string("failure ") + kSteps[static_cast<int>(failure.step)] +
                             " " + failure.description);
            // Every failure's description must end in ": " and its reason, so the reason alone can
            // be shown while the description also carries the path.
            EXPECT_TRUE(failure.description.ends_with(": " + failure.reason))
                << failure.description;
        }
        void fileFinished(std::size_t index, const FileOutcome& outcome) override {
            // Outcomes must arrive once per file and in order: the index given is always one more
            // than the count already stored.
            EXPECT_EQ(index, outcomes.size() + 1);
            outcomes.push_back(outcome);
        }
        void finished(const RemovalSummary& summary) override {
            events.push_back("finished");
            // Kept so tests can compare the summary handed to finished with the one RunRemoval
            // returns.
            finishedWith = summary;
        }
        std::vector<std::string> events;
        std::vector<FileOutcome> outcomes;
        std::optional<RemovalSummary> finishedWith;
        int yields = 0;
    };

protected:
    // Defaults to removing lines that contain "email". The tests show this match ignores case,
    // since "EMAIL:" and "Email:" lines both go.
    RemovalJob job(std::vector<std::string> sources,
                   RemovalRule rule = RemovalRule::RemoveLinesContaining,
                   std::string text = "email") {
        RemovalJob job;
        job.sourcePaths = std::move(sources);
        job.rule = rule;
        job.conditionText = std::move(text);
        return job;
    }

    // Shared by tests that run once; tests with several runs make a fresh Recorder for each so
    // events do not pile up.
    Recorder m_hooks;
};

TEST_F(RemovalRunTest, WritesEachResultBesideItsInputAndReportsProgress) {
    // The inputs mix CRLF, bare LF with no final line break, and an empty file. Every result comes
    // out with CRLF after each line, so b's last line "TEL:1" gains "\r\n".
    writeFile(m_dir / "a.vcf", "N:A\r\nEMAIL:a@x.example\r\n");
    writeFile(m_dir / "b.vcf", "N:B\nEmail:b@x.example\nTEL:1");
    writeFile(m_dir / "c.vcf", "");
    const RemovalSummary summary =
        RunRemoval(job({path("a.vcf"), path("b.vcf"), path("c.vcf")}), m_hooks);
    EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "N:A\r\n");
    EXPECT_EQ(readFile(m_dir / "b_removed.vcf"), "N:B\r\nTEL:1\r\n");
    // The empty input counts as one empty line, which the rule keeps, so its result holds a single
    // "\r\n".
    EXPECT_EQ(readFile(m_dir / "c_removed.vcf"), "\r\n");
    EXPECT_EQ(m_hooks.events, (std::vector<std::string>{"start 1/3 a.vcf", "start 2/3 b.vcf",
                                                        "start 3/3 c.vcf", "finished"}));
    // At least one yield comes before each of the three files.
    EXPECT_GE(m_hooks.yields, 3);
    EXPECT_EQ(summary.resultsWritten, 3u);
}

TEST_F(RemovalRunTest, EmptyOutputWritesNothingAndKeepsAnOlderResult) {
    // Both lines contain "email" in some case, so nothing remains. The run writes no file, the
    // older result stays as it was, and the count of two entries shows no temporary file was left.
    writeFile(m_dir / "a.vcf", "EMAIL:a\r\nemail:b\r\n");
    writeFile(m_dir / "a_removed.vcf", "older\r\n");
    const RemovalSummary summary = RunRemoval(job({path("a.vcf")}), m_hooks);
    EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "older\r\n");
    EXPECT_EQ(summary.filesWithoutOutput, 1u);
    EXPECT_EQ(m_hooks.events.back(), "finished");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 2);
}

// Each of the first three inputs fails at a different step, and the run still goes on to the
// fourth. missing.vcf cannot be opened, wide.vcf is rejected as UTF-32 text, and taken.vcf's
// result path is held by a folder. Since out is not the inputs' folder, results there keep the
// plain name.
TEST_F(RemovalRunTest, FailuresAreReportedWithTheirStepAndTheRunGoesOn) {
    writeFile(m_dir / "ok.vcf", "N:ok\r\n");
    writeFile(m_dir / "wide.vcf", std::string("\xFF\xFE\0\0N\0\0\0", 8));
    fs::create_directory(m_dir / "out");
    fs::create_directory(m_dir / "out" / "taken.vcf");
    writeFile(m_dir / "taken.vcf", "N:x\r\n");
    RemovalJob run =
        job({path("missing.vcf"), path("wide.vcf"), path("taken.vcf"), path("ok.vcf")});
    run.saveMode = SaveMode::SaveToFolder;
    run.outputFolder = path("out");
    const RemovalSummary summary = RunRemoval(run, m_hooks);
    EXPECT_EQ(m_hooks.events,
              (std::vector<std::string>{
                  "start 1/4 missing.vcf",
                  "failure read cannot open " + path("missing.vcf") + ": No such file or directory",
                  "start 2/4 wide.vcf",
                  "failure read " + path("wide.vcf") + ": UTF-32 text is not supported",
                  "start 3/4 taken.vcf",
                  "failure create cannot create " + path("out/taken.vcf") + ": Is a directory",
                  "start 4/4 ok.vcf", "finished"}));
    EXPECT_EQ(readFile(m_dir / "out" / "ok.vcf"), "N:ok\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "wide.vcf"));
    EXPECT_EQ(summary.failures, 3u);
    // out holds only the taken.vcf folder and ok.vcf; the failed files left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "out"), {}), 2);
}

// The output folder is never created, so the run does not make it. Creating the result fails with
// ENOENT, and that failure is the event right after the first start.
TEST_F(RemovalRunTest, AMissingOutputFolderFailsAtCreate) {
    writeFile(m_dir / "a.vcf", "N:A\r\n");
    RemovalJob run = job({path("a.vcf")});
    run.saveMode = SaveMode::SaveToFolder;
    run.outputFolder = path("gone");
    RunRemoval(run, m_hooks);
    EXPECT_EQ(m_hooks.events.at(1),
              "failure create cannot create " + path("gone/a.vcf") + ": No such file or directory");
}

// The folder is compared as a place, not as a spelling. A detour through "..", a symlink to the
// input's folder, or a folder whose a.vcf is a hard link to the input all count as the input's own
// place, so the suffixed name beside the input is used. other/sub does not exist, so it counts as
// a different place and gets the plain name.
TEST_F(RemovalRunTest, AResultNeverReplacesItsInputReachedAnotherWay) {
    fs::create_directories(m_dir / "in" / "sub");
    fs::create_directories(m_dir / "other");
    writeFile(m_dir / "in" / "a.vcf", "N:A\r\n");
    fs::create_directory_symlink(m_dir / "in", m_dir / "link");
    fs::create_hard_link(m_dir / "in" / "a.vcf", m_dir / "other" / "a.vcf");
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
    // Casting each index to RemovalRule relies on the rules being numbered from zero in
    // kRuleNames's order. Every rule runs on an input listed twice, with row 1 and the text "n".
    // The input's bytes and modification time must come through unchanged.
    for (std::size_t rule = 0; rule < kRuleNames.size(); ++rule) {
        RemovalJob run = job({path("a.vcf"), path("a.vcf")}, static_cast<RemovalRule>(rule), "n");
        run.rowNumber = 1;
        Recorder hooks;
        RunRemoval(run, hooks);
    }
    EXPECT_EQ(readFile(m_dir / "a.vcf"), content);
    EXPECT_EQ(fs::last_write_time(m_dir / "a.vcf"), before);
}

TEST_F(RemovalRunTest, EmptyListStillFinishes) {
    // Even with no inputs the run must still call finished, and nothing else.
    RunRemoval(job({}), m_hooks);
    EXPECT_EQ(m_hooks.events, std::vector<std::string>{"finished"});
}

// One line per outcome: kind, result file name, lines read/written and the failure's reason.
std::string describe(const FileOutcome& outcome) {
    // This order must follow FileOutcome's kind values. A NotReached outcome has an empty result
    // path, which gives the double space in "NotReached  0/0".
    static const char* const kKinds[] = {"Written", "NoLinesLeft", "Failed", "NotReached"};
    std::string text = std::string(kKinds[static_cast<int>(outcome.kind)]) + " " +
                       GetFileName(outcome.resultPath) + " " +
                       std::to_string(outcome.counts.linesRead) + "/" +
                       std::to_string(outcome.counts.linesWritten);
    if (outcome.failure) {
        text += " " + outcome.failure->reason;
    }
    return text;
}

// Describes each outcome in its order, so a whole run compares as one list.
std::vector<std::string> describe(const std::vector<FileOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const auto& outcome : outcomes) {
        lines.push_back(describe(outcome));
    }
    return lines;
}

// Sorted so that comparisons do not depend on the order the directory lists its entries.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RemovalRunTest, EveryFileGetsAnOutcomeWithItsLineCounts) {
    // The same job runs for real and as a dry run in separate folders. Both must report the same
    // outcomes, counts and result paths, but the dry run leaves the older a_removed.vcf as it was.
    // all.vcf loses both its lines, so it is NoLinesLeft with 2 read and 0 written, and neither
    // run leaves all_removed.vcf. The missing input still gets a result path and fails at
    // ReadSource.
    for (const bool dryRun : {false, true}) {
        const fs::path folder = m_dir / (dryRun ? "dry" : "real");
        fs::create_directories(folder);
        writeFile(folder / "a.vcf", "N:A\r\nEMAIL:a\r\nTEL:1");
        writeFile(folder / "all.vcf", "EMAIL:x\r\nemail:y\n");
        writeFile(folder / "a_removed.vcf", "older\r\n");
        RemovalJob run = job({(folder / "a.vcf").string(), (folder / "all.vcf").string(),
                              (folder / "missing.vcf").string()});
        run.dryRun = dryRun;
        Recorder hooks;
        const RemovalSummary summary = RunRemoval(run, hooks);
        EXPECT_EQ(describe(hooks.outcomes),
                  (std::vector<std::string>{
                      "Written a_removed.vcf 3/2", "NoLinesLeft all_removed.vcf 2/0",
                      "Failed missing_removed.vcf 0/0 No such file or directory"}))
            << "dry run " << dryRun;
        EXPECT_EQ(hooks.outcomes.at(0).sourcePath, (folder / "a.vcf").string());
        EXPECT_EQ(hooks.outcomes.at(0).resultPath, (folder / "a_removed.vcf").string());
        EXPECT_EQ(hooks.outcomes.at(2).failure->step, RemovalStep::ReadSource);
        EXPECT_EQ(summary.resultsWritten, 1u);
        EXPECT_EQ(summary.filesWithoutOutput, 1u);
        EXPECT_EQ(summary.failures, 1u);
        EXPECT_EQ(summary.notReached, 0u);
        EXPECT_FALSE(summary.stopped);
        ASSERT_TRUE(hooks.finishedWith);
        EXPECT_EQ(hooks.finishedWith->resultsWritten, 1u);
        EXPECT_EQ(readFile(folder / "a_removed.vcf"), dryRun ? "older\r\n" : "N:A\r\nTEL:1\r\n");
        EXPECT_EQ(entriesOf(folder),
                  (std::vector<std::string>{"a.vcf", "a_removed.vcf", "all.vcf"}));
    }
}

// Yields at every chance, as its clock moves a second each time it is read, and can act at a
// given yield (counted from 1).
// Within a file the run says how many of its bytes it has read, as they are read.
TEST_F(RemovalRunTest, WithinAFileTheRunReportsTheBytesRead) {
    // Checks each progress call: the total must equal the file's size, and the bytes done must
    // never go back or pass the total. done starts at zero for the two files, and index counts
    // from 1.
    struct ProgressRecorder : Recorder {
        void fileProgress(std::size_t index, std::uint64_t bytesDone,
                          std::uint64_t bytesTotal) override {
            EXPECT_EQ(bytesTotal, totals.at(index - 1)) << index;
            EXPECT_GE(bytesDone, done.at(index - 1)) << index;
            EXPECT_LE(bytesDone, bytesTotal) << index;
            done.at(index - 1) = bytesDone;
            ++calls;
        }
        std::vector<std::uint64_t> totals;
        std::vector<std::uint64_t> done{0, 0};
        int calls = 0;
    };
    std::string big;
    // At least 5 MiB (5 << 20 bytes) of lines, so the file is read in several blocks and reports
    // progress many times.
    while (big.size() < (std::size_t{5} << 20)) {
        big += "NOTE:a line of the big file\r\n";
    }
    writeFile(m_dir / "big.vcf", big);
    writeFile(m_dir / "small.vcf", "NOTE:x\r\n");
    ProgressRecorder hooks;
    // small.vcf's "NOTE:x\r\n" is 8 bytes.
    hooks.totals = {big.size(), 8};
    RunRemoval(job({path("big.vcf"), path("small.vcf")}), hooks);
    EXPECT_GE(hooks.calls, 5);
    // The last report for the big file must be past half its size, so progress reaches well into
    // the file.
    EXPECT_GT(hooks.done[0], big.size() / 2);
}

struct EagerRecorder : RemovalRunTest::Recorder {
    // Each look at the clock moves it a second, so any wait the run measures has always passed.
    // m_time is mutable because now() is const.
    Clock::time_point now() const override { return m_time += std::chrono::seconds(1); }
    void yield() override {
        Recorder::yield();
        if (onYield) {
            // Gets the count after it was raised, so the first yield is number 1.
            onYield(yields);
        }
    }
    std::function<void(int)> onYield;
    mutable Clock::time_point m_time{};
};

// The run yields before each file and then, within a file, only once 20 ms have passed since the
// last yield: by a clock that stands still, once; by one that moves a second at each look, after
// every block; by one that moves 10 ms at each look, after every other block.
TEST_F(RemovalRunTest, WithinAFileTheRunYieldsOnlyWhenTheTimeHasCome) {
    struct SteppedClock : Recorder {
        explicit SteppedClock(std::chrono::milliseconds step) : step(step) {}
        // Each look at the clock moves it one step forward.
        Clock::time_point now() const override { return time += step; }
        std::chrono::milliseconds step;
        mutable Clock::time_point time{};
    };
    std::string big;
    while (big.size() < (std::size_t{5} << 20)) {
        big += "NOTE:a line of the big file\r\n";
    }
    writeFile(m_dir / "big.vcf", big);
    const auto yieldsWith = [&](std::chrono::milliseconds step) {
        SteppedClock hooks(step);
        RunRemoval(job({path("big.vcf")}), hooks);
        return hooks.yields;
    };
    // With one-second steps every block yields, plus the one yield before the file, so subtracting
    // 1 gives the number of blocks.
    const int everyBlock = yieldsWith(std::chrono::seconds(1)) - 1;
    EXPECT_GE(everyBlock, 5);
    EXPECT_EQ(yieldsWith(std::chrono::milliseconds(0)), 1);
    // For example, with 6 blocks the 10 ms clock gives 1 + 6 / 2 = 4 yields.
    EXPECT_EQ(yieldsWith(std::chrono::milliseconds(10)), 1 + everyBlock / 2);
}

TEST_F(RemovalRunTest, AStopDiscardsTheFileInProgressAndReachesNoOther) {
    struct Case {
        // Yield 2 falls while small.vcf is handled.
        int stopAtYield;  // 1: before the first file; 3: before the big one; 4: inside it
        std::vector<std::string> outcomes;
        bool bigResultStarted;
    };
    const Case cases[] = {
        {1, {"NotReached  0/0", "NotReached  0/0", "NotReached  0/0"}, false},
        {3, {"Written small_removed.vcf 1/1", "NotReached  0/0", "NotReached  0/0"}, false},
        {4, {"Written small_removed.vcf 1/1", "NotReached  0/0", "NotReached  0/0"}, true},
    };
    std::string big;
    // 3 MiB, so the big file needs several blocks and a stop at yield 4 lands in the middle of it.
    while (big.size() < (std::size_t{3} << 20)) {
        big += "NOTE:a line of the big file\r\n";
    }
    for (const auto& c : cases) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeFile(m_dir / "small.vcf", "N:S\r\n");
        writeFile(m_dir / "big.vcf", big);
        writeFile(m_dir / "big_removed.vcf", "older\r\n");
        writeFile(m_dir / "last.vcf", "N:L\r\n");
        EagerRecorder hooks;
        hooks.onYield = [&](int number) {
            if (number == c.stopAtYield) {
                hooks.requestStop();
            }
        };
        // With no fault set, FaultyFiles only logs the calls, which are counted below.
        test::FaultyFiles files;
        const RemovalSummary summary =
            RunRemoval(job({path("small.vcf"), path("big.vcf"), path("last.vcf")}), hooks, files);
        EXPECT_EQ(describe(hooks.outcomes), c.outcomes) << c.stopAtYield;
        EXPECT_EQ(hooks.events.back(), "finished");
        EXPECT_TRUE(summary.stopped);
        // Every file that was not written counts as not reached, the one stopped part-way
        // included.
        EXPECT_EQ(summary.notReached, c.outcomes.size() - summary.resultsWritten);
        // Each written result makes one "write" call. A stop inside the big file adds exactly one
        // more write for the result it then discards.
        EXPECT_EQ(std::count(files.log.begin(), files.log.end(), "write"),
                  summary.resultsWritten + (c.bigResultStarted ? 1 : 0))
            << c.stopAtYield;
        // Neither the older big_removed.vcf nor any temporary file is touched or left by the stop;
        // only small_removed.vcf may be added.
        EXPECT_EQ(readFile(m_dir / "big_removed.vcf"), "older\r\n");
        std::vector<std::string> expected{"big.vcf", "big_removed.vcf", "last.vcf", "small.vcf"};
        if (summary.resultsWritten == 1) {
            expected.push_back("small_removed.vcf");
        }
        EXPECT_EQ(entriesOf(m_dir), expected) << c.stopAtYield;
    }
}

// After the first block of big.vcf is read (yield 2, since yield 1 comes before the file), the
// file is cut to 1000 bytes or grown. Either change fails the file with counts 0/0. The older
// result stays, and no new file appears.
TEST_F(RemovalRunTest, AnInputThatChangesWhileReadGivesNoResult) {
    const std::pair<const char*, std::function<void(const fs::path&)>> changes[] = {
        {"cut short", [](const fs::path& file) { fs::resize_file(file, 1000); }},
        {"grown", [](const fs::path& file) { test::appendFile(file, "NOTE:more\r\n"); }},
    };
    std::string big;
    while (big.size() < (std::size_t{3} << 20)) {
        big += "NOTE:a line that is long enough to fill the blocks\r\n";
    }
    for (const auto& [name, change] : changes) {
        writeFile(m_dir / "big.vcf", big);
        writeFile(m_dir / "big_removed.vcf", "older\r\n");
        EagerRecorder hooks;
        hooks.onYield = [&](int number) {
            if (number == 2) {  // after the first block
                change(m_dir / "big.vcf");
            }
        };
        RunRemoval(job({path("big.vcf")}), hooks);
        EXPECT_EQ(describe(hooks.outcomes),
                  std::vector<std::string>{
                      "Failed big_removed.vcf 0/0 the file changed while it was read"})
            << name;
        EXPECT_EQ(readFile(m_dir / "big_removed.vcf"), "older\r\n") << name;
        EXPECT_EQ(entriesOf(m_dir), (std::vector<std::string>{"big.vcf", "big_removed.vcf"}));
    }
}

// Each case makes one call in producing a_removed.vcf fail. The fault affects a.vcf's result only,
// since b_removed.vcf is still written. The failure must name the step: the unnamed create maps to
// CreateResult, write to WriteResult, and both the link and the rename to CloseResult. The older
// a_removed.vcf must survive, and nothing else may be left in the folder.
TEST_F(RemovalRunTest, AFaultFailsOneFileAndLeavesNothingBehind) {
    struct Case {
        test::FaultyFiles::Fault fault;
        RemovalStep step;
        std::string description;  // after the result path
    };
    const Case cases[] = {
        {{"createUnnamed", ENOSPC}, RemovalStep::CreateResult, ": No space left on device"},
        {{"write", ENOSPC}, RemovalStep::WriteResult, ": No space left on device"},
        {{"linkUnnamed", EMLINK}, RemovalStep::CloseResult, ": Too many links"},
        {{"rename", EIO}, RemovalStep::CloseResult, ": Input/output error"},
    };
    for (const auto& c : cases) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeFile(m_dir / "a.vcf", "N:A\r\n");
        writeFile(m_dir / "a_removed.vcf", "older\r\n");
        writeFile(m_dir / "b.vcf", "N:B\r\n");
        test::FaultyFiles files;
        files.failWith(c.fault);
        Recorder hooks;
        const RemovalSummary summary =
            RunRemoval(job({path("a.vcf"), path("b.vcf")}), hooks, files);
        ASSERT_TRUE(hooks.outcomes.at(0).failure) << c.fault.call;
        EXPECT_EQ(hooks.outcomes[0].failure->step, c.step) << c.fault.call;
        EXPECT_TRUE(
            hooks.outcomes[0].failure->description.ends_with(path("a_removed.vcf") + c.description))
            << hooks.outcomes[0].failure->description;
        EXPECT_EQ(summary.failures, 1u);
        EXPECT_EQ(summary.resultsWritten, 1u);
        EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "older\r\n") << c.fault.call;
        EXPECT_EQ(readFile(m_dir / "b_removed.vcf"), "N:B\r\n") << c.fault.call;
        EXPECT_EQ(entriesOf(m_dir),
                  (std::vector<std::string>{"a.vcf", "a_removed.vcf", "b.vcf", "b_removed.vcf"}))
            << c.fault.call;
    }
}

// Runs once with a working flush and once where it fails with EIO. beforeCall records the flush
// among the events, to show it comes after both file starts. One flushFileSystem call covers both
// results and is the last call in the log. A failed flush is reported as a close-step failure
// naming the folder with a trailing slash, and it counts as one failure.
TEST_F(RemovalRunTest, ResultsReachTheDiskBeforeTheRunFinishes) {
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "a.vcf", "N:A\r\n");
    writeFile(m_dir / "b.vcf", "N:B\r\n");
    for (const int flushError : {0, EIO}) {
        test::FaultyFiles files;
        Recorder hooks;
        files.beforeCall = [&](const std::string& call) {
            if (call == "flushFileSystem") {
                hooks.events.push_back("flush");
            }
        };
        if (flushError != 0) {
            files.failWith({"flushFileSystem", flushError});
        }
        RemovalJob run = job({path("a.vcf"), path("b.vcf")});
        run.saveMode = SaveMode::SaveToFolder;
        run.outputFolder = path("out");
        const RemovalSummary summary = RunRemoval(run, hooks, files);
        // one flush for the one file system, after the last result was put in place
        EXPECT_EQ(files.log.back(), "flushFileSystem");
        EXPECT_EQ(std::count(files.log.begin(), files.log.end(), "flushFileSystem"), 1);
        std::vector<std::string> expected{"start 1/2 a.vcf", "start 2/2 b.vcf", "flush"};
        if (flushError != 0) {
            expected.push_back("failure close cannot write results in " + path("out") +
                               "/: Input/output error");
        }
        expected.push_back("finished");
        EXPECT_EQ(hooks.events, expected);
        EXPECT_EQ(summary.failures, flushError != 0 ? 1u : 0u);
    }
}

TEST_F(RemovalRunTest, AResultGetsItsInputsPermissions) {
    // The result takes the input's 0640 and not the older result's 0666. createdWithPermissions
    // shows the mode was given when the file was created, not set afterwards.
    writeFile(m_dir / "a.vcf", "N:A\r\n");
    fs::permissions(m_dir / "a.vcf", fs::perms(0640));
    writeFile(m_dir / "a_removed.vcf", "older\r\n");
    fs::permissions(m_dir / "a_removed.vcf", fs::perms(0666));
    test::FaultyFiles files;
    RunRemoval(job({path("a.vcf")}), m_hooks, files);
    EXPECT_EQ(files.createdWithPermissions, std::vector<unsigned>{0640});
    EXPECT_EQ(fs::status(m_dir / "a_removed.vcf").permissions() & fs::perms::all, fs::perms(0640));
}

}  // namespace
}  // namespace tarnwick
