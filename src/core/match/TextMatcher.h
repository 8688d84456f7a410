#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "core/match/FixedTextMatcher.h"
#include "core/match/RegexMatcher.h"
#include "core/match/TextMatch.h"
#include "core/text/TextEncoding.h"

namespace tarnwick {

struct MatchOptions {
    bool regularExpression = false;
    bool matchCase = false;
};

// Finds a condition inside a line: a fixed text (FixedTextMatcher) or a regular expression
// (RegexMatcher); a regular expression without special characters is searched as the fixed text
// it is, unless letter case is ignored and it holds a letter that PCRE2 matches with a partner of
// another UTF-8 length (s and ſ, k and the Kelvin sign, ß and ẞ). Either way a haystack may be one
// line or a block of whole lines, and a match never leaves its line.
//
// A regular expression that does not compile finds nothing (see error()). A search may throw
// PatternTooComplex.
class TextMatcher {
public:
    // `text` is already in `encoding` (see encodeText).
    TextMatcher(std::string_view text, TextEncoding encoding, MatchOptions options = {});

    // The first match at or after `from`.
    TextMatch findMatch(std::string_view haystack, std::size_t from = 0) const;
    // The next match after `previous` in a left-to-right pass; an empty match removes nothing
    // and the pass moves on as Perl's s///g does.
    TextMatch findNext(std::string_view haystack, TextMatch previous) const;
    std::size_t find(std::string_view haystack, std::size_t from = 0) const {
        return findMatch(haystack, from).start;
    }
    bool containedIn(std::string_view line) const { return find(line) != npos; }

    // True when a fixed text is searched (either letter case mode), whose every match is as long
    // as the text.
    bool isFixedText() const { return m_regex == nullptr; }
    std::optional<PatternError> error() const;
    // The fixed text; only for a matcher that isFixedText().
    const std::string& text() const { return m_fixed->text(); }

    static constexpr std::size_t npos = std::string_view::npos;

private:
    std::optional<FixedTextMatcher> m_fixed;
    std::unique_ptr<const RegexMatcher> m_regex;
};

}  // namespace tarnwick
