// Every long option that --help names is documented and completed everywhere the user looks.

#include <gtest/gtest.h>

#include <set>

#include "cli/CliProcess.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Every "--name" in `text`.
std::set<std::string> longOptions(const std::string& text) {
    // Worked case: in "--line-mode=physical" the name stops at '=', giving "--line-mode".
    // Uppercase letters, digits and other characters also end a name.
    const auto isNameChar = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
    std::set<std::string> found;
    for (std::size_t pos = text.find("--"); pos != std::string::npos;
         pos = text.find("--", pos + 2)) {
        std::size_t end = pos + 2;
        while (end < text.size() && isNameChar(text[end])) {
            ++end;
        }
        // Only names of two or more characters are kept, so a bare "--" or "--x" is dropped, and
        // so is a run of three dashes. After a kept name the search resumes at its end.
        if (end > pos + 3 && text[pos + 2] != '-') {
            found.insert(text.substr(pos, end - pos));
            pos = end - 2;
        }
    }
    return found;
}

// roff writes a hyphen that must stay one as "\-".
std::string roff(const std::string& option) {
    // Example: "--diff" becomes "\-\-diff".
    std::string escaped;
    for (const char c : option) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return escaped;
}

class CliDocsTest : public test::TempDirTest {};

TEST_F(CliDocsTest, HelpOptionsAreInTheManualReadmeAndCompletions) {
    const fs::path source = TARNWICK_SOURCE_DIR;
    const std::set<std::string> options = longOptions(test::runCli(m_dir, {"--help"}).out);
    // The floor of 12 makes an empty or unreadable --help output fail instead of passing with
    // nothing to check.
    ASSERT_GE(options.size(), 12u);
    const std::string manual = test::readFile(source / "data/man/tarnwick-cli.1");
    const std::string readme = test::readFile(source / "README.md");
    const fs::path completions = source / "data/completions";
    const std::string bash = test::readFile(completions / "tarnwick-cli.bash");
    const std::string zsh = test::readFile(completions / "_tarnwick-cli");
    const std::string fish = test::readFile(completions / "tarnwick-cli.fish");
    for (const std::string& option : options) {
        EXPECT_NE(manual.find(roff(option)), std::string::npos) << option << " in the manual";
        EXPECT_NE(readme.find(option), std::string::npos) << option << " in the README";
        EXPECT_NE(bash.find(option), std::string::npos) << option << " in bash";
        EXPECT_NE(zsh.find(option), std::string::npos) << option << " in zsh";
        // Fish completions name a long option after -l without its leading dashes.
        EXPECT_NE(fish.find("-l " + option.substr(2)), std::string::npos) << option << " in fish";
    }
}

}  // namespace
}  // namespace tarnwick
