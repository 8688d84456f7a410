/*
 * Tests how result paths are chosen so that results never land on inputs or on each other. The
 * kOverlapCases table describes folder layouts. The first test builds each layout in its own
 * numbered folder, runs RunRemoval with a text matching no line so each result equals its input,
 * and compares every regular file under that folder with the expected map. The second test drives
 * ResultNaming directly through choose and claim, writing nothing.
 */
#include "core/run/ResultNaming.h"

#include <gtest/gtest.h>

#include <map>

#include "core/run/RemovalRun.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// All paths are relative to the case's folder. results maps each result path to the input it must
// copy.
struct OverlapCase {
    const char* name;
    std::vector<std::string> inputs;  // each holds "from <its path>"
    std::string outputFolder;         // empty: results beside their inputs
    std::map<std::string, std::string> olderFiles;
    std::map<std::string, std::string> hardLinks;  // link to an input
    std::map<std::string, std::string> results;    // path to the input it comes from
    std::string absentInput = "";                  // listed, but not there
    bool keepExisting = false;
};

// A name held by an input or an earlier result is skipped by adding " (2)", " (3)" and so on
// before the extension. For three c.vcf files into out: x takes c.vcf, y finds it taken and gets
// c_removed.vcf, and z gets "c_removed (2).vcf". Older files that are no input are replaced,
// unless keepExisting is set, in which case they are skipped too.
const OverlapCase kOverlapCases[] = {
    {"the output folder holds another input of the same name",
     {"a.vcf", "sub/a.vcf"},
     "sub",
     {},
     {},
     {{"sub/a_removed.vcf", "a.vcf"}, {"sub/a_removed (2).vcf", "sub/a.vcf"}}},
    {"an input is named like another input's result",
     {"a.vcf", "a_removed.vcf"},
     "",
     {},
     {},
     {{"a_removed (2).vcf", "a.vcf"}, {"a_removed_removed.vcf", "a_removed.vcf"}}},
    {"the result name is taken by an input listed later",
     {"a_removed.vcf", "a.vcf"},
     "",
     {},
     {},
     {{"a_removed_removed.vcf", "a_removed.vcf"}, {"a_removed (2).vcf", "a.vcf"}}},
    {"same names from three folders",
     {"x/c.vcf", "y/c.vcf", "z/c.vcf"},
     "out",
     {},
     {},
     {{"out/c.vcf", "x/c.vcf"},
      {"out/c_removed.vcf", "y/c.vcf"},
      {"out/c_removed (2).vcf", "z/c.vcf"}}},
    {"older results that are no input are replaced",
     {"x/c.vcf", "y/c.vcf"},
     "out",
     {{"out/c.vcf", "older"}, {"out/c_removed.vcf", "older"}},
     {},
     {{"out/c.vcf", "x/c.vcf"}, {"out/c_removed.vcf", "y/c.vcf"}}},
    {"the result path is a second name of another input",
     {"in/a.vcf", "in/b.vcf"},
     "out",
     {},
     {{"out/a.vcf", "in/b.vcf"}},
     {{"out/a_removed.vcf", "in/a.vcf"}, {"out/b.vcf", "in/b.vcf"}}},
    {"an input listed twice gets one result",
     {"in/a.vcf", "in/a.vcf"},
     "out",
     {},
     {},
     {{"out/a.vcf", "in/a.vcf"}}},
    {"a missing input's name is kept free",
     {"in/a.vcf", "out/a.vcf"},
     "out",
     {},
     {},
     {{"out/a_removed.vcf", "in/a.vcf"}},
     "out/a.vcf"},
    {"older files are kept when the job keeps existing files",
     {"x/c.vcf", "y/c.vcf"},
     "out",
     {{"out/c.vcf", "older"}, {"out/c_removed.vcf", "older"}},
     {},
     {{"out/c_removed (2).vcf", "x/c.vcf"}, {"out/c_removed (3).vcf", "y/c.vcf"}},
     "",
     true},
    {"an older result beside its input is kept when the job keeps existing files",
     {"a.vcf"},
     "",
     {{"a_removed.vcf", "older"}},
     {},
     {{"a_removed (2).vcf", "a.vcf"}},
     "",
     true},
    {"an input listed twice keeps its one result when the job keeps existing files",
     {"in/a.vcf", "in/a.vcf"},
     "out",
     {},
     {},
     {{"out/a.vcf", "in/a.vcf"}},
     "",
     true},
};

class ResultNamingTest : public test::TempDirTest {
protected:
    // Maps each regular file's path relative to root to its content; folders do not appear.
    std::map<std::string, std::string> filesUnder(const fs::path& root) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), root).string()] = readFile(entry.path());
            }
        }
        return files;
    }
};

// Each case runs through the whole run; every file afterwards is an input as it was, an older
// file that no result replaced, or the result of the input it should come from.
TEST_F(ResultNamingTest, ResultsNeverLandOnInputsOrOnEachOther) {
    int number = 0;
    for (const OverlapCase& c : kOverlapCases) {
        const fs::path root = m_dir / std::to_string(++number);
        std::map<std::string, std::string> expected = c.olderFiles;
        RemovalJob job;
        // "zzz" matches no line, so every result's content is exactly its input's, and that shows
        // which input it came from.
        job.conditionText = "zzz";
        job.keepExisting = c.keepExisting;
        for (const std::string& input : c.inputs) {
            fs::create_directories((root / input).parent_path());
            if (input != c.absentInput) {
                expected[input] = "from " + input + "\r\n";
                writeFile(root / input, expected[input]);
            }
            job.sourcePaths.push_back((root / input).string());
        }
        for (const auto& [file, content] : c.olderFiles) {
            fs::create_directories((root / file).parent_path());
            writeFile(root / file, content);
        }
        for (const auto& [link, target] : c.hardLinks) {
            fs::create_directories((root / link).parent_path());
            fs::create_hard_link(root / target, root / link);
            // A hard link shares its target's content, so it is expected to read the same.
            expected[link] = expected[target];
        }
        if (!c.outputFolder.empty()) {
            fs::create_directories(root / c.outputFolder);
            job.saveMode = SaveMode::SaveToFolder;
            job.outputFolder = (root / c.outputFolder).string();
        }
        for (const auto& [result, input] : c.results) {
            expected[result] = "from " + input + "\r\n";
        }
        // The plain base hooks are enough, since only files and counts are checked.
        RemovalHooks hooks;
        const RemovalSummary summary = RunRemoval(job, hooks);
        EXPECT_EQ(filesUnder(root), expected) << c.name;
        // Counts each listed input that exists, so an input listed twice counts twice even though
        // it leaves one result file.
        EXPECT_EQ(summary.resultsWritten, c.inputs.size() - (c.absentInput.empty() ? 0 : 1))
            << c.name;
    }
}

TEST_F(ResultNamingTest, ChoosesWithoutWritingAndKeepsClaimsApart) {
    fs::create_directories(m_dir / "x");
    fs::create_directories(m_dir / "y");
    writeFile(m_dir / "x" / "c.vcf", "x");
    writeFile(m_dir / "y" / "c.vcf", "y");
    RemovalJob job;
    job.sourcePaths = {path("x/c.vcf"), path("y/c.vcf"), path("x/c.vcf")};
    job.saveMode = SaveMode::SaveToFolder;
    job.outputFolder = path("y");
    ResultNaming naming(job, platform::systemFiles());
    EXPECT_EQ(naming.choose(0), path("y/c_removed.vcf"));
    EXPECT_EQ(naming.choose(0), path("y/c_removed.vcf"));  // nothing claimed yet
    naming.claim(0, path("y/c_removed.vcf"));
    EXPECT_EQ(naming.choose(1), path("y/c_removed (2).vcf"));
    EXPECT_EQ(naming.choose(2), path("y/c_removed.vcf"));  // its own earlier result
    naming.claim(1, path("y/c_removed (2).vcf"));
    EXPECT_FALSE(fs::exists(m_dir / "y" / "c_removed.vcf"));
}

}  // namespace
}  // namespace tarnwick
