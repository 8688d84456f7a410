/*
 * Tests LineReader, which splits bytes from a ByteSource into lines, together with FileSource and
 * ResultFileSink, which read and write whole files. Line splitting is checked at many block sizes
 * and read sizes, so a break split across reads changes nothing. A death test runs the reader in a
 * child with a tight address-space limit to check the out-of-memory error. copyLines chains
 * source, RemovalFilter, ResultWriter and sink as a run does, then commits the sink last; until
 * commit the old file stays.
 */
#include "core/text/TextFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <vector>

#include "core/match/TextMatcher.h"
#include "core/rules/RemovalFilter.h"
#include "core/run/ResultWriter.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;
using test::StringSource;

// `step` caps how many bytes each read of the source hands out; SIZE_MAX leaves reads limited only
// by the block size.
Lines readAll(const std::string& bytes, std::size_t blockSize, std::size_t step = SIZE_MAX) {
    StringSource source(bytes, step);
    LineReader reader(source, "test", blockSize);
    Lines lines;
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// Only LF or CR LF ends a line; a CR not directly before LF is kept as text, a final break adds no
// line, and even an empty file yields one blank line.
const ReadCase kReadCases[] = {
    {"empty file is one blank line", "", {""}},
    {"only CR LF is one blank line", "\r\n", {""}},
    {"two breaks are two blank lines", "\r\n\r\n", {"", ""}},
    {"last line without a break", "a\r\nb", {"a", "b"}},
    {"final break adds no line", "a\r\nb\r\n", {"a", "b"}},
    {"LF alone ends a line", "a\nb\n", {"a", "b"}},
    {"mixed breaks", "a\r\n\nb\nc\r\n", {"a", "", "b", "c"}},
    {"lone CR is part of the line", "a\rb\r\n", {"a\rb"}},
    {"CR CR LF keeps the first CR", "a\r\r\n", {"a\r"}},
    {"CR at the very end stays", "a\r", {"a\r"}},
    {"bytes above 127 and NUL pass",
     std::string("\xEF\xBB\xBF\xD0\x98\0\xFF\r\n", 9),
     {std::string("\xEF\xBB\xBF\xD0\x98\0\xFF", 7)}},
};

TEST(LineReader, SplitsLinesAtEveryBlockSize) {
    for (const auto& c : kReadCases) {
        for (const std::size_t blockSize : {1u, 2u, 3u, 7u, 1024u}) {
            EXPECT_EQ(readAll(c.bytes, blockSize), c.lines) << c.name << ", block " << blockSize;
            // A large block with one byte per read shows that breaks split across reads are still
            // found.
            EXPECT_EQ(readAll(c.bytes, 1024, 1), c.lines) << c.name << ", one byte per read";
        }
    }
}

TEST(LineReader, ALineLongerThanTheBlockIsWhole) {
    const std::string longLine(10000, 'x');
    EXPECT_EQ(readAll("a\r\n" + longLine + "\r\nb", 16), (Lines{"a", longLine, "b"}));
}

// FF FE followed by two zero bytes is taken as UTF-32 rather than UTF-16, so the four-byte marks
// are told apart from the two-byte ones.
TEST(LineReader, RefusesUtf16AndUtf32) {
    const std::pair<std::string, const char*> cases[] = {
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         "UTF-16"},
        {std::string("\xFE\xFF\0a", 4), "UTF-16"},
        {std::string("\xFF\xFE\0\0", 4), "UTF-32"},
        {std::string("\0\0\xFE\xFF", 4), "UTF-32"},
    };
    for (const auto& [bytes, encoding] : cases) {
        try {
            // A block of 2 and one byte per read make the mark arrive in pieces.
            readAll(bytes, 2, 1);
            ADD_FAILURE() << encoding << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.step(), RemovalStep::ReadSource);
            EXPECT_EQ(std::string(error.what()),
                      std::string("test: ") + encoding + " text is not supported");
        }
    }
    // A lone FF, too short for any mark, is read as an ordinary byte.
    EXPECT_EQ(readAll("\xFF", 4), (Lines{"\xFF"}));
}

// Hands out one endless line.
class EndlessLine final : public ByteSource {
public:
    // Fills every buffer completely and never ends, so no line break or end of file ever comes.
    std::size_t read(char* buffer, std::size_t size) override {
        std::memset(buffer, 'a', size);
        return size;
    }
};

// Runs in a child process whose address space is limited to a little more than it uses.
void readEndlessLineWithLittleMemory() {
    // The first field of statm is the program's total size in pages; the limit leaves 256 MiB on
    // top of that.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit limit{pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20),
                       RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    EndlessLine source;
    std::string_view line;
    try {
        LineReader(source, "endless.txt").next(line);
    } catch (const FileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        // Exit code 0 means the expected read-source error, 1 another step, and 2 that the reader
        // returned without throwing.
        std::exit(error.step() == RemovalStep::ReadSource ? 0 : 1);
    }
    std::exit(2);
}

TEST(LineReaderDeathTest, ALineThatMemoryCannotHoldFailsTheFileSayingHowLong) {
#ifdef TARNWICK_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers reserve more address space than a limit would leave";
#endif
    // The threadsafe style runs the death test statement in a fresh copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        readEndlessLineWithLittleMemory(), ::testing::ExitedWithCode(0),
        "cannot read endless.txt: not enough memory to hold a line longer than [0-9]+\\.[0-9] MiB");
}

class TextFileTest : public test::TempDirTest {
protected:
    // Reads one file and writes its lines, unchanged but for their breaks, as another, as a run
    // does with a rule that keeps every line.
    void copyLines(const std::string& from, const std::string& to) {
        // The rule removes line number 0, so every line is kept.
        const TextMatcher matcher("", TextEncoding::Utf8);
        FileSource source(path(from));
        ResultFileSink sink(path(to));
        ResultWriter writer([&]() -> ByteSink& { return sink; }, from);
        RemovalFilter(RemovalRule::RemoveLineNumber, matcher, 0).run(source, from, writer);
        // Commit comes after the filter, so a failure thrown before it leaves any older file
        // untouched.
        sink.commit();
    }
};

TEST_F(TextFileTest, ReadThenWriteKeepsEveryByteAndUsesCrLf) {
    // Includes a lone E9 byte, which is not valid UTF-8, to show bytes pass through unchecked.
    test::writeFile(m_dir / "in.txt", "\xC3\xA9t\xE9\nline\r\nlast");
    copyLines("in.txt", "out.txt");
    // The LF becomes CR LF and the last line gains a CR LF it did not have.
    EXPECT_EQ(test::readFile(m_dir / "out.txt"), "\xC3\xA9t\xE9\r\nline\r\nlast\r\n");
}

TEST_F(TextFileTest, WritingReplacesTheWholeOldContent) {
    test::writeFile(m_dir / "out.txt", "a much longer old content\r\n");
    test::writeFile(m_dir / "in.txt", "");
    copyLines("in.txt", "out.txt");
    // An empty input is one blank line, written as a single CR LF, and nothing of the longer old
    // content remains.
    EXPECT_EQ(test::readFile(m_dir / "out.txt"), "\r\n");
}

TEST_F(TextFileTest, WritingIntoAMissingFolderFailsAndLeavesNoFile) {
    test::writeFile(m_dir / "in.txt", "a");
    EXPECT_THROW(copyLines("in.txt", "missing/out.txt"), FileError);
    // The sink does not create the missing folder.
    EXPECT_FALSE(test::fs::exists(m_dir / "missing"));
}

TEST_F(TextFileTest, ReadingAMissingFileNamesTheFileAndTheReason) {
    try {
        copyLines("missing.vcf", "out.vcf");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.step(), RemovalStep::ReadSource);
        EXPECT_EQ(std::string(error.what()),
                  "cannot open " + path("missing.vcf") + ": No such file or directory");
    }
    // A directory cannot be opened as a source.
    EXPECT_THROW(FileSource source(m_dir.string()), FileError);
}

TEST_F(TextFileTest, AFailedResultLeavesTheOlderFileAndNoTemporaryFile) {
    test::writeFile(m_dir / "out.txt", "old\r\n");
    {
        ResultFileSink sink(path("out.txt"));
        sink.write("new", 3);
    }  // never committed
    EXPECT_EQ(test::readFile(m_dir / "out.txt"), "old\r\n");
    // The folder holds only out.txt, so the uncommitted temporary was removed when the sink was
    // destroyed.
    EXPECT_EQ(std::distance(test::fs::directory_iterator(m_dir), {}), 1);
}

}  // namespace
}  // namespace tarnwick
