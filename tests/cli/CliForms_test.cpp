// The command-line forms of tarnwick-cli end to end: GNU option syntax, standard input and output,
// path lists, escaped names and stopping on a signal.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>

#include "cli/CliProcess.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::CliResult;
using test::readFile;
using test::writeFile;

// One vCard with CRLF endings; kCardWithoutEmail is the same card minus its EMAIL line.
const std::string kCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tomas Brandt\r\nEMAIL:tomas@example.net\r\nEND:VCARD\r\n";
const std::string kCardWithoutEmail =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tomas Brandt\r\nEND:VCARD\r\n";

class CliFormsTest : public test::TempDirTest {
protected:
    CliResult run(const std::vector<std::string>& arguments, std::string_view input = {}) {
        return test::runCli(m_dir, arguments, input);
    }
    // Sorted names of the test folder's top-level entries, for checking which files exist.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

struct FormCase {
    const char* name;
    std::vector<std::string> arguments;  // run in the test folder, which holds "-card.vcf"
};

// The file name starts with '-', so every form must mark it as a path, with "--" or a "./" prefix.
// The result name keeps the leading dash.
TEST_F(CliFormsTest, GnuOptionFormsAllMeanTheSame) {
    const FormCase cases[] = {
        {"separate options and values", {"-q", "-t", "email", "--", "-card.vcf"}},
        {"combined flags with an attached value", {"-qtemail", "--", "-card.vcf"}},
        {"combined flags, value in the next argument", {"-qt", "email", "--", "-card.vcf"}},
        {"long options with =", {"--quiet", "--text=email", "--rule=0", "--", "-card.vcf"}},
        {"abbreviated long option", {"--qui", "--tex", "email", "--", "-card.vcf"}},
        {"options after the path", {"./-card.vcf", "-t", "email", "-q"}},
        {"-- ends the options", {"-t", "email", "-q", "--", "-card.vcf"}},
    };
    for (const auto& c : cases) {
        // The input is rewritten and the result removed in every pass, so each form starts from
        // the same two-file state.
        writeFile(m_dir / "-card.vcf", kCard);
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_EQ(readFile(m_dir / "-card_removed.vcf"), kCardWithoutEmail) << c.name;
        EXPECT_EQ(names(), (std::vector<std::string>{"-card.vcf", "-card_removed.vcf"})) << c.name;
        fs::remove(m_dir / "-card_removed.vcf");
    }
}

TEST_F(CliFormsTest, DashFiltersStandardInputToStandardOutput) {
    fs::create_directory(m_dir / "out");
    // The input mixes line endings and has no final newline, yet every output line ends in CRLF.
    // The result goes to standard output even though -o names a folder, and the summary goes to
    // standard error.
    const CliResult result = run({"-t", "email", "-o", "out", "-"}, "N:a\nEMAIL:b\r\nlast");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "N:a\r\nlast\r\n");
    EXPECT_EQ(result.err, "1 result written, 0 files without output, 0 failures\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out"});
    EXPECT_TRUE(fs::is_empty(m_dir / "out"));
}

TEST_F(CliFormsTest, DashReadsVCardsAsFilesAreRead) {
    const std::string card = "BEGIN:VCARD\nNOTE:hand\n shake\nFN:Jo Vale\nPHOTO:abc\nEND:VCARD\n";
    // In auto mode the folded NOTE reads as "handshake", so both of its physical lines go. In
    // physical mode neither line matches, and only the line endings change. remove-properties
    // takes a comma list with spaces, and it drops the folded NOTE whole.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-t", "handshake", "-"}, "BEGIN:VCARD\r\nFN:Jo Vale\r\nPHOTO:abc\r\nEND:VCARD\r\n"},
        {{"--line-mode=physical", "-t", "handshake", "-"},
         "BEGIN:VCARD\r\nNOTE:hand\r\n shake\r\nFN:Jo Vale\r\nPHOTO:abc\r\nEND:VCARD\r\n"},
        {{"-r", "remove-properties", "-t", "photo, note", "-"},
         "BEGIN:VCARD\r\nFN:Jo Vale\r\nEND:VCARD\r\n"},
    };
    for (const auto& [arguments, expected] : cases) {
        const CliResult result = run(arguments, card);
        EXPECT_EQ(result.exitCode, 0) << arguments[0] << result.err;
        EXPECT_EQ(result.out, expected) << arguments[0];
    }
}

TEST_F(CliFormsTest, DashWithNoLinesLeftWritesNothing) {
    // Only blank lines with mixed endings: all of them go, nothing reaches standard output, and
    // the input counts as a file without output.
    const CliResult result = run({"-r", "remove-blank-lines", "-"}, "\r\n\n\r\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "0 results written, 1 file without output, 0 failures\n");
}

TEST_F(CliFormsTest, DashTakesItsPlaceAmongFiles) {
    writeFile(m_dir / "a.vcf", "A\r\nEMAIL:a\r\n");
    writeFile(m_dir / "b.vcf", "EMAIL:b\r\n");
    // a.vcf keeps "A" in a_removed.vcf and standard input gives "S" on standard output. b.vcf
    // loses its only line and gets no file, which makes two results and one file without output.
    const CliResult result = run({"-t", "email", "a.vcf", "-", "b.vcf"}, "EMAIL:s\nS\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "S\r\n");
    EXPECT_EQ(result.err, "2 results written, 1 file without output, 0 failures\n");
    EXPECT_EQ(readFile(m_dir / "a_removed.vcf"), "A\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "b_removed.vcf"));
}

TEST_F(CliFormsTest, DryRunOfStandardInputPrintsItsCountsOnly) {
    // Standard input is named "-" in the dry-run line; when every line is removed it reports "no
    // result".
    const struct {
        const char* input;
        const char* out;
        const char* summary;
    } cases[] = {
        {"N:a\nEMAIL:b\r\nEMAIL:c", "-: 2 of 3 lines removed -> standard output\n",
         "1 result would be written, 0 files without output, 0 failures\n"},
        {"EMAIL:b\n", "-: 1 of 1 lines removed -> no result\n",
         "0 results would be written, 1 file without output, 0 failures\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = run({"--dry-run", "-t", "email", "-"}, c.input);
        EXPECT_EQ(result.exitCode, 0) << c.input << result.err;
        EXPECT_EQ(result.out, c.out) << c.input;
        EXPECT_EQ(result.err, c.summary) << c.input;
    }
}

// Every file below the test folder with its content, to see that nothing changed.
std::map<std::string, std::string> tree(const fs::path& root) {
    // Maps each path relative to root to its bytes, or "(folder)" for a folder, so an equal map
    // means nothing was written, changed or removed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        files[entry.path().lexically_relative(root).string()] =
            entry.is_regular_file() ? readFile(entry.path()) : "(folder)";
    }
    return files;
}

TEST_F(CliFormsTest, DryRunWritesNothingAndPrintsEachFile) {
    // A file name holding control bytes; `printed` is the form the program must show for it.
    const std::string hostile = "\x1B[2Jevil\x9B.vcf";
    const std::string printed = "\\e[2Jevil\\x9B";
    fs::create_directories(m_dir / "in" / "sub");
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "in" / "a.vcf", "A\r\nEMAIL:a\r\nB\r\n");
    writeFile(m_dir / "in" / "sub" / "b.vcf", "EMAIL:b\r\n");
    writeFile(m_dir / hostile, "EMAIL:h\nH\n");
    // A real run to out would replace this older out/a.vcf, so the dry run has to leave it alone.
    writeFile(m_dir / "out" / "a.vcf", "older result");
    const auto before = tree(m_dir);
    for (const bool toFolder : {false, true}) {
        // gone.vcf does not exist, so each pass exits with 1 and reports one failure. The folder
        // "in" is walked down into sub.
        std::vector<std::string> arguments{"--dry-run", "-t", "email", "in", hostile, "gone.vcf"};
        if (toFolder) {
            arguments.insert(arguments.end(), {"-o", "out"});
        }
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, toFolder ? "in/a.vcf: 1 of 3 lines removed -> out/a.vcf\n"
                                         "in/sub/b.vcf: 1 of 1 lines removed -> no result\n" +
                                             printed + ".vcf: 1 of 2 lines removed -> out/" +
                                             printed + ".vcf\n"
                                       : "in/a.vcf: 1 of 3 lines removed -> in/a_removed.vcf\n"
                                         "in/sub/b.vcf: 1 of 1 lines removed -> no result\n" +
                                             printed + ".vcf: 1 of 2 lines removed -> " + printed +
                                             "_removed.vcf\n");
        EXPECT_EQ(result.err,
                  "tarnwick-cli: cannot open gone.vcf: No such file or directory\n"
                  "2 results would be written, 1 file without output, 1 failure\n");
        EXPECT_EQ(tree(m_dir), before) << toFolder;
    }
}

struct ListCase {
    const char* name;
    std::vector<std::string> options;
    std::string list;  // written to list.txt or, for "-", given on standard input
};

TEST_F(CliFormsTest, FilesFromListsPathsLikeArguments) {
    // Read by lines, the entry "in/line\nbreak.vcf" splits into "in/line" and "break.vcf", and
    // both are made to exist so they get processed. With NUL separation it stays one path. Blank
    // lines are skipped, and the last entry needs no separator.
    const ListCase cases[] = {
        {"one a line, blank lines skipped",
         {"--files-from", "list.txt"},
         "with space.vcf\n\nin/line\nbreak.vcf\n"},
        {"NUL-separated",
         {"-0", "--files-from", "list.txt"},
         "with space.vcf\0in/line\nbreak.vcf\0"s},
        {"NUL-separated from standard input",
         {"--null", "--files-from=-"},
         "with space.vcf\0in/line\nbreak.vcf"s},
    };
    for (const auto& c : cases) {
        fs::create_directories(m_dir / "in");
        writeFile(m_dir / "with space.vcf", kCard);
        writeFile(m_dir / "in/line\nbreak.vcf", kCard);
        writeFile(m_dir / "in" / "line", kCard);
        writeFile(m_dir / "break.vcf", kCard);
        // Only --files-from=- reads standard input; the list is then passed as input and list.txt
        // is not written.
        const bool fromInput = c.options.back().ends_with("-");
        if (!fromInput) {
            writeFile(m_dir / "list.txt", c.list);
        }
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"-t", "email", "-q"});
        const CliResult result = run(arguments, fromInput ? c.list : "");
        const bool nulSeparated = c.list.find('\0') != std::string::npos;
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_EQ(readFile(m_dir / "with space_removed.vcf"), kCardWithoutEmail) << c.name;
        // The newline is part of a name only where NUL separates the entries.
        EXPECT_EQ(fs::exists(m_dir / "in/line\nbreak_removed.vcf"), nulSeparated) << c.name;
        // "in/line" has no extension, so its result is named "line_removed" without one.
        EXPECT_EQ(fs::exists(m_dir / "in" / "line_removed"), !nulSeparated) << c.name;
        EXPECT_EQ(fs::exists(m_dir / "break_removed.vcf"), !nulSeparated) << c.name;
        // The folder is emptied between cases because each case leaves results behind that would
        // change the next one's checks.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
}

// A list written for -0 and read by lines would run its paths together: it is refused.
TEST_F(CliFormsTest, AListOfLinesHoldingNulIsAUsageError) {
    writeFile(m_dir / "a.vcf", kCard);
    writeFile(m_dir / "b.vcf", kCard);
    writeFile(m_dir / "list.txt", "a.vcf\0b.vcf\0"s);
    // A list from a file and a list from standard input are both refused with exit code 2 and a
    // message naming the source. No result is written for either.
    for (const auto& [options, input, name] :
         {std::tuple{std::vector<std::string>{"--files-from", "list.txt"}, ""s, "list.txt"s},
          std::tuple{std::vector<std::string>{"--files-from", "-"}, "a.vcf\0b.vcf"s,
                     "standard input"s}}) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"-t", "email"});
        const CliResult result = run(arguments, input);
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_EQ(result.err, "tarnwick-cli: " + name +
                                  " holds NUL bytes; use -0\nTry 'tarnwick-cli --help'.\n");
        EXPECT_FALSE(fs::exists(m_dir / "a_removed.vcf")) << name;
    }
}

TEST_F(CliFormsTest, ListedPathsFollowThePathArgumentsAndDashIsAFileThere) {
    writeFile(m_dir / "first.vcf", "EMAIL:1\r\n");
    writeFile(m_dir / "listed.vcf", "EMAIL:2\r\nkept\r\n");
    writeFile(m_dir / "-", "EMAIL:3\r\n");
    writeFile(m_dir / "list.txt", "listed.vcf\n-\nmissing.vcf\n");
    // The listed paths follow first.vcf. The listed "-" is the file of that name, shown as "./-",
    // and the "unread" text on standard input is never taken.
    const CliResult result =
        run({"--dry-run", "-t", "email", "first.vcf", "--files-from", "list.txt"}, "unread");
    EXPECT_EQ(result.exitCode, 1);
    // first.vcf and "./-" lose all their lines while listed.vcf keeps one. missing.vcf is the only
    // failure, and it makes the exit code 1.
    EXPECT_EQ(result.out,
              "first.vcf: 1 of 1 lines removed -> no result\n"
              "listed.vcf: 1 of 2 lines removed -> listed_removed.vcf\n"
              "./-: 1 of 1 lines removed -> no result\n");
    EXPECT_EQ(result.err,
              "tarnwick-cli: cannot open missing.vcf: No such file or directory\n"
              "1 result would be written, 2 files without output, 1 failure\n");
}

TEST_F(CliFormsTest, HostileNamesArePrintedEscapedAndOnce) {
    const std::string hostile =
        "a\x1B]0;owned\x07\x1B[2J\xC2\x9B"
        "31m\xFF.vcf";
    // A file with this name does not exist; its name may appear only once, escaped, in the
    // cannot-open message.
    const CliResult result = run({"-t", "x", hostile});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "tarnwick-cli: cannot open a\\e]0;owned\\x07\\e[2J\\xC2\\x9B31m\\xFF.vcf: "
              "No such file or directory\n"
              "0 results written, 0 files without output, 1 failure\n");
}

// True once `pid` has a handler for `signalNumber`, read from /proc.
bool catches(pid_t pid, int signalNumber) {
    // SigCgt holds the mask of caught signals in hex, with signal n at bit n-1; SIGINT, number 2,
    // is bit 1.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("SigCgt:")) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signalNumber - 1)) & 1;
        }
    }
    return false;
}

TEST_F(CliFormsTest, StopSignalsEndTheRunWithTheirStatus) {
    // Waiting until the handler is installed keeps the signal from arriving while the default
    // action would still end the process.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        test::CliProcess process(m_dir, {"-t", "email", "-"});
        process.writeInput("EMAIL:gone\nkept but not");
        // The input stays open, so the program waits in its read until the signal comes.
        while (!catches(process.pid(), signalNumber)) {
            ::usleep(1000);
        }
        ::kill(process.pid(), signalNumber);
        const CliResult result = process.wait();
        // The exit status is 128 plus the signal number, for example 143 for SIGTERM, number 15.
        // No partial result reaches standard output even though a complete line was fed.
        EXPECT_EQ(result.exitCode, 128 + signalNumber) << signalNumber;
        EXPECT_EQ(result.err, "tarnwick-cli: interrupted\n") << signalNumber;
        EXPECT_EQ(result.out, "") << signalNumber;
    }
}

}  // namespace
}  // namespace tarnwick
