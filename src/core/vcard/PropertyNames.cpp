/*
 * Parses and applies the name lists of a remove-properties rule. parse() splits the text on
 * commas, spaces and tabs, refuses protected names and names no property can have, and stores each
 * remaining name as an exact or a prefix pattern. matching() instead wraps a whole-text regular
 * expression. matches() refuses protected names first, then asks the regex if one is set and
 * otherwise the patterns, ignoring letter case.
 */
#include "core/vcard/PropertyNames.h"

#include <algorithm>

#include "core/vcard/VCardSyntax.h"

namespace tarnwick {
namespace {

// Compared without regard to case, so "version" is protected too.
constexpr std::string_view kProtectedNames[] = {"BEGIN", "END", "VERSION"};

bool isProtected(std::string_view name) {
    for (const std::string_view protectedName : kProtectedNames) {
        if (equalsIgnoringCase(name, protectedName)) {
            return true;
        }
    }
    return false;
}

// Whether some property can have a name that `name` matches. Bytes beyond ASCII pass: some
// exports write letters of other scripts in names, and the reader takes them.
bool canMatchAName(std::string_view name) {
    // Only one trailing '*' is stripped, so "X-**" or a '*' anywhere else fails the check.
    if (name.ends_with('*')) {
        name.remove_suffix(1);
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || static_cast<unsigned char>(c) >= 0x80;
    });
}

}  // namespace

// Each name runs from the first non-separator to the next separator or the end, and the next
// search starts where it ended. E.g. "PHOTO, X-*" gives an exact PHOTO and a prefix X-. The first
// bad name ends parsing with an empty result.
PropertyNames PropertyNames::parse(std::string_view text, std::optional<Problem>& problem) {
    problem.reset();
    PropertyNames names;
    constexpr std::string_view kSeparators = ", \t";
    for (std::size_t begin = text.find_first_not_of(kSeparators); begin != std::string_view::npos;
         begin = text.find_first_not_of(kSeparators, begin)) {
        const std::size_t end = std::min(text.find_first_of(kSeparators, begin), text.size());
        const std::string_view name = text.substr(begin, end - begin);
        begin = end;
        // Checked before the '*' is stripped, so "VERSION*" passes here; matches() still never
        // matches VERSION itself, as it tests each property's name too.
        if (isProtected(name)) {
            problem = Problem{Problem::Kind::ProtectedName, std::string(name)};
            return {};
        }
        if (!canMatchAName(name)) {
            problem = Problem{Problem::Kind::ImpossibleName, std::string(name)};
            return {};
        }
        const bool isPrefix = name.ends_with('*');
        names.m_patterns.push_back(
            {std::string(isPrefix ? name.substr(0, name.size() - 1) : name), isPrefix});
    }
    // Empty text or separators alone give NoName, with the empty result still returned.
    if (names.m_patterns.empty()) {
        problem = Problem{Problem::Kind::NoName, {}};
    }
    return names;
}

PropertyNames PropertyNames::matching(std::string_view pattern) {
    PropertyNames names;
    names.m_regex = std::make_shared<const RegexPattern>(pattern, TextEncoding::Utf8, false,
                                                         RegexPattern::Scope::Whole);
    return names;
}

// Protected names are refused before any pattern, so neither a prefix such as B* nor a regex can
// match BEGIN, END or VERSION.
bool PropertyNames::matches(std::string_view propertyName) const {
    if (isProtected(propertyName)) {
        return false;
    }
    if (m_regex) {
        TextMatch found;
        // OverLimit leaves the switch and throws PatternTooComplex rather than answering either
        // way.
        switch (m_regex->match(propertyName, 0, RegexPattern::Start::Anywhere, found)) {
            case RegexPattern::Status::Found:
                return true;
            case RegexPattern::Status::NotFound:
                return false;
            case RegexPattern::Status::OverLimit:
                break;
        }
        throw PatternTooComplex(0);
    }
    for (const Pattern& pattern : m_patterns) {
        if (pattern.isPrefix ? startsWithIgnoringCase(propertyName, pattern.text)
                             : equalsIgnoringCase(propertyName, pattern.text)) {
            return true;
        }
    }
    return false;
}

std::string describe(const PropertyNames::Problem& problem) {
    switch (problem.kind) {
        case PropertyNames::Problem::Kind::NoName:
            return "no property name given";
        case PropertyNames::Problem::Kind::ProtectedName:
            return problem.name +
                   " cannot be removed: BEGIN, END and VERSION hold the cards together";
        case PropertyNames::Problem::Kind::ImpossibleName:
            break;
    }
    return "no property is named " + problem.name +
           ": a name holds only letters, digits and '-', with '*' only at its end, and a group "
           "prefix such as item1. is not part of it (use -E for a pattern)";
}

// Letter case is ignored, so x-abLabel counts too.
bool isAppleHelperName(std::string_view propertyName) {
    return startsWithIgnoringCase(propertyName, "X-AB");
}

}  // namespace tarnwick
