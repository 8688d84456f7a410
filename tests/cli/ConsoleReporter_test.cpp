// The progress line on standard error and what goes to standard output on the same terminal.

#include "cli/ConsoleReporter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace tarnwick::cli {
namespace {

namespace fs = std::filesystem;

// Standard output and standard error written to one file while it lives, in the order the bytes
// come, as a terminal shows them.
class OneOutputFile {
public:
    // The original descriptors are duplicated before redirecting so the destructor can restore
    // them. Standard output is flushed first, so bytes buffered earlier go to their old target and
    // not into the file.
    explicit OneOutputFile(const fs::path& file)
        : m_savedOutput(::dup(STDOUT_FILENO)), m_savedError(::dup(STDERR_FILENO)) {
        std::fflush(stdout);
        // Both descriptors share one open file, so writes from either land one after the other in
        // the order they were made.
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(descriptor, STDOUT_FILENO);
        ::dup2(descriptor, STDERR_FILENO);
        ::close(descriptor);
    }
    ~OneOutputFile() {
        // Flushing before restoring makes buffered standard output land in the file, not on the
        // restored terminal.
        std::fflush(stdout);
        ::dup2(m_savedOutput, STDOUT_FILENO);
        ::dup2(m_savedError, STDERR_FILENO);
        ::close(m_savedOutput);
        ::close(m_savedError);
    }
    OneOutputFile(const OneOutputFile&) = delete;
    OneOutputFile& operator=(const OneOutputFile&) = delete;

private:
    int m_savedOutput;
    int m_savedError;
};

class ConsoleReporterTest : public test::TempDirTest {};

TEST_F(ConsoleReporterTest, TheProgressLineMakesWayForStandardOutputOnItsTerminal) {
    // A carriage return plus the erase-to-end-of-line sequence clears the progress line. On a
    // shared terminal it is cleared before output; otherwise it stays and is cleared only when the
    // run finishes.
    const std::string clear = "\r\033[K";
    const struct {
        const char* name;
        bool showProgress;
        bool progressSharesOutput;
        std::string shown;
    } cases[] = {
        {"same terminal", true, true, clear + "[1/1] -" + clear + "b\nc\n"},
        {"output elsewhere", true, false, clear + "[1/1] -b\nc\n" + clear},
        {"no progress", false, true, "b\nc\n"},
    };
    for (const auto& c : cases) {
        ConsoleReporter reporter(c.showProgress, c.progressSharesOutput, FileListing::None);
        reporter.setSources({"-"});
        {
            const OneOutputFile output(m_dir / "shown");
            reporter.fileStarting(1, 1, "-");
            ByteSink* result = reporter.suppliedStreams(1)->sink;
            result->write("b\n", 2);
            result->write("c\n", 2);
            reporter.finished(RemovalSummary{});
        }
        EXPECT_EQ(test::readFile(m_dir / "shown"), c.shown) << c.name;
    }
}

TEST_F(ConsoleReporterTest, FilesOverFourMebibytesShowTheShareRead) {
    const std::string clear = "\r\033[K";
    // 8 MiB is above the threshold and shows a share; exactly 4 MiB is not, so small.vcf shows no
    // percentage, and a total of 0 adds nothing.
    const std::uint64_t big = std::uint64_t{8} << 20;
    const std::uint64_t small = std::uint64_t{4} << 20;
    ConsoleReporter reporter(true, false, FileListing::None);
    {
        const OneOutputFile output(m_dir / "shown");
        reporter.fileStarting(1, 2, "big.vcf");
        reporter.fileProgress(1, 0, big);
        reporter.fileProgress(1, 1, big);
        reporter.fileProgress(1, big / 2, big);
        reporter.fileProgress(1, big, big);
        reporter.fileStarting(2, 2, "small.vcf");
        reporter.fileProgress(2, small / 2, small);
        reporter.fileProgress(2, small / 2, 0);
    }
    // Four progress calls give three shares: 1 byte of 8 MiB is still 0%, already shown, so it is
    // not drawn again. There is no final clear because finished is never called.
    EXPECT_EQ(test::readFile(m_dir / "shown"),
              clear + "[1/2] big.vcf" + clear + "[1/2] big.vcf 0%" + clear + "[1/2] big.vcf 50%" +
                  clear + "[1/2] big.vcf 100%" + clear + "[2/2] small.vcf");
}

}  // namespace
}  // namespace tarnwick::cli
