/*
 * Tests PropertyNames, which parses a list of vCard property names and prefixes and then decides
 * which names a rule may remove. Names are separated by commas or blanks, compared ignoring ASCII
 * case, and a trailing `*` makes a prefix. BEGIN, END and VERSION, which frame a card, are never
 * matched and are refused when named. Parse reports the first bad entry through `problem`, and
 * describe names that entry.
 */
#include "core/vcard/PropertyNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick {
namespace {

struct MatchCase {
    const char* list;
    std::vector<std::string_view> matching;
    std::vector<std::string_view> notMatching;
};

// Blanks and tabs separate names like commas, and empty entries are skipped; "X-" itself matches
// X-*, while even "*" or "B*" never matches the card frame.
const MatchCase kMatchCases[] = {
    {"PHOTO, NOTE, X-*",
     {"PHOTO", "photo", "Note", "X-ABLabel", "x-custom", "X-"},
     {"PHOTOS", "PHOT", "TEL", "X", "EMAIL"}},
    {"  tel\temail,,adr ", {"TEL", "email", "ADR"}, {"N", "FN", "TEL2"}},
    {"*", {"TEL", "PHOTO", "X-ABLabel"}, {"BEGIN", "END", "VERSION", "version"}},
    {"E*, V*, B*", {"EMAIL", "BDAY"}, {"END", "VERSION", "BEGIN"}},
    {"ÉTÉ", {"ÉTÉ"}, {"été"}},  // names are ASCII: other letters only match themselves
};

TEST(PropertyNames, MatchesNamesAndPrefixesIgnoringCaseButNeverTheCardFrame) {
    for (const MatchCase& c : kMatchCases) {
        std::optional<PropertyNames::Problem> problem;
        const PropertyNames names = PropertyNames::parse(c.list, problem);
        ASSERT_FALSE(problem) << c.list;
        for (const std::string_view name : c.matching) {
            EXPECT_TRUE(names.matches(name)) << c.list << " / " << name;
        }
        for (const std::string_view name : c.notMatching) {
            EXPECT_FALSE(names.matches(name)) << c.list << " / " << name;
        }
    }
}

// Separators alone count as no name; frame names are refused in any case, but a longer name such
// as ENDING is not.
TEST(PropertyNames, RefusesAnEmptyListTheCardFrameAndNamesThatCannotMatch) {
    const std::pair<const char*, std::optional<PropertyNames::Problem>> cases[] = {
        {"", PropertyNames::Problem{PropertyNames::Problem::Kind::NoName, ""}},
        {" ,\t, ", PropertyNames::Problem{PropertyNames::Problem::Kind::NoName, ""}},
        {"PHOTO, version",
         PropertyNames::Problem{PropertyNames::Problem::Kind::ProtectedName, "version"}},
        {"Begin", PropertyNames::Problem{PropertyNames::Problem::Kind::ProtectedName, "Begin"}},
        {"END,NOTE", PropertyNames::Problem{PropertyNames::Problem::Kind::ProtectedName, "END"}},
        {"ENDING", std::nullopt},
        {"NOTE, item1.EMAIL",
         PropertyNames::Problem{PropertyNames::Problem::Kind::ImpossibleName, "item1.EMAIL"}},
        {"PHOTO;VALUE=uri",
         PropertyNames::Problem{PropertyNames::Problem::Kind::ImpossibleName, "PHOTO;VALUE=uri"}},
        {"T*L", PropertyNames::Problem{PropertyNames::Problem::Kind::ImpossibleName, "T*L"}},
        {"NO\nTE", PropertyNames::Problem{PropertyNames::Problem::Kind::ImpossibleName, "NO\nTE"}},
        {"X-*, TEL, x-custom-2", std::nullopt},
    };
    for (const auto& [list, expected] : cases) {
        std::optional<PropertyNames::Problem> problem;
        PropertyNames::parse(list, problem);
        ASSERT_EQ(problem.has_value(), expected.has_value()) << list;
        if (expected) {
            EXPECT_EQ(problem->kind, expected->kind) << list;
            EXPECT_EQ(problem->name, expected->name) << list;
            // The description must mention the offending entry.
            EXPECT_NE(describe(*problem).find(expected->name), std::string::npos);
        }
    }
}

TEST(PropertyNames, KnowsApplesHelperLines) {
    // Matching ignores case, as the lower-case x-abadr shows.
    EXPECT_TRUE(isAppleHelperName("X-ABLabel"));
    EXPECT_TRUE(isAppleHelperName("x-abadr"));
    EXPECT_FALSE(isAppleHelperName("X-AIM"));
    EXPECT_FALSE(isAppleHelperName("EMAIL"));
}

}  // namespace
}  // namespace tarnwick
