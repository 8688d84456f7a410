// Every long option that --help names is documented and completed everywhere the user looks.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "cli/CliProcess.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

std::set<std::string> longOptions(const std::string& text) {
    const std::regex option("--[a-z][a-z0-9-]+");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// roff writes a hyphen that must stay one as "\-".
std::string roff(const std::string& option) {
    return std::regex_replace(option, std::regex("-"), "\\-");
}

class CliDocsTest : public test::TempDirTest {};

TEST_F(CliDocsTest, HelpOptionsAreInTheManualReadmeAndCompletions) {
    const fs::path source = TARNWICK_SOURCE_DIR;
    const std::set<std::string> options = longOptions(test::runCli(m_dir, {"--help"}).out);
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
        EXPECT_NE(fish.find("-l " + option.substr(2)), std::string::npos) << option << " in fish";
    }
}

}  // namespace
}  // namespace tarnwick
