/*
 * Checks the path helpers against one table written with backslashes and replays every row with
 * slashes, to show that both separators follow the same rules. Leading separators are tested
 * apart, since only backslashes keep a network prefix. The extension helpers are checked to
 * rebuild the path they split, and FolderExists runs against a temporary folder from
 * test::TempDirTest.
 */
#include "core/platform/PathHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestFiles.h"

namespace tarnwick {
namespace {

// Selects which helper apply calls for a table row.
enum class Op { FileName, FolderPath, WithoutExtension, Extension, Collapse };

struct PathCase {
    Op op;
    std::string input;  // written with backslashes
    std::string expected;
};

// Only the helpers that take a separator receive it; the extension helpers take none and give the
// same answers for either form.
std::string apply(Op op, const std::string& path, char separator) {
    switch (op) {
        case Op::FileName:
            return GetFileName(path, separator);
        case Op::FolderPath:
            return GetFolderPath(path, separator);
        case Op::WithoutExtension:
            return GetPathWithoutExtension(path);
        case Op::Extension:
            return GetExtension(path);
        case Op::Collapse:
            return CollapseBackslashes(path, separator);
    }
    return {};
}

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The extension starts after the last ".", even inside a folder name: "C:\My.Files\contacts" gives
// "C:\My" and "Files\contacts". A name that starts with its only dot, ".vcf", has no extension.
// Collapsing turns each pair of separators into one in a single pass, so two become one, three
// become two and four become two.
const PathCase kCases[] = {
    {Op::FileName, R"(C:\Data\Cards\john.vcf)", "john.vcf"},
    {Op::FileName, "john.vcf", "john.vcf"},
    {Op::FileName, R"(C:\Data\)", ""},
    {Op::FolderPath, R"(C:\Data\Cards\john.vcf)", R"(C:\Data\Cards\)"},
    {Op::FolderPath, "john.vcf", ""},
    {Op::WithoutExtension, R"(C:\Data\john.smith.vcf)", R"(C:\Data\john.smith)"},
    {Op::Extension, R"(C:\Data\john.smith.vcf)", "vcf"},
    {Op::WithoutExtension, R"(C:\Data\contacts)", R"(C:\Data\contacts)"},
    {Op::Extension, R"(C:\Data\contacts)", ""},
    {Op::WithoutExtension, R"(C:\My.Files\contacts)", R"(C:\My)"},
    {Op::Extension, R"(C:\My.Files\contacts)", R"(Files\contacts)"},
    {Op::WithoutExtension, R"(C:\Data\list.)", R"(C:\Data\list)"},
    {Op::Extension, R"(C:\Data\list.)", ""},
    {Op::WithoutExtension, ".vcf", ".vcf"},
    {Op::Extension, ".vcf", ""},
    {Op::WithoutExtension, "", ""},
    {Op::Collapse, R"(C:\Out\\john.vcf)", R"(C:\Out\john.vcf)"},
    {Op::Collapse, R"(C:\Out\\\john.vcf)", R"(C:\Out\\john.vcf)"},
    {Op::Collapse, R"(C:\Out\\\\john.vcf)", R"(C:\Out\\john.vcf)"},
    {Op::Collapse, R"(C:\Out\john.vcf)", R"(C:\Out\john.vcf)"},
    {Op::Collapse, "", ""},
};

TEST(PathHelpers, BackslashPaths) {
    for (const auto& [op, input, expected] : kCases) {
        EXPECT_EQ(apply(op, input, '\\'), expected) << input;
    }
}

TEST(PathHelpers, SlashPathsFollowTheSameRules) {
    for (const auto& [op, input, expected] : kCases) {
        EXPECT_EQ(apply(op, withSlashes(input), '/'), withSlashes(expected)) << input;
    }
}

// With backslashes, two leading separators stay as a network prefix, so "\\\\Server" keeps two;
// with slashes, "//srv" collapses to "/srv" and "///" to "/".
TEST(PathHelpers, LeadingSeparatorsKeepANetworkPrefixOnlyForBackslashes) {
    const std::pair<std::string, std::string> backslash[] = {
        {R"(\\Server\Share\\a.vcf)", R"(\\Server\Share\a.vcf)"},
        {R"(\\\\Server\a.vcf)", R"(\\Server\a.vcf)"},
        {R"(\Out\a.vcf)", R"(\\Out\a.vcf)"},
        {R"(\\\)", R"(\\)"},
    };
    for (const auto& [input, expected] : backslash) {
        EXPECT_EQ(CollapseBackslashes(input, '\\'), expected) << input;
    }
    const std::pair<std::string, std::string> slash[] = {
        {"//srv/share//a.vcf", "/srv/share/a.vcf"},
        {"/out/a.vcf", "/out/a.vcf"},
        {"///", "/"},
    };
    for (const auto& [input, expected] : slash) {
        EXPECT_EQ(CollapseBackslashes(input, '/'), expected) << input;
    }
}

// For a path with a dot, the two extension helpers split it at the same point, so joining them
// with "." gives it back; "x." has an empty extension.
TEST(PathHelpers, ExtensionTwinsRebuildThePath) {
    for (const std::string path : {"C:\\Data\\john.smith.vcf", "a.b", "x.", "/in/My.Files/c"}) {
        EXPECT_EQ(GetPathWithoutExtension(path) + "." + GetExtension(path), path);
    }
}

// The fixture gives each test its own folder in m_dir, and path() names an entry inside it.
class FolderExistsTest : public test::TempDirTest {};

// A folder is found with or without a trailing separator; an empty path, a file, a missing entry
// and a path below a file all give false.
TEST_F(FolderExistsTest, AnswersOnlyForExistingFolders) {
    test::writeFile(m_dir / "file.vcf", "x");
    EXPECT_TRUE(FolderExists(m_dir.string()));
    EXPECT_TRUE(FolderExists(m_dir.string() + "/"));
    EXPECT_TRUE(FolderExists("/"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists(path("file.vcf")));
    EXPECT_FALSE(FolderExists(path("missing")));
    EXPECT_FALSE(FolderExists(path("file.vcf/inside")));
}

}  // namespace
}  // namespace tarnwick
