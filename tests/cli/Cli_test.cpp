// Runs the real tarnwick-cli on temporary folders and compares whole files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/TestFiles.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CliTest : public test::TempDirTest {
protected:
    CliResult run(const std::vector<std::string>& arguments) {
        const std::string program =
            std::string(std::getenv("TARNWICK_BUILD_DIR")) + "/tarnwick-cli";
        const fs::path outPath = m_dir / ".stdout";
        const fs::path errPath = m_dir / ".stderr";
        const pid_t child = ::fork();
        if (child == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        CliResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath),
                         readFile(errPath)};
        fs::remove(outPath);
        fs::remove(errPath);
        return result;
    }

    std::size_t fileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }
};

const std::string kCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n"
    "\r\nTEL:+7 900 000\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n";

struct RuleCase {
    const char* name;
    std::vector<std::string> options;
    std::string expected;
};

const RuleCase kRuleCases[] = {
    {"remove lines containing",
     {"-r", "remove-lines-containing", "-t", "EMAIL"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\n\r\nTEL:+7 900 000\r\nEND:VCARD\r\n"},
    {"remove lines not containing",
     {"-r", "1", "-t", "ирина"},
     "FN:Ирина Соколова\r\nNOTE:Email ИРИНА later\r\n"},
    {"remove text",
     {"--rule=remove-text", "--text=email"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\n:irina@example.org\r\n\r\n"
     "TEL:+7 900 000\r\nNOTE: ИРИНА later\r\nEND:VCARD\r\n"},
    {"keep only text", {"-r", "keep-only-text", "-t", "Ирина"}, "Ирина\r\nИРИНА\r\n"},
    {"remove line number",
     {"-r", "remove-line-number", "-n", "+2"},
     "BEGIN:VCARD\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n\r\nTEL:+7 900 000\r\n"
     "NOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
    {"remove line number past the end",
     {"-r", "4", "-n", "-9223372036854775808"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n\r\n"
     "TEL:+7 900 000\r\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
    {"remove properties",
     {"-r", "remove-properties", "-t", "email, Note"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\n\r\nTEL:+7 900 000\r\nEND:VCARD\r\n"},
    {"remove contacts not containing",
     {"-r", "8", "-t", "ирина"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n\r\n"
     "TEL:+7 900 000\r\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
    {"remove blank lines",
     {"-r", "remove-blank-lines"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n"
     "TEL:+7 900 000\r\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
};

TEST_F(CliTest, EachRuleWritesTheExpectedResult) {
    for (const auto& c : kRuleCases) {
        writeFile(m_dir / "card.vcf", kCard);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("-q");
        arguments.push_back(path("card.vcf"));
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(readFile(m_dir / "card_removed.vcf"), c.expected) << c.name;
        EXPECT_EQ(readFile(m_dir / "card.vcf"), kCard) << c.name;
        fs::remove(m_dir / "card_removed.vcf");
    }
}

TEST_F(CliTest, FoldersAreSearchedForTheExtensionAndArgumentsKeepTheirOrder) {
    fs::create_directories(m_dir / "in" / "sub");
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "in" / "a.vcf", "A\r\n");
    writeFile(m_dir / "in" / "~lock.vcf", "lock\r\n");
    writeFile(m_dir / "in" / "notes.txt", "notes\r\n");
    writeFile(m_dir / "in" / "sub" / "b.VCF", "B\r\n");
    writeFile(m_dir / "loose.txt", "loose\r\n");
    const CliResult result =
        run({"-t", "zzz", "-o", path("out"), path("loose.txt"), path("in") + "/"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "3 results written, 0 files without output, 0 failures\n");
    EXPECT_EQ(readFile(m_dir / "out" / "loose.txt"), "loose\r\n");
    EXPECT_EQ(readFile(m_dir / "out" / "a.vcf"), "A\r\n");
    EXPECT_EQ(readFile(m_dir / "out" / "b.VCF"), "B\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "~lock.vcf"));
    EXPECT_FALSE(fs::exists(m_dir / "out" / "notes.txt"));

    EXPECT_EQ(run({"-q", "-t", "zzz", "-x", "*", "-o", path("out"), path("in")}).exitCode, 0);
    EXPECT_EQ(readFile(m_dir / "out" / "notes.txt"), "notes\r\n");
}

TEST_F(CliTest, FailuresAreReportedAndTheRunGoesOn) {
    writeFile(m_dir / "ok.vcf", "N:ok\r\nEMAIL:x\r\n");
    writeFile(m_dir / "all.vcf", "EMAIL:x\r\n");
    const CliResult result =
        run({"-t", "email", path("missing.vcf"), path("ok.vcf"), path("all.vcf")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarnwick-cli: " + path("missing.vcf") + ": cannot open " +
                              path("missing.vcf") + ": No such file or directory\n");
    EXPECT_EQ(result.out, "1 result written, 1 file without output, 1 failure\n");
    EXPECT_EQ(readFile(m_dir / "ok_removed.vcf"), "N:ok\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "all_removed.vcf"));
}

TEST_F(CliTest, TheLineModeChoosesWhetherFoldedLinesStayTogether) {
    writeFile(m_dir / "card.vcf", "BEGIN:VCARD\nNOTE:hand\n shake\nEND:VCARD\n");
    const std::pair<const char*, std::string> cases[] = {
        {"auto", "BEGIN:VCARD\r\nEND:VCARD\r\n"},
        {"physical", "BEGIN:VCARD\r\nNOTE:hand\r\n shake\r\nEND:VCARD\r\n"},
    };
    for (const auto& [mode, expected] : cases) {
        const CliResult result =
            run({"-q", "--line-mode", mode, "-t", "handshake", path("card.vcf")});
        EXPECT_EQ(result.exitCode, 0) << mode << result.err;
        EXPECT_EQ(readFile(m_dir / "card_removed.vcf"), expected) << mode;
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

TEST_F(CliTest, UsageErrorsExitWithTwoAndTouchNothing) {
    writeFile(m_dir / "a.vcf", "A\r\n");
    const std::string file = path("a.vcf");
    const UsageCase cases[] = {
        {"no path", {"-t", "x"}},
        {"text missing", {file}},
        {"text empty", {"-t", "", file}},
        {"text missing for keep-only-text", {"-r", "3", file}},
        {"unknown rule", {"-r", "9", "-t", "x", file}},
        {"a card's frame named for removal", {"-r", "remove-properties", "-t", "PHOTO,End", file}},
        {"no property named", {"-r", "6", "-t", " , ", file}},
        {"unknown encoding", {"--encoding", "latin1", "-t", "x", file}},
        {"unknown line mode", {"--line-mode", "folded", "-t", "x", file}},
        {"text not in windows-1252", {"--encoding", "windows-1252", "-t", "Ж", file}},
        {"row missing", {"-r", "4", file}},
        {"row not whole", {"-r", "4", "-n", "2.5", file}},
        {"row not a number", {"-r", "4", "-n", "abc", file}},
        {"row too large", {"-r", "4", "-n", "9223372036854775808", file}},
        {"missing output folder", {"-t", "x", "-o", path("nowhere"), file}},
        {"unknown option", {"--frobnicate", "-t", "x", file}},
        {"option without value", {file, "-t"}},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_TRUE(result.err.starts_with("tarnwick-cli: ")) << c.name << ": " << result.err;
        EXPECT_EQ(fileCount(), 1u) << c.name;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: tarnwick-cli [OPTIONS] PATH..."), std::string::npos);
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("tarnwick-cli ")) << version.out;
}

}  // namespace
}  // namespace tarnwick
