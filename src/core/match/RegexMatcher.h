#pragma once

#include <optional>
#include <string_view>

#include "core/match/FixedTextMatcher.h"
#include "core/match/RegexPattern.h"
#include "core/match/TextMatch.h"
#include "core/text/TextEncoding.h"

namespace tarnwick {

// Finds a regular expression in lines, one line at a time as far as the result goes: a line ends
// at LF, the CR of its CR LF is not part of it, and the pattern sees the line alone (`^` and `$`
// at its ends, lookbehind never into the line before). A haystack may hold many lines; a match is
// always inside one.
//
// When every match holds a fixed run of characters (see requiredLiteral), that run is looked for
// with the fixed-text search, and only the lines holding it are searched with the pattern.
// Otherwise a block of lines is searched at once, multi-line, and each hit is confirmed on its line
// alone: the block search finds a match wherever a line has one, but may also find one that its
// line alone has not (`\s` taking the line break, `$` before a lone CR). Patterns for
// which the block can miss a line's match are searched line by line: those with \A \z \Z \G \K,
// lookaround, atomic groups, possessive quantifiers, conditions, verbs, or the s option.
// With `$` the block search breaks lines at CR as well, so `.` no longer takes a lone CR: lines
// holding one are then searched alone.
//
// Throws PatternTooComplex when a line's search goes past PCRE2's limits.
class RegexMatcher {
public:
    // `pattern` is already in `encoding` (see encodeText).
    RegexMatcher(std::string_view pattern, TextEncoding encoding, bool matchCase);

    const std::optional<PatternError>& error() const { return m_line.error(); }

    // The first match at or after `from`; within the line holding `from`, the search starts there.
    TextMatch find(std::string_view text, std::size_t from = 0) const;
    // The match after `previous`, as Perl's s///g goes on: after an empty match the same place may
    // only give a non-empty one, otherwise the search moves on by one character.
    TextMatch findAfter(std::string_view text, TextMatch previous) const;

private:
    using Start = RegexPattern::Start;
    TextMatch searchLine(std::string_view text, std::size_t lineStart, std::size_t from) const;
    // The same in the line [lineStart, lineEnd) without its break.
    TextMatch searchContent(std::string_view text, std::size_t lineStart, std::size_t lineEnd,
                            std::size_t from, Start start = Start::Anywhere) const;
    TextMatch searchLines(std::string_view text, std::size_t pos) const;
    TextMatch searchLineByLine(std::string_view text, std::size_t pos) const;
    TextMatch searchLinesWithRequired(std::string_view text, std::size_t pos) const;
    TextMatch searchLinesWithLoneCr(std::string_view text, std::size_t pos,
                                    std::size_t limit) const;

    TextEncoding m_encoding;
    RegexPattern m_line;
    std::optional<FixedTextMatcher> m_required;
    std::optional<RegexPattern> m_block;
    bool m_blockSkipsLoneCr = false;
};

}  // namespace tarnwick
