#include "core/match/TextMatcher.h"

#include "core/text/CaseFold.h"

namespace tarnwick {

namespace {

// True when `pattern` holds none of the characters that have a meaning in a regular expression.
bool isLiteralPattern(std::string_view pattern) {
    return pattern.find_first_of("\\^$.|?*+()[]{}") == std::string_view::npos;
}

// True when the fixed-text search finds what PCRE2 finds for `pattern` as a regular expression.
// They part only where letter case is ignored in UTF-8 and a character's case class spans UTF-8
// lengths (s also matches ſ in PCRE2); a pattern's meaning must not hang on its being literal.
bool fixedSearchAgrees(std::string_view pattern, TextEncoding encoding, MatchOptions options) {
    if (options.matchCase || encoding != TextEncoding::Utf8) {
        return true;
    }
    for (std::size_t pos = 0; pos < pattern.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(pattern, pos, codePoint);
        if (length != 0 && caseClassSpansLengths(codePoint)) {
            return false;
        }
        pos += length == 0 ? 1 : length;
    }
    return true;
}

}  // namespace

TextMatcher::TextMatcher(std::string_view text, TextEncoding encoding, MatchOptions options) {
    if (options.regularExpression &&
        (!isLiteralPattern(text) || !fixedSearchAgrees(text, encoding, options))) {
        m_regex = std::make_unique<const RegexMatcher>(text, encoding, options.matchCase);
    } else {
        m_fixed.emplace(text, encoding, options.matchCase);
    }
}

TextMatch TextMatcher::findMatch(std::string_view haystack, std::size_t from) const {
    if (m_regex) {
        return m_regex->find(haystack, from);
    }
    const std::size_t start = m_fixed->find(haystack, from);
    return start == npos ? TextMatch{} : TextMatch{start, m_fixed->size()};
}

TextMatch TextMatcher::findNext(std::string_view haystack, TextMatch previous) const {
    if (m_regex) {
        return m_regex->findAfter(haystack, previous);
    }
    return findMatch(haystack, previous.end());
}

std::optional<PatternError> TextMatcher::error() const {
    return m_regex ? m_regex->error() : std::nullopt;
}

}  // namespace tarnwick
