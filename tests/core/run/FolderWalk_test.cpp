/*
 * Checks the folder walk: CollectFolderFiles gathers matching files breadth-first, level by level,
 * ListFolderFiles lists one folder sorted by name with case ignored, and GetSubDirectories2016
 * appends subfolders to a caller's list. A FolderWalkHooks object goes along with each walk,
 * taking a yield before work, honouring requestStop, and receiving a FolderWalkFailure for each
 * folder that cannot be listed, after which the walk goes on. Tests cover ordering, pattern
 * matching and hidden names, links that loop, unreadable folders, running out of descriptors,
 * paths over PATH_MAX, stops and exceptions, and file attributes.
 */
#include "core/run/FolderWalk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class FolderWalkTest : public test::TempDirTest {
protected:
    // Creates any missing parent folders so nested paths can be named directly.
    void touch(const std::string& relative) {
        fs::create_directories((m_dir / relative).parent_path());
        test::writeFile(m_dir / relative, "x");
    }
    // Strips m_dir plus one separator so expectations can be written as relative paths; every
    // returned path is taken to start with m_dir and a slash.
    std::vector<std::string> collect(std::string_view pattern) {
        std::vector<std::string> found;
        for (const std::string& file : CollectFolderFiles(m_dir.string(), pattern)) {
            found.push_back(file.substr(m_dir.string().size() + 1));
        }
        return found;
    }
};

// Root files come first, then level-one folders a and b in name order, then a/a1, then a/a1/deep.
TEST_F(FolderWalkTest, FilesComeFolderByFolderBreadthFirst) {
    for (const char* file : {"R.vcf", "b/B.vcf", "a/A.vcf", "a/a1/A1.vcf", "a/a1/deep/D.vcf"}) {
        touch(file);
    }
    EXPECT_EQ(collect("*.vcf"), (std::vector<std::string>{"R.vcf", "a/A.vcf", "b/B.vcf",
                                                          "a/a1/A1.vcf", "a/a1/deep/D.vcf"}));
}

// By these expectations the tilde name and .hidden.vcf are skipped while the read-only dot file is
// kept; *.vcf matches D.VCF with case ignored, and *.* also matches noext.
TEST_F(FolderWalkTest, ExtensionTildeAndHiddenFiles) {
    for (const char* file : {"a.vcf", "b.txt", "~c.vcf", "D.VCF", ".hidden.vcf", "noext"}) {
        touch(file);
    }
    touch(".readonly-hidden.vcf");
    fs::permissions(m_dir / ".readonly-hidden.vcf", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(collect("*.vcf"),
              (std::vector<std::string>{".readonly-hidden.vcf", "a.vcf", "D.VCF"}));
    EXPECT_EQ(collect("*.*"), (std::vector<std::string>{".readonly-hidden.vcf", "a.vcf", "b.txt",
                                                        "D.VCF", "noext"}));
}

// B.vcf and b.vcf tie once case is ignored and are then ordered by bytes, so B (0x42) precedes b
// (0x62); the non-ASCII names come after, as their UTF-8 bytes lie above ASCII.
TEST_F(FolderWalkTest, NamesSortWithCaseIgnoredAndTiesByBytes) {
    for (const char* file : {"b.vcf", "B.vcf", "a.vcf", "Ä.vcf", "ä2.vcf", "C.vcf"}) {
        touch(file);
    }
    EXPECT_EQ(ListFolderFiles(m_dir.string(), "*.vcf"),
              (std::vector<std::string>{"a.vcf", "B.vcf", "b.vcf", "C.vcf", "Ä.vcf", "ä2.vcf"}));
}

// Only the set of files matters here, so both lists are sorted before comparing.
TEST_F(FolderWalkTest, EveryFolderNameIsWalked) {
    const char* const folders[] = {
        ".hidden", "q?", "esc\x1B[31m", "bad\x01name", "bad\xFFutf8", "ctl\xC2\x85", "Ünïcødé",
    };
    std::vector<std::string> expected;
    for (const std::string folder : folders) {
        touch(folder + "/in.vcf");
        expected.push_back(folder + "/in.vcf");
    }
    std::vector<std::string> found = collect("*.vcf");
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// a/loop points back at the root and alias points at a; x.vcf must still come out once, under its
// real path a/x.vcf.
TEST_F(FolderWalkTest, LinkedFoldersAreWalkedOnce) {
    touch("a/x.vcf");
    fs::create_directory_symlink(m_dir, m_dir / "a" / "loop");
    fs::create_directory_symlink(m_dir / "a", m_dir / "alias");
    EXPECT_EQ(collect("*.vcf"), (std::vector<std::string>{"a/x.vcf"}));
}

TEST_F(FolderWalkTest, AFolderThatCannotBeListedDropsOutWithItsFiles) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    touch("locked/in.vcf");
    touch("open/in.vcf");
    // Owner execute without read: the folder can be entered but not listed.
    fs::permissions(m_dir / "locked", fs::perms::owner_exec);
    EXPECT_EQ(collect("*.vcf"), (std::vector<std::string>{"open/in.vcf"}));
    // Puts owner rights back once the check is done; it runs even after a failed EXPECT since
    // those do not return.
    fs::permissions(m_dir / "locked", fs::perms::owner_all);
}

// Counts the walk's yields; from the yield numbered `stopAt` on it asks for a stop, and at the one
// numbered `throwAt` it throws.
class CountingWalk final : public FolderWalkHooks {
public:
    // The throw is checked before the stop, so when both numbers are equal that yield throws.
    void yield() override {
        ++yields;
        if (yields == throwAt) {
            throw std::runtime_error("yield failed");
        }
        if (yields >= stopAt) {
            requestStop();
        }
    }
    int yields = 0;
    int stopAt = INT_MAX;
    int throwAt = INT_MAX;
};

// Reads /proc/self/fd; the iterator's own descriptor is counted on every call, so before and after
// counts stay comparable.
std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(FolderWalkTest, DeepTreesComeLevelByLevelWithFewYields) {
    // Two chains, L/l/l... and r/R/R..., 120 levels each, so 241 folders with the root.
    constexpr int kDepth = 120;
    std::string left = "L";
    std::string right = "r";
    std::vector<std::string> expected{m_dir.string() + "/"};
    for (int level = 0; level < kDepth; ++level) {
        fs::create_directory(m_dir / left);
        fs::create_directory(m_dir / right);
        // Folders are expected as full paths with a trailing slash, alternating L and r at each
        // level because the walk goes level by level.
        expected.push_back(path(left) + "/");
        expected.push_back(path(right) + "/");
        left += "/l";
        right += "/R";
    }
    CountingWalk walk;
    std::vector<std::string> folders{expected.front()};
    GetSubDirectories2016(folders, true, walk);
    EXPECT_EQ(folders, expected);
    // A yield before each folder is listed, one for each subfolder and one as it is appended.
    EXPECT_LE(walk.yields, 3 * static_cast<int>(expected.size()));
}

// Each stopAt asks for the stop at that yield; the walk must yield exactly that many times and
// return no files, even when stopped after some folders were read.
TEST_F(FolderWalkTest, AStopEndsTheWalkAndListsNoMoreFiles) {
    touch("top.vcf");
    touch("a/x.vcf");
    touch("a/b/y.vcf");
    for (const int stopAt : {1, 2, 3, 5}) {
        SCOPED_TRACE(stopAt);
        CountingWalk walk;
        walk.stopAt = stopAt;
        EXPECT_TRUE(CollectFolderFiles(m_dir.string(), "*.vcf", walk).empty());
        EXPECT_EQ(walk.yields, stopAt);
    }
}

// For each of the first four yields throwing, the count of open descriptors must return to what it
// was, so every folder opened so far was closed on the way out.
TEST_F(FolderWalkTest, AThrowingYieldLeavesNoFolderOpen) {
    touch("a/b/x.vcf");
    touch("c/y.vcf");
    const std::size_t before = openDescriptors();
    for (const int throwAt : {1, 2, 3, 4}) {
        SCOPED_TRACE(throwAt);
        CountingWalk walk;
        walk.throwAt = throwAt;
        EXPECT_THROW(CollectFolderFiles(m_dir.string(), "*.vcf", walk), std::runtime_error);
        EXPECT_EQ(openDescriptors(), before);
    }
}

// Lets no further descriptor be opened while it lives.
class NoMoreDescriptors {
public:
    // dup(0) returns the lowest free descriptor number; setting the soft limit to that number
    // makes any further open fail with EMFILE. It relies on descriptor 0 being open and keeps the
    // hard limit from m_saved.
    NoMoreDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit none = m_saved;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    // Restores both limits as read in the constructor.
    ~NoMoreDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

class FailureLog final : public FolderWalkHooks {
public:
    // Keeps failures in the order the walk reports them.
    void failure(const FolderWalkFailure& failure) override { failures.push_back(failure); }
    std::vector<FolderWalkFailure> failures;
};

TEST_F(FolderWalkTest, FoldersThatCannotBeOpenedAreReportedAndTheWalkGoesOn) {
#ifdef TARNWICK_SANITIZED_BUILD
    GTEST_SKIP() << "the undefined-behaviour checker opens a pipe to test each virtual call, which "
                    "fails without free descriptors";
#endif
    touch("a/sub/x.vcf");
    touch("b/sub/y.vcf");
    // The given folders carry a trailing slash, matching how the walk names folders.
    const std::vector<std::string> given{path("a") + "/", path("b") + "/"};
    std::vector<std::string> folders = given;
    FailureLog log;
    {
        // The limit lives only for the walk, so the checks below run with descriptors available
        // again.
        const NoMoreDescriptors limit;
        GetSubDirectories2016(folders, true, log);
    }
    // No subfolders could be listed, so nothing is appended to the given list.
    EXPECT_EQ(folders, given);
    ASSERT_EQ(log.failures.size(), 2u);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const FolderWalkFailure& failure = log.failures[i];
        EXPECT_EQ(failure.step, FolderWalkStep::ListSubfolders);
        EXPECT_EQ(failure.reason, std::strerror(EMFILE));
        // Each failure names the folder exactly as given, then the system's reason.
        EXPECT_EQ(failure.description, "cannot list " + given[i] + ": " + failure.reason);
    }
}

// Makes `depth` nested folders named `name` below `parent` through descriptors, as no path can
// reach the deepest of them; a file "in.vcf" in each.
void makeDeepTree(const fs::path& parent, const std::string& name, int depth) {
    // Works relative to an open folder descriptor, closing each level once the next is open, so no
    // path longer than one name is ever passed to the system.
    int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(::mkdirat(folder, name.c_str(), 0700), 0) << std::strerror(errno);
        const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        ASSERT_GE(below, 0);
        folder = below;
        ::close(::openat(folder, "in.vcf", O_WRONLY | O_CREAT, 0600));
    }
    ::close(folder);
}

TEST_F(FolderWalkTest, AFolderPastThePathLimitIsReportedAndTheWalkGoesOn) {
    const std::string name(200, 'd');
    // With PATH_MAX at 4096, as on Linux, this makes 22 levels of 200-character names, more than
    // the limit can reach.
    makeDeepTree(m_dir, name, PATH_MAX / 200 + 2);
    touch("z/in.vcf");
    FailureLog log;
    const std::vector<std::string> files = CollectFolderFiles(m_dir.string(), "*.vcf", log);
    // Every folder whose path the system takes is walked, the one past the limit is named.
    std::string reachable = m_dir.string() + "/";
    std::vector<std::string> expected;
    // Adds one level while the next folder's path, with its slash, stays under PATH_MAX; the loop
    // ends with reachable at the deepest listable folder.
    while (reachable.size() + name.size() + 1 < PATH_MAX) {
        reachable += name + "/";
        expected.push_back(reachable + "in.vcf");
    }
    // z/in.vcf sits at level one, after the first deep folder's file, since "d..." sorts before
    // "z".
    expected.insert(expected.begin() + 1, path("z/in.vcf"));
    EXPECT_EQ(files, expected);
    const std::string reason = std::strerror(ENAMETOOLONG);
    // Only the first folder past the limit is reported; nothing below it is reached.
    ASSERT_EQ(log.failures.size(), 1u);
    EXPECT_EQ(log.failures[0].reason, reason);
    EXPECT_EQ(log.failures[0].description, "cannot list " + reachable + name + "/: " + reason);
}

TEST_F(FolderWalkTest, FilesAndAttributes) {
    touch("plain.vcf");
    touch(".hidden");
    EXPECT_TRUE(IsExistingFile(path("plain.vcf")));
    EXPECT_FALSE(IsExistingFile(m_dir.string()));
    EXPECT_FALSE(IsExistingFile(path("missing")));
    // A plain file reports only kArchive; a dot name adds kHidden; a folder reports kFolder; a
    // missing path gives -1.
    EXPECT_EQ(FileAttributes(path("plain.vcf")), Attribute::kArchive);
    EXPECT_EQ(FileAttributes(path(".hidden")), Attribute::kHidden | Attribute::kArchive);
    EXPECT_EQ(FileAttributes(m_dir.string()), Attribute::kFolder);
    EXPECT_EQ(FileAttributes(path("missing")), -1);
    // A missing folder lists as empty.
    EXPECT_TRUE(ListFolderFiles(path("missing"), "*.*").empty());
}

}  // namespace
}  // namespace tarnwick
