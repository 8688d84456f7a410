#include "core/match/TextMatcher.h"

namespace tarnwick {

namespace {

// True when `pattern` holds none of the characters that have a meaning in a regular expression.
bool isLiteralPattern(std::string_view pattern) {
    return pattern.find_first_of("\\^$.|?*+()[]{}") == std::string_view::npos;
}

}  // namespace

TextMatcher::TextMatcher(std::string_view text, TextEncoding encoding, MatchOptions options) {
    if (options.regularExpression && !isLiteralPattern(text)) {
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
