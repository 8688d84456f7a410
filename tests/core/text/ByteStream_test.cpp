/*
 * Tests the byte stream's FileSource and ResultFileSink against a temporary folder. A read fails
 * once the file's size changes after opening. A result shows no file under its final name while
 * written, and leaves nothing after a failed write. Creation uses the requested mode. FaultyFiles
 * injects errors into named calls, and its beforeCall hook lets the test look at the folder in the
 * middle of a write.
 */
#include "core/text/ByteStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "core/text/FileError.h"
#include "support/FaultyFiles.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

class ByteStreamTest : public test::TempDirTest {
protected:
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reads in 4096-byte chunks until read returns 0 at the end of the file.
    std::string readAll(FileSource& source) {
        std::string text;
        char buffer[4096];
        while (const std::size_t count = source.read(buffer, sizeof buffer)) {
            text.append(buffer, count);
        }
        return text;
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(const fs::path&)> change;  // applied after the file was opened
};

TEST_F(ByteStreamTest, AFileThatChangesSizeWhileReadFails) {
    // Each change happens after the source is opened. Shrinking, growing and emptying must all
    // throw FileError at ReadSource, with "cannot read <path>: " before the reason. Emptying shows
    // that reaching the end early is also caught.
    const ChangeCase cases[] = {
        {"shrinks", [](const fs::path& file) { fs::resize_file(file, 100); }},
        {"grows", [](const fs::path& file) { test::appendFile(file, "N:late\r\n"); }},
        {"is emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    };
    for (const auto& c : cases) {
        writeFile(m_dir / "in.vcf", std::string(10000, 'x'));
        FileSource source(path("in.vcf"));
        c.change(m_dir / "in.vcf");
        try {
            readAll(source);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const FileError& error) {
            EXPECT_EQ(error.step(), RemovalStep::ReadSource) << c.name;
            EXPECT_EQ(error.reason(), "the file changed while it was read") << c.name;
            EXPECT_EQ(std::string(error.what()),
                      "cannot read " + path("in.vcf") + ": the file changed while it was read")
                << c.name;
        }
    }
    writeFile(m_dir / "in.vcf", "N:same\r\n");
    // A file left alone reads back whole.
    FileSource unchanged(path("in.vcf"));
    EXPECT_EQ(readAll(unchanged), "N:same\r\n");
}

// Where the file system has no nameless files the result is written under a hidden name that
// only a finished result leaves; the nameless file shows no name at all while it is written.
TEST_F(ByteStreamTest, AResultHasNoVisiblePartWhileItIsWritten) {
    struct Case {
        const char* name;
        int unnamedError;  // 0: nameless files work
        std::size_t entriesWhileWriting;
    };
    // EOPNOTSUPP and EISDIR from the unnamed create are both handled as having no nameless files,
    // and fall back to one hidden named file.
    const Case cases[] = {
        {"nameless file", 0, 0},
        {"no nameless files", EOPNOTSUPP, 1},
        {"no nameless files on an older kernel", EISDIR, 1},
    };
    for (const auto& c : cases) {
        for (const bool writeFails : {false, true}) {
            fs::remove_all(m_dir);
            fs::create_directories(m_dir);
            test::FaultyFiles files;
            if (c.unnamedError != 0) {
                files.failWith({"createUnnamed", c.unnamedError});
            }
            if (writeFails) {
                files.failWith({"write", ENOSPC, 1});
            }
            std::vector<std::string> whileWriting;
            files.beforeCall = [&](const std::string& call) {
                if (call == "write") {
                    // Taken just before each write call, so it shows what is visible in the middle
                    // of a write.
                    whileWriting = folderEntries();
                }
            };
            const std::string label = std::string(c.name) + (writeFails ? ", disk full" : "");
            try {
                ResultFileSink sink(path("out.vcf"), 0644, files);
                sink.write("A\r\n", 3);
                sink.write("B\r\n", 3);
                sink.commit();
                EXPECT_FALSE(writeFails) << label;
                EXPECT_EQ(readFile(m_dir / "out.vcf"), "A\r\nB\r\n") << label;
            } catch (const FileError& error) {
                EXPECT_TRUE(writeFails) << label << ": " << error.what();
                EXPECT_EQ(std::string(error.what()),
                          "cannot write " + path("out.vcf") + ": No space left on device");
                // After a failed write the folder is empty: neither the hidden file nor out.vcf
                // remains.
                EXPECT_EQ(folderEntries(), std::vector<std::string>{}) << label;
            }
            ASSERT_EQ(whileWriting.size(), c.entriesWhileWriting) << label;
            if (c.entriesWhileWriting == 1) {
                EXPECT_TRUE(whileWriting[0].starts_with(".tarnwick-")) << whileWriting[0];
            }
        }
    }
}

TEST_F(ByteStreamTest, ResultsGetTheirPermissionsFromTheStart) {
    struct Case {
        unsigned requested;
        mode_t umask;
        bool olderResult;
        unsigned expected;
    };
    // For example, 0644 under umask 077 gives 0600, and 0666 under 027 gives 0640. An older 0666
    // file does not raise the result's mode: 0600 stays 0600.
    const Case cases[] = {
        {0600, 022, false, 0600}, {0600, 022, true, 0600},  {0644, 077, false, 0600},
        {0755, 022, true, 0755},  {0666, 027, false, 0640},
    };
    for (const auto& c : cases) {
        fs::remove(m_dir / "out.vcf");
        if (c.olderResult) {
            writeFile(m_dir / "out.vcf", "older\r\n");
            fs::permissions(m_dir / "out.vcf", fs::perms(0666));
        }
        // umask is process-wide, so it is set only around this creation and restored afterwards.
        const mode_t previous = ::umask(c.umask);
        test::FaultyFiles files;
        {
            ResultFileSink sink(path("out.vcf"), c.requested, files);
            sink.write("A\r\n", 3);
            sink.commit();
        }
        ::umask(previous);
        // The requested mode is passed at creation unchanged; the umask is applied by the system,
        // not by the sink.
        EXPECT_EQ(files.createdWithPermissions, std::vector<unsigned>{c.requested});
        struct stat info {};
        ASSERT_EQ(::stat(path("out.vcf").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.expected)
            << std::oct << c.requested << " umask " << c.umask << " older " << c.olderResult;
    }
}

}  // namespace
}  // namespace tarnwick
