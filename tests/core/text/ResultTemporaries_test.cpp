/*
 * Tests the clean-up that a result sink runs before it writes into a folder: it removes leftover
 * temporaries named `.tarnwick-<boot>-<pid>-<n>` only when they are files of the current boot, of
 * a process that no longer exists and of this user. MachineFiles fakes the boot id, the live
 * processes and file ownership on top of the real file calls. It also refuses nameless files, so
 * every sink must make a named temporary. The last test checks the real system calls that supply
 * the boot id and process liveness.
 */
#include "core/text/ResultTemporaries.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "core/run/RemovalRun.h"
#include "core/text/ByteStream.h"
#include "support/FaultyFiles.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Process ids that processExists treats as gone, alive, and alive but owned by another user.
constexpr long kGone = 4000001;
constexpr long kLive = 4000002;
constexpr long kOtherUsers = 4000003;

// The real file calls on a file system without nameless files, on a machine whose boot id and
// live processes the test chooses; files named `foreign` belong to another user.
class MachineFiles final : public test::FaultyFiles {
public:
    // With nameless files refused, the sink falls back to a named temporary that shows up in the
    // folder.
    MachineFiles() { failWith({"createUnnamed", EOPNOTSUPP}); }
    using FaultyFiles::status;
    int status(const std::string& path, platform::FileStatus& status) override {
        const int result = Files::status(path, status);
        // Only a successful lookup is changed; any path ending in `foreign` reports an owner other
        // than the current user.
        if (result == 0 && !foreign.empty() && path.ends_with(foreign)) {
            status.owner = platform::userId() + 1;
        }
        return result;
    }
    std::string bootId() override { return boot; }
    bool processExists(long pid) override {
        return pid == platform::processId() || pid == kLive || pid == kOtherUsers;
    }
    std::string boot = "5eed-b007";
    std::string foreign;
};

// Builds a leftover name whose counter is 0; the boot part can be replaced to fake another boot or
// none.
std::string leftover(long pid, const std::string& boot = "5eed-b007") {
    return ".tarnwick-" + boot + "-" + std::to_string(pid) + "-0";
}

class ResultTemporariesTest : public test::TempDirTest {
protected:
    // Sorted so the listing can be compared with an expected list regardless of directory order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes one result through a sink of `files`; returns what it removed.
    std::vector<std::string> writeResult(MachineFiles& files, const std::string& name) {
        ResultFileSink sink(path(name), 0644, files);
        sink.write("A\r\n", 3);
        sink.commit();
        return sink.leftoversRemoved();
    }
    // The trailing slash matches the form of the paths that the clean-up reports.
    std::string folder() const { return m_dir.string() + "/"; }
};

TEST_F(ResultTemporariesTest, OnlyFilesOfThisBootsGoneProcessesOfThisUserAreRemoved) {
    MachineFiles files;
    files.foreign = leftover(kOtherUsers);
    // Belongs to this very process, which is alive, so it must survive even though its counter
    // differs.
    const std::string own = ".tarnwick-5eed-b007-" + std::to_string(platform::processId()) + "-3";
    // Each name misses one condition: a live process, this process, another boot, no boot part, an
    // extra suffix, an empty counter, a dash where the pid starts, no leading dot, or another user
    // as owner.
    const std::vector<std::string> kept = {
        leftover(kLive),
        own,
        leftover(kGone, "0ther-b007"),
        ".tarnwick-" + std::to_string(kGone) + "-0",
        leftover(kGone) + ".vcf",
        ".tarnwick-5eed-b007-" + std::to_string(kGone) + "-",
        ".tarnwick-5eed-b007--1-0",
        "tarnwick-5eed-b007-" + std::to_string(kGone) + "-0",
        leftover(kOtherUsers),
    };
    for (const std::string& name : kept) {
        test::writeFile(m_dir / name, "x");
    }
    const std::string gone = leftover(kGone);
    // A directory with a fully matching name must stay; only the matching file is removed.
    const std::string goneFolder = ".tarnwick-5eed-b007-" + std::to_string(kGone) + "-1";
    test::writeFile(m_dir / gone, "partial");
    fs::create_directory(m_dir / goneFolder);

    std::vector<std::string> whileWriting;
    // Snapshots the folder on the first write, while the result's own temporary exists and before
    // it is committed.
    files.beforeCall = [&](const std::string& call) {
        if (call == "write") {
            whileWriting = entries();
        }
    };
    // The removed list holds exactly one path, the full path of the gone process's partial file.
    EXPECT_EQ(writeResult(files, "out.vcf"), std::vector<std::string>{folder() + gone});
    std::vector<std::string> expected = kept;
    expected.push_back(goneFolder);
    expected.push_back("out.vcf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    // The result's own temporary carries the boot id and this process.
    const std::string ownPrefix = ".tarnwick-5eed-b007-" + std::to_string(platform::processId());
    EXPECT_EQ(std::count_if(whileWriting.begin(), whileWriting.end(),
                            [&](const std::string& name) {
                                return name.starts_with(ownPrefix) && name != own;
                            }),
              1);
}

// The same MachineFiles, and so the same process, writes twice into one folder: the second sink
// does not scan again, so the recreated leftover survives.
TEST_F(ResultTemporariesTest, AFolderIsLookedAtOncePerProcess) {
    MachineFiles files;
    test::writeFile(m_dir / leftover(kGone), "x");
    EXPECT_EQ(writeResult(files, "a.vcf").size(), 1u);
    test::writeFile(m_dir / leftover(kGone), "x");
    EXPECT_TRUE(writeResult(files, "b.vcf").empty());
    EXPECT_TRUE(fs::exists(m_dir / leftover(kGone)));
}

// A run says once which leftovers it removed from a folder it writes into.
TEST_F(ResultTemporariesTest, TheRunReportsTheLeftoversItRemoved) {
    // Records every report so the test can check that the run reports once, not once per result.
    struct Hooks final : RemovalHooks {
        void leftoversRemoved(const std::vector<std::string>& paths) override {
            reports.push_back(paths);
        }
        std::vector<std::vector<std::string>> reports;
    } hooks;
    MachineFiles files;
    fs::create_directory(m_dir / "out");
    test::writeFile(m_dir / "out" / leftover(kGone), "partial");
    test::writeFile(m_dir / "a.vcf", "A\r\n");
    test::writeFile(m_dir / "b.vcf", "B\r\n");
    RemovalJob job;
    job.sourcePaths = {path("a.vcf"), path("b.vcf")};
    job.conditionText = "zzz";
    job.saveMode = SaveMode::SaveToFolder;
    job.outputFolder = path("out");
    // Both sources go into the same output folder, yet a single report carries the one removed
    // path.
    EXPECT_EQ(RunRemoval(job, hooks, files).resultsWritten, 2u);
    EXPECT_EQ(
        hooks.reports,
        (std::vector<std::vector<std::string>>{{(m_dir / "out" / leftover(kGone)).string()}}));
}

// With an empty boot id even a name with an empty boot part is left alone, so nothing is matched
// against an unknown boot.
TEST_F(ResultTemporariesTest, WithoutABootIdNothingIsRemoved) {
    MachineFiles files;
    files.boot.clear();
    test::writeFile(m_dir / leftover(kGone, ""), "x");
    EXPECT_TRUE(removeLeftoverTemporaries(files, folder()).empty());
    EXPECT_TRUE(fs::exists(m_dir / leftover(kGone, "")));
}

TEST(SystemFiles, TellTheBootIdAndWhichProcessesExist) {
    platform::Files& files = platform::systemFiles();
    if (!fs::exists("/proc/sys/kernel/random/boot_id")) {
        GTEST_SKIP() << "this system does not tell its boot id";
    }
    std::string bootId = test::readFile("/proc/sys/kernel/random/boot_id");
    // The file ends in a line feed that bootId does not return.
    bootId.pop_back();  // the line feed
    EXPECT_EQ(files.bootId(), bootId);
    EXPECT_TRUE(files.processExists(platform::processId()));
    // The child exits at once; after waitpid has reaped it, its pid names no process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(files.processExists(child));
}

}  // namespace
}  // namespace tarnwick
