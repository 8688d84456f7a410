// What --diff and --dry-run say about each file, held against what the real run writes.

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/CliProcess.h"
#include "support/DecisionCases.h"

namespace tarnwick::test {
namespace {

class CliDiffTest : public TempDirTest {};

// Rejoins lines with a "\n" after each one, the last included; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Counts body lines that start with `mark`, skipping the ---/+++ file headers; an empty line
// counts nothing.
std::size_t linesMarked(const std::string& diff, char mark) {
    std::size_t count = 0;
    for (const std::string& line : textLines(diff)) {
        count += !line.empty() && line[0] == mark && !line.starts_with("---") &&
                 !line.starts_with("+++");
    }
    return count;
}

// Whether each hunk's header counts its own lines and numbers its new side as the old one moved
// by the hunks before it (a side without lines names the line before it).
bool hunksAreConsistent(const std::string& diff) {
    // Worked case: "@@ -3,2 +3,1 @@" needs newStart 3 while delta is 0, and leaves a delta of -1.
    // A later "@@ -10,1 +9,1 @@" then needs 10-1=9. "@@ -5,1 +4,0 @@" with no new lines needs
    // 5-1-1=3 when delta is -1.
    long delta = 0;
    long oldStart = 0, oldCount = 0, newStart = 0, newCount = 0;
    long oldSeen = 0, newSeen = 0;
    const auto closed = [&] {
        return oldSeen == oldCount && newSeen == newCount &&
               newStart == oldStart + delta - (newCount == 0 ? 1 : 0) + (oldCount == 0 ? 1 : 0);
    };
    bool inHunk = false;
    for (const std::string& line : textLines(diff)) {
        if (line.starts_with("@@ ")) {
            if (inHunk && !closed()) {
                return false;
            }
            // delta takes the previous hunk's counts before the scan overwrites them; at the first
            // header it adds 0.
            delta += newCount - oldCount;
            // A header must carry both counts. The short form without ",count" fails the scan, and
            // the whole diff then counts as inconsistent.
            if (std::sscanf(line.c_str(), "@@ -%ld,%ld +%ld,%ld @@", &oldStart, &oldCount,
                            &newStart, &newCount) != 4) {
                return false;
            }
            oldSeen = newSeen = 0;
            inHunk = true;
        } else if (inHunk && !line.empty()) {
            // A context line counts on both sides, a '-' line only on the old side, a '+' line
            // only on the new side.
            oldSeen += line[0] != '+';
            newSeen += line[0] != '-';
        }
    }
    // The last hunk is checked here because no later header closes it; a diff without any hunk
    // passes.
    return !inHunk || closed();
}

// For every rule and both line modes: GNU patch applied to the input with the diff gives the
// result, and the dry run's counts add up to the diff's lines and the result's.
TEST_F(CliDiffTest, DiffAndDryRunAgreeWithTheWrittenResult) {
    for (const DecisionFile& file : decisionFiles()) {
        writeFile(m_dir / file.name, file.bytes);
        const std::vector<std::string> input = textLines(file.bytes);
        for (const DecisionRule& rule : decisionRules()) {
            for (const char* mode : {"auto", "physical"}) {
                // All three runs share these options; a rule without text still gets a -t value.
                const std::vector<std::string> common = {
                    "-q",
                    "-r",
                    std::string(kRuleNames[static_cast<std::size_t>(rule.rule)]),
                    "-t",
                    rule.text[0] ? rule.text : "unused",
                    "-n",
                    std::to_string(kDecisionRow),
                    "--line-mode",
                    mode,
                    "-o",
                    "out",
                    file.name};
                const std::string label = std::string(file.name) + " " +
                                          std::string(kRuleNames[static_cast<int>(rule.rule)]) +
                                          " " + mode;
                // out is emptied for each combination, so a result left by an earlier combination
                // is not read as this one's.
                fs::remove_all(m_dir / "out");
                fs::create_directories(m_dir / "out");
                std::vector<std::string> arguments = common;
                // --diff goes in front, then --dry-run replaces it in the same slot. Only the
                // plain run that follows writes into out.
                arguments.insert(arguments.begin(), "--diff");
                const CliResult diff = runCli(m_dir, arguments);
                arguments[0] = "--dry-run";
                const CliResult dryRun = runCli(m_dir, arguments);
                const CliResult run = runCli(m_dir, common);
                ASSERT_EQ(diff.exitCode, run.exitCode) << label << diff.err;
                ASSERT_EQ(dryRun.exitCode, run.exitCode) << label << dryRun.err;
                if (run.exitCode != 0) {  // a card rule on a file without cards
                    EXPECT_EQ(diff.out, "") << label;
                    EXPECT_EQ(dryRun.out, "") << label;
                    continue;
                }
                const fs::path resultPath = m_dir / "out" / file.name;
                const std::vector<std::string> result = fs::exists(resultPath)
                                                            ? textLines(readFile(resultPath))
                                                            : std::vector<std::string>{};

                // patch reads the input's lines rejoined with "\n" and writes to "patched",
                // leaving "stripped" unchanged. The patched text must match the written result
                // line for line.
                writeFile(m_dir / "stripped", joined(input));
                writeFile(m_dir / "change.diff", diff.out);
                ASSERT_EQ(std::system(("cd '" + m_dir.string() +
                                       "' && patch -s -o patched stripped change.diff")
                                          .c_str()),
                          0)
                    << label << "\n"
                    << diff.out;
                EXPECT_EQ(readFile(m_dir / "patched"), joined(result)) << label << "\n" << diff.out;
                // The diff is empty exactly when the result has the same lines as the input.
                EXPECT_EQ(diff.out.empty(), result == input) << label;
                EXPECT_TRUE(hunksAreConsistent(diff.out)) << label << "\n" << diff.out;

                const std::string removed = std::to_string(input.size());
                const std::size_t minus = linesMarked(diff.out, '-');
                const std::size_t plus = linesMarked(diff.out, '+');
                std::uint64_t linesRemoved = 0;
                std::uint64_t linesRead = 0;
                // The dry-run line is read from its first ": ", which skips the file name before
                // it.
                ASSERT_EQ(std::sscanf(dryRun.out.substr(dryRun.out.find(": ")).c_str(),
                                      ": %lu of %lu lines removed", &linesRemoved, &linesRead),
                          2)
                    << label << dryRun.out;
                std::uint64_t linesChanged = 0;
                // For text ending in "… 3 lines changed", `at` points at the space before "lines".
                // rfind finds the space before "3", and stoull reads 3 past that leading space.
                if (const auto at = dryRun.out.find(" lines changed"); at != std::string::npos) {
                    linesChanged = std::stoull(dryRun.out.substr(dryRun.out.rfind(' ', at - 1)));
                } else if (dryRun.out.find(" 1 line changed") != std::string::npos) {
                    linesChanged = 1;
                }
                EXPECT_EQ(linesRead, input.size()) << label << dryRun.out;
                // Each changed line appears in the diff as one '-' and one '+'. For example, 2
                // removed and 1 changed lines must give 3 '-' lines.
                EXPECT_EQ(linesRemoved + linesChanged, minus) << label << dryRun.out << diff.out;
                EXPECT_EQ(result.size(), input.size() - minus + plus) << label;
                EXPECT_EQ(dryRun.out.find("-> no result") != std::string::npos, result.empty())
                    << label << dryRun.out;
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick::test
