#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/match/RegexPattern.h"

namespace tarnwick {

// The property names a "remove properties" rule is given, e.g. "PHOTO, NOTE, X-*": names
// separated by commas, spaces or tabs. A name matches a property's name without its group prefix,
// letter case ignored; a name ending in '*' matches every name that begins with what stands before
// it. BEGIN, END and VERSION hold a card together and never match, not even through a '*'.
class PropertyNames {
public:
    struct Problem {
        enum class Kind { NoName, ProtectedName, ImpossibleName };
        Kind kind;
        std::string name;  // the protected or impossible name as it was typed
    };

    // The names in `text`, or what is wrong with it: no name at all, BEGIN, END or VERSION, or a
    // name no property can have (one holding more than letters, digits and '-' before an optional
    // '*' at its end; "item1.EMAIL" too, as a group prefix is not part of a name), which would
    // remove nothing.
    static PropertyNames parse(std::string_view text, std::optional<Problem>& problem);
    // The names that a regular expression matches whole, letter case ignored; BEGIN, END and
    // VERSION stay unmatched. A pattern that does not compile matches nothing.
    static PropertyNames matching(std::string_view pattern);

    bool matches(std::string_view propertyName) const;

private:
    struct Pattern {
        std::string text;
        bool isPrefix;
    };
    std::vector<Pattern> m_patterns;
    std::shared_ptr<const RegexPattern> m_regex;
};

// The words for a problem, for a message or a usage error.
std::string describe(const PropertyNames::Problem& problem);

// Apple's helper lines (X-ABLabel, X-ABADR, ...) that describe the other properties of their group.
bool isAppleHelperName(std::string_view propertyName);

}  // namespace tarnwick
