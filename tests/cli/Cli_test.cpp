// Runs the real tarnwick-cli on temporary folders and compares whole files.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cli/CliProcess.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::readFile;
using test::writeFile;

// Every helper works inside m_dir, which runCli also makes the child's working folder, so results
// written beside relative inputs land there too.
class CliTest : public test::TempDirTest {
protected:
    // With `unprivileged`, as test::kUnprivileged when the tests run as the superuser.
    CliResult run(const std::vector<std::string>& arguments, bool unprivileged = false) {
        // Standard input gets no bytes and is closed at once, so a run that reads "-" sees an
        // empty input instead of waiting on the pipe.
        return test::runCli(m_dir, arguments, {}, unprivileged);
    }

    // Hands a file or folder to the unprivileged user, where the tests can do that.
    void giveAway(const fs::path& path) const {
        // Only the superuser can give a file to another owner; when the tests already run as an
        // ordinary user, the CLI runs as that same user and the files are already its own.
        if (::geteuid() == 0) {
            // An ASSERT inside a void helper returns only from the helper, so the calling test
            // goes on after a failed chown.
            ASSERT_EQ(::chown(path.c_str(), test::kUnprivileged, test::kUnprivileged), 0) << path;
        }
    }

    // Counts only the direct entries of m_dir; the .stdout and .stderr files of CliProcess are
    // removed in wait() before any count, so they never add to it.
    std::size_t fileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }
};

// The card mixes CRLF with one bare LF after TEL and holds one blank line; every expected result
// has CRLF throughout, so each rule also normalises line ends. The name appears capitalised in FN,
// in Latin letters in EMAIL and in capitals in NOTE, which lets the cases show letter-case
// folding.
const std::string kCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n"
    "\r\nTEL:+7 900 000\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n";

// `options` come before -q and the input path; `expected` is the whole content of the result file,
// not a part of it.
struct RuleCase {
    const char* name;
    std::vector<std::string> options;
    std::string expected;
};

// Rules are given by name or by number. For example, "-n +2" drops the VERSION line, the second
// one. The smallest 64-bit value leaves the card whole, and "-r 8" with the name keeps it because
// the card contains it. Folding covers Cyrillic too: "ирина" matches the FN and NOTE lines but not
// the Latin "irina".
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
    {"lines matching a pattern",
     {"-E", "-t", "^(email|note):"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\n\r\nTEL:+7 900 000\r\nEND:VCARD\r\n"},
    {"a pattern with letter case",
     {"--regex", "--match-case", "-r", "remove-text", "-t", "И[а-я]+"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN: Соколова\r\nEMAIL:irina@example.org\r\n\r\n"
     "TEL:+7 900 000\r\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
    {"a fixed text with letter case",
     {"-s", "-r", "1", "-t", "ИРИНА"},
     "NOTE:Email ИРИНА later\r\n"},
    {"properties named by a pattern",
     {"-E", "-r", "6", "-t", "e.*|n[a-z]+"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\n\r\nTEL:+7 900 000\r\nEND:VCARD\r\n"},
    {"remove blank lines",
     {"-r", "remove-blank-lines"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ирина Соколова\r\nEMAIL:irina@example.org\r\n"
     "TEL:+7 900 000\r\nNOTE:Email ИРИНА later\r\nEND:VCARD\r\n"},
};

// Each case rewrites the card and deletes its result at the end, so every case starts from the
// same input and no stale card_removed.vcf can satisfy a later case.
TEST_F(CliTest, EachRuleWritesTheExpectedResult) {
    for (const auto& c : kRuleCases) {
        writeFile(m_dir / "card.vcf", kCard);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("-q");
        arguments.push_back(path("card.vcf"));
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        // The result takes the input's stem with "_removed" added, beside the input, since no
        // output folder is given.
        EXPECT_EQ(readFile(m_dir / "card_removed.vcf"), c.expected) << c.name;
        // The input itself must come out unchanged after every rule.
        EXPECT_EQ(readFile(m_dir / "card.vcf"), kCard) << c.name;
        fs::remove(m_dir / "card_removed.vcf");
    }
}

// A pattern means what PCRE2 makes of it, whatever shortcut the search takes; a fixed text keeps
// its own folding, in which a letter matches only partners of its length.
TEST_F(CliTest, PatternsRemoveWhatPcre2Matches) {
    // The lines end in bare LF, yet every expected output ends each line in CRLF. The first three
    // lines hold single letters whose case partners differ from them in length or script.
    const std::string input = "\u017F\n\u1E9E\n\u212A\nab_c-9\nx y\n";
    // "[[:alnum:]_-]" also takes the three non-ASCII letters, so only "x y" stays; the pattern
    // therefore runs with Unicode classes. With -E, "s" removes the long-s line and "k" the
    // Kelvin-sign line, while the fixed text "s" removes nothing.
    const RuleCase cases[] = {
        {"a POSIX class and more in one bracket", {"-E", "-t", "^[[:alnum:]_-]+$"}, "x y\r\n"},
        {"a POSIX class before letters",
         {"-E", "-t", "[[:digit:]xyz]+"},
         "\u017F\r\n\u1E9E\r\n\u212A\r\n"},
        {"a negated POSIX class and more", {"-E", "-t", "^[^[:space:]x]+$"}, "x y\r\n"},
        {"s takes the long s", {"-E", "-t", "s"}, "\u1E9E\r\n\u212A\r\nab_c-9\r\nx y\r\n"},
        {"sharp s takes its capital",
         {"-E", "-t", "\u00DF"},
         "\u017F\r\n\u212A\r\nab_c-9\r\nx y\r\n"},
        {"k takes the Kelvin sign", {"-E", "-t", "k"}, "\u017F\r\n\u1E9E\r\nab_c-9\r\nx y\r\n"},
        {"a fixed text keeps letters of one length",
         {"-t", "s"},
         "\u017F\r\n\u1E9E\r\n\u212A\r\nab_c-9\r\nx y\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.options;
        // "-" names standard input as the only source; its result goes to standard output, which
        // the case compares instead of a file.
        arguments.insert(arguments.end(), {"-q", "-"});
        // runCli writes `input` and then closes the pipe, so the CLI reaches end of input after
        // the last line.
        const CliResult result = test::runCli(m_dir, arguments, input);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.expected) << c.name;
    }
}

// "zzz" matches nothing, so each result is a plain copy and shows only which files were taken and
// where they went.
TEST_F(CliTest, FoldersAreSearchedForTheExtensionAndArgumentsKeepTheirOrder) {
    fs::create_directories(m_dir / "in" / "sub");
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "in" / "a.vcf", "A\r\n");
    // A name starting with "~" is skipped even with the right extension, as the check below shows.
    writeFile(m_dir / "in" / "~lock.vcf", "lock\r\n");
    writeFile(m_dir / "in" / "notes.txt", "notes\r\n");
    // The match on ".vcf" ignores letter case and searches subfolders, but the result lands
    // directly in out, not in out/sub.
    writeFile(m_dir / "in" / "sub" / "b.VCF", "B\r\n");
    // A file named directly on the command line is taken whatever its extension; only files found
    // inside a folder are filtered.
    writeFile(m_dir / "loose.txt", "loose\r\n");
    const CliResult result =
        run({"-t", "zzz", "-o", path("out"), path("loose.txt"), path("in") + "/"});
    EXPECT_EQ(result.exitCode, 0);
    // Three results: loose.txt, a.vcf and sub/b.VCF. Without -q the summary line goes to standard
    // error.
    EXPECT_EQ(result.err, "3 results written, 0 files without output, 0 failures\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(m_dir / "out" / "loose.txt"), "loose\r\n");
    EXPECT_EQ(readFile(m_dir / "out" / "a.vcf"), "A\r\n");
    EXPECT_EQ(readFile(m_dir / "out" / "b.VCF"), "B\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "~lock.vcf"));
    EXPECT_FALSE(fs::exists(m_dir / "out" / "notes.txt"));

    // "-x *" widens the extension filter so notes.txt is now taken from the same folder.
    EXPECT_EQ(run({"-q", "-t", "zzz", "-x", "*", "-o", path("out"), path("in")}).exitCode, 0);
    EXPECT_EQ(readFile(m_dir / "out" / "notes.txt"), "notes\r\n");
}

TEST_F(CliTest, FoldersWithAnyNameAreSearched) {
    fs::create_directories(m_dir / "out");
    // Folder names with a glob character and with an escape sequence must reach the output file
    // names byte for byte.
    for (const char* folder : {"q?", "esc\x1B[31m"}) {
        fs::create_directories(m_dir / "in" / folder);
        writeFile(m_dir / "in" / folder / (std::string(folder) + ".vcf"), "A\r\n");
    }
    const CliResult result = run({"-t", "zzz", "-o", path("out"), path("in")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "2 results written, 0 files without output, 0 failures\n");
    EXPECT_EQ(readFile(m_dir / "out" / "q?.vcf"), "A\r\n");
    EXPECT_EQ(readFile(m_dir / "out" / "esc\x1B[31m.vcf"), "A\r\n");
}

// One run meets a missing file, a file that keeps some lines and a file that loses every line. The
// run reports each kind and still finishes.
TEST_F(CliTest, FailuresAreReportedAndTheRunGoesOn) {
    writeFile(m_dir / "ok.vcf", "N:ok\r\nEMAIL:x\r\n");
    writeFile(m_dir / "all.vcf", "EMAIL:x\r\n");
    const CliResult result =
        run({"-t", "email", path("missing.vcf"), path("ok.vcf"), path("all.vcf")});
    // Exit code 1 marks a run in which at least one file failed, even though the others were
    // handled.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarnwick-cli: cannot open " + path("missing.vcf") +
                              ": No such file or directory\n"
                              "1 result written, 1 file without output, 1 failure\n");
    EXPECT_EQ(result.out, "");
    // ok.vcf loses its EMAIL line; all.vcf loses its only line, so no result file is written for
    // it and it counts as "without output".
    EXPECT_EQ(readFile(m_dir / "ok_removed.vcf"), "N:ok\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "all_removed.vcf"));
}

// " shake" continues the NOTE line. In auto mode the two lines are joined into "NOTE:handshake",
// which matches, so both go. In physical mode neither line alone holds "handshake", so the card
// stays as it was, with CRLF line ends.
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

// Exit code 2 with the program's prefix on standard error marks a usage error. A fileCount of 1,
// only a.vcf, proves that no result was written before the arguments were refused.
TEST_F(CliTest, UsageErrorsExitWithTwoAndTouchNothing) {
    writeFile(m_dir / "a.vcf", "A\r\n");
    const std::string file = path("a.vcf");
    // "-n 9223372036854775808" is one above the largest signed 64-bit value and is refused, while
    // the rule cases accept the smallest value. A Cyrillic letter cannot be written in
    // windows-1252, and " , " names no property at all.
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
        {"value for an option that takes none", {"--quiet=yes", "-t", "x", file}},
        {"unknown short option in a group", {"-qkt", "x", file}},
        {"--null without a list", {"-0", "-t", "x", file}},
        {"standard input twice", {"-t", "x", "-", "-"}},
        {"standard input as list and path", {"--files-from", "-", "-t", "x", "-"}},
        {"missing path list", {"--files-from", path("nowhere.txt"), "-t", "x"}},
        {"pattern that does not compile", {"-E", "-t", "(a|b", file}},
        {"properties pattern that does not compile", {"-E", "-r", "6", "-t", "X-[", file}},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_TRUE(result.err.starts_with("tarnwick-cli: ")) << c.name << ": " << result.err;
        EXPECT_EQ(fileCount(), 1u) << c.name;
    }
}

// The ambiguous cases list every long option that starts with the written prefix, and "--d=1" is
// reported without its value. "--rules" is longer than "--rule", so it is no prefix of any option
// and counts as unknown.
TEST_F(CliTest, AnAbbreviatedLongOptionNamesItsCandidatesWhenItIsAmbiguous) {
    writeFile(m_dir / "a.vcf", "A\r\n");
    const struct {
        const char* written;
        const char* message;
    } cases[] = {
        {"--r", "option --r is ambiguous; possibilities: --rule --regex --row"},
        {"--d=1", "option --d is ambiguous; possibilities: --dry-run --diff"},
        {"--e", "option --e is ambiguous; possibilities: --extension --encoding"},
        {"--frobnicate", "unknown or ambiguous option --frobnicate"},
        {"--rules", "unknown or ambiguous option --rules"},
    };
    for (const auto& c : cases) {
        const CliResult result = run({c.written, "-t", "x", path("a.vcf")});
        EXPECT_EQ(result.exitCode, 2) << c.written;
        EXPECT_EQ(result.err,
                  "tarnwick-cli: " + std::string(c.message) + "\nTry 'tarnwick-cli --help'.\n")
            << c.written;
        EXPECT_EQ(fileCount(), 1u) << c.written;
    }
}

TEST_F(CliTest, PatternsAreCheckedBeforeAnythingRuns) {
    writeFile(m_dir / "a.vcf", "A\r\n");
    const CliResult invalid = run({"-E", "-t", "TEL(;|:", path("a.vcf")});
    EXPECT_EQ(invalid.exitCode, 2);
    // "TEL(;|:" is seven characters long, so offset 7 is its end, where the missing parenthesis is
    // found.
    EXPECT_EQ(invalid.err,
              "tarnwick-cli: invalid regular expression at 7: missing closing parenthesis\n"
              "Try 'tarnwick-cli --help'.\n");
    // Only as a list of names is a card's frame a usage error; a pattern just never takes it.
    writeFile(m_dir / "card.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:x\r\nEND:VCARD\r\n");
    // VERSION stays although it holds an N, so a properties pattern must cover the whole name;
    // only N:x goes, and BEGIN and END are never removed.
    const CliResult frame = run({"-q", "-E", "-r", "6", "-t", "BEGIN|END|N", path("card.vcf")});
    EXPECT_EQ(frame.exitCode, 0) << frame.err;
    EXPECT_EQ(readFile(m_dir / "card_removed.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n");
    // A name no property can have would remove nothing: refused as a list, taken as a pattern.
    const CliResult grouped = run({"-r", "6", "-t", "item1.EMAIL", path("card.vcf")});
    EXPECT_EQ(grouped.exitCode, 2);
    EXPECT_EQ(grouped.err,
              "tarnwick-cli: no property is named item1.EMAIL: a name holds only letters, digits "
              "and '-', with '*' only at its end, and a group prefix such as item1. is not part "
              "of it (use -E for a pattern)\nTry 'tarnwick-cli --help'.\n");
    // The same text as a pattern is accepted and simply matches no property.
    EXPECT_EQ(run({"-q", "-E", "-r", "6", "-t", "item1.EMAIL", path("card.vcf")}).exitCode, 0);
}

TEST_F(CliTest, ATooComplexLineFailsItsFileAndTheRunGoesOn) {
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "slow.txt", "b\n" + std::string(5000, 'a') + "b\n");
    writeFile(m_dir / "fine.txt", "aaa\nb\n");
    const CliResult result =
        run({"-E", "-t", "^(a+)+$", "-o", path("out"), path("slow.txt"), path("fine.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarnwick-cli: cannot search " + path("slow.txt") +
                              ": the pattern is too complex for line 2\n"
                              "1 result written, 0 files without output, 1 failure\n");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "slow.txt"));
    EXPECT_EQ(readFile(m_dir / "out" / "fine.txt"), "b\r\n");
}

// AGENT may hold an embedded card in vCard 2.1, so each of the 20000 repetitions opens one more
// level; none is closed. The deep file fails on reading, and fine.vcf still loses its NOTE line.
TEST_F(CliTest, CardsNestedTooDeeplyFailTheirFileAndTheRunGoesOn) {
    fs::create_directories(m_dir / "out");
    std::string deep = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    for (int i = 0; i < 20000; ++i) {
        deep += "AGENT:\r\nBEGIN:VCARD\r\n";
    }
    writeFile(m_dir / "deep.vcf", deep + "END:VCARD\r\n");
    writeFile(m_dir / "fine.vcf", "BEGIN:VCARD\r\nFN:Ida Wren\r\nNOTE:x\r\nEND:VCARD\r\n");
    const CliResult result =
        run({"-r", "6", "-t", "NOTE", "-o", path("out"), path("deep.vcf"), path("fine.vcf")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarnwick-cli: cannot read " + path("deep.vcf") +
                              ": cards nested too deeply\n"
                              "1 result written, 0 files without output, 1 failure\n");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "deep.vcf"));
    EXPECT_EQ(readFile(m_dir / "out" / "fine.vcf"), "BEGIN:VCARD\r\nFN:Ida Wren\r\nEND:VCARD\r\n");
}

TEST_F(CliTest, HelpAndVersion) {
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Only the usage line is checked exactly; the rest of the help text is checked only for width.
    EXPECT_NE(help.out.find("Usage: tarnwick-cli [OPTIONS] PATH..."), std::string::npos);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // The width is measured in bytes, so any non-ASCII help text would count more than its
        // columns.
        EXPECT_LE(line.size(), 80u) << line;
    }
    for (const char* option : {"--version", "-V"}) {
        const CliResult version = run({option});
        EXPECT_EQ(version.exitCode, 0) << option;
        EXPECT_TRUE(version.out.starts_with("tarnwick-cli ")) << option << ": " << version.out;
    }
}

struct OverlapCase {
    const char* name;
    std::vector<std::string> inputs;                           // each holds "from <its path>"
    std::string outputFolder;                                  // empty: beside the originals
    std::vector<std::pair<std::string, std::string>> results;  // path and the input it is from
};

// The first result takes the plain name when it is free, the next "_removed", then "_removed (2)".
// In the first case, sub already holds a.vcf as an input, so the result of a.vcf cannot take that
// name and starts at a_removed.vcf.
TEST_F(CliTest, ResultsNeverReplaceInputsOrEachOther) {
    const OverlapCase cases[] = {
        {"output folder holding an input of the same name",
         {"a.vcf", "sub/a.vcf"},
         "sub",
         {{"sub/a_removed.vcf", "a.vcf"}, {"sub/a_removed (2).vcf", "sub/a.vcf"}}},
        {"same names into one folder",
         {"x/c.vcf", "y/c.vcf", "z/c.vcf"},
         "out",
         {{"out/c.vcf", "x/c.vcf"},
          {"out/c_removed.vcf", "y/c.vcf"},
          {"out/c_removed (2).vcf", "z/c.vcf"}}},
        {"an input named like a result",
         {"a.vcf", "a_removed.vcf"},
         "",
         {{"a_removed (2).vcf", "a.vcf"}, {"a_removed_removed.vcf", "a_removed.vcf"}}},
        // Standard input is one input of the same run, so the naming sees the inputs after it.
        {"standard input between inputs, into a folder holding one",
         {"in1/c.vcf", "-", "out/c.vcf"},
         "out",
         {{"out/c_removed.vcf", "in1/c.vcf"}, {"out/c_removed (2).vcf", "out/c.vcf"}}},
        {"standard input between an input and one named like its result",
         {"x.vcf", "-", "x_removed.vcf"},
         "",
         {{"x_removed (2).vcf", "x.vcf"}, {"x_removed_removed.vcf", "x_removed.vcf"}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each case works under its own numbered root, so files from one case cannot take names
        // from the next.
        const fs::path root = m_dir / std::to_string(++number);
        std::vector<std::string> arguments{"-q", "-t", "zzz"};
        if (!c.outputFolder.empty()) {
            fs::create_directories(root / c.outputFolder);
            arguments.insert(arguments.end(), {"-o", (root / c.outputFolder).string()});
        }
        for (const std::string& input : c.inputs) {
            if (input == "-") {
                arguments.push_back(input);
                continue;
            }
            fs::create_directories((root / input).parent_path());
            writeFile(root / input, "from " + input + "\r\n");
            arguments.push_back((root / input).string());
        }
        // Every case gets the same standard input, but only cases naming "-" read it, and their
        // result goes to standard output with a CRLF ending.
        const CliResult result = test::runCli(m_dir, arguments, "from standard input\n");
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        for (const std::string& input : c.inputs) {
            if (input != "-") {
                // No input may be replaced by a result, whichever order the names were handed out
                // in.
                EXPECT_EQ(readFile(root / input), "from " + input + "\r\n") << c.name;
            }
        }
        const bool readsStandardInput =
            std::find(c.inputs.begin(), c.inputs.end(), "-") != c.inputs.end();
        EXPECT_EQ(result.out, readsStandardInput ? "from standard input\r\n" : "") << c.name;
        for (const auto& [path, input] : c.results) {
            EXPECT_EQ(readFile(root / path), "from " + input + "\r\n") << c.name << ": " << path;
        }
    }
}

// Like cp, a run replaces an older file at a result path; --keep-both renames the result instead.
TEST_F(CliTest, KeepBothLeavesOlderFilesAndTakesTheNextFreeName) {
    // By default the result takes the plain name c.vcf in out and replaces the older file there.
    // With --keep-both, c.vcf and c_removed.vcf are both taken, so the result becomes "c_removed
    // (2).vcf". Beside the input, c.vcf is the input itself, so the result starts at c_removed.vcf
    // and moves on to "(2)".
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"replaced by default",
         {"-o", "out"},
         {{"out/c.vcf", "from in\r\n"}, {"out/c_removed.vcf", "older result\r\n"}}},
        {"kept into a folder",
         {"--keep-both", "-o", "out"},
         {{"out/c.vcf", "older\r\n"},
          {"out/c_removed.vcf", "older result\r\n"},
          {"out/c_removed (2).vcf", "from in\r\n"}}},
        {"kept beside the input",
         {"--keep-both"},
         {{"in/c_removed.vcf", "older beside\r\n"}, {"in/c_removed (2).vcf", "from in\r\n"}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        const fs::path root = m_dir / std::to_string(++number);
        fs::create_directories(root / "in");
        fs::create_directories(root / "out");
        writeFile(root / "in/c.vcf", "from in\r\n");
        writeFile(root / "in/c_removed.vcf", "older beside\r\n");
        writeFile(root / "out/c.vcf", "older\r\n");
        writeFile(root / "out/c_removed.vcf", "older result\r\n");
        std::vector<std::string> arguments{"-q", "-t", "zzz"};
        for (const std::string& option : c.options) {
            // The placeholder "out" is swapped for this case's own output folder; other options
            // pass through as they are.
            arguments.push_back(option == "out" ? (root / "out").string() : option);
        }
        arguments.push_back((root / "in/c.vcf").string());
        const CliResult result = test::runCli(m_dir, arguments);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        for (const auto& [path, content] : c.expected) {
            EXPECT_EQ(readFile(root / path), content) << c.name << ": " << path;
        }
    }
}

// The older result is 0644 and the input 0600. After the run the result holds the new content and
// only the input's 0600, so replacing a file does not keep its wider mode.
TEST_F(CliTest, ResultsAreNoMoreOpenThanTheirInputs) {
    fs::create_directories(m_dir / "in");
    // The unprivileged run must own the folder and both files, or it could not replace the older
    // result at all.
    giveAway(m_dir / "in");
    writeFile(m_dir / "in" / "private.vcf", "N:P\r\n");
    fs::permissions(m_dir / "in" / "private.vcf", fs::perms(0600));
    giveAway(m_dir / "in" / "private.vcf");
    writeFile(m_dir / "in" / "private_removed.vcf", "older\r\n");
    fs::permissions(m_dir / "in" / "private_removed.vcf", fs::perms(0644));
    giveAway(m_dir / "in" / "private_removed.vcf");
    const CliResult result = run({"-q", "-t", "zzz", path("in/private.vcf")}, true);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(m_dir / "in" / "private_removed.vcf"), "N:P\r\n");
    EXPECT_EQ(fs::status(m_dir / "in" / "private_removed.vcf").permissions() & fs::perms::all,
              fs::perms(0600));
}

TEST_F(CliTest, AFolderThatCannotBeWrittenGetsNoResultAndNoLeftovers) {
    fs::create_directories(m_dir / "out");
    writeFile(m_dir / "a.vcf", "N:A\r\n");
    fs::permissions(m_dir / "out", fs::perms(0555));
    giveAway(m_dir / "out");
    // The skip comes after the folder is made read-only. As the superuser without setpriv, the CLI
    // would ignore 0555 and the expected failure could not happen.
    if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "permissions do not bind the superuser and setpriv is missing";
    }
    const CliResult result = run({"-t", "zzz", "-o", path("out"), path("a.vcf")}, true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarnwick-cli: cannot create " + path("out/a.vcf") +
                              ": Permission denied\n"
                              "0 results written, 0 files without output, 1 failure\n");
    // An empty folder shows that a failed create leaves no partial or temporary file behind.
    EXPECT_TRUE(fs::is_empty(m_dir / "out"));
}

}  // namespace
}  // namespace tarnwick
