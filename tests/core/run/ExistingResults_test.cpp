/*
 * Checks FindExistingResults, which lists the result paths a removal job would write to that
 * already hold a file, so existing output can be reported before a run. Each case builds inputs,
 * an optional output folder, older files and folders under its own numbered root, then compares
 * the returned list in input order. The cases show the naming the expectations rely on: the same
 * name in an output folder, NAME_removed beside the input, and NAME_removed for the second input
 * of a repeated name. A last test checks that the lookup creates nothing.
 */
#include "core/run/ExistingResults.h"

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

struct ExistingCase {
    const char* name;
    std::vector<std::string> inputs;
    // With an empty folder the job keeps its default save mode, so results are looked for beside
    // each input.
    std::string outputFolder;  // empty: results beside their inputs
    // Created holding "older" before the lookup; only those at a chosen result path should be
    // named.
    std::vector<std::string> olderFiles;
    // Folders made at result paths, which must not count as existing results.
    std::vector<std::string> olderFolders;
    // Relative to the case's root and in the order of the inputs, not of olderFiles: "out/c.vcf"
    // is listed before "out/a.vcf", yet a comes first.
    std::vector<std::string> expected;
};

// In the fourth case both inputs are named c.vcf: the first takes out/c.vcf and the second
// out/c_removed.vcf, which is the path already holding a file. In the seventh the input itself
// sits in out, so its result is a_removed.vcf and the input is never reported.
const ExistingCase kCases[] = {
    {"nothing there yet", {"in/a.vcf", "in/b.vcf"}, "out", {}, {}, {}},
    {"older files of the same names",
     {"in/a.vcf", "in/b.vcf", "in/c.vcf"},
     "out",
     {"out/c.vcf", "out/a.vcf", "out/other.vcf"},
     {},
     {"out/a.vcf", "out/c.vcf"}},
    {"an input listed twice is named once",
     {"in/a.vcf", "in/a.vcf"},
     "out",
     {"out/a.vcf"},
     {},
     {"out/a.vcf"}},
    {"the second of two inputs of one name lands on an older result",
     {"x/c.vcf", "y/c.vcf"},
     "out",
     {"out/c_removed.vcf"},
     {},
     {"out/c_removed.vcf"}},
    {"beside the input, an older NAME_removed",
     {"in/a.vcf", "in/b.vcf"},
     "",
     {"in/b_removed.vcf"},
     {},
     {"in/b_removed.vcf"}},
    {"beside the input, the input itself is no result", {"in/a.vcf"}, "", {}, {}, {}},
    {"the output folder is an input's folder: inputs are never results",
     {"out/a.vcf"},
     "out",
     {"out/a_removed.vcf"},
     {},
     {"out/a_removed.vcf"}},
    {"a folder at a result path", {"in/a.vcf"}, "out", {}, {"out/a.vcf"}, {}},
};

// m_dir and path() come from TempDirTest.
class ExistingResultsTest : public test::TempDirTest {};

TEST_F(ExistingResultsTest, NamesTheChosenPathsThatHoldAFile) {
    int number = 0;
    for (const ExistingCase& c : kCases) {
        // Each case gets its own numbered root so files from one case are never seen by the next.
        const fs::path root = m_dir / std::to_string(++number);
        RemovalJob job;
        for (const std::string& input : c.inputs) {
            fs::create_directories((root / input).parent_path());
            // Inputs hold a card header so they are real files of the kind a run reads.
            writeFile(root / input, "BEGIN:VCARD\r\n");
            job.sourcePaths.push_back((root / input).string());
        }
        if (!c.outputFolder.empty()) {
            fs::create_directories(root / c.outputFolder);
            // Only a non-empty outputFolder switches to SaveToFolder.
            job.saveMode = SaveMode::SaveToFolder;
            job.outputFolder = (root / c.outputFolder).string();
        }
        for (const std::string& file : c.olderFiles) {
            writeFile(root / file, "older");
        }
        for (const std::string& folder : c.olderFolders) {
            fs::create_directories(root / folder);
        }
        std::vector<std::string> expected;
        for (const std::string& file : c.expected) {
            // Expected paths are built the same way as the inputs so string forms compare equal.
            expected.push_back((root / file).string());
        }
        EXPECT_EQ(FindExistingResults(job), expected) << c.name;
    }
}

// The input exists but out is empty, so the result must be empty and out must still be empty
// afterwards: the lookup only reads.
TEST_F(ExistingResultsTest, WritesNothing) {
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "a.vcf", "x");
    RemovalJob job;
    job.sourcePaths = {path("a.vcf")};
    job.saveMode = SaveMode::SaveToFolder;
    job.outputFolder = path("out");
    EXPECT_TRUE(FindExistingResults(job).empty());
    EXPECT_TRUE(fs::is_empty(m_dir / "out"));
}

}  // namespace
}  // namespace tarnwick
