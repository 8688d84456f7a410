/*
 * Finds the first regex match that lies within one line. The constructor picks one of three ways
 * to reach candidate lines: a fixed-text prefilter on a literal that every match holds, a
 * multi-line block search whose hits are rechecked on their line alone, or plain line by line.
 * find searches the rest of the line holding `from`, then hands whole lines to searchLines;
 * findAfter goes on in the line recorded in the previous match and then does the same. Every route
 * ends in searchContent, which runs the line pattern over one line's content, turns its offsets
 * back into text offsets and throws PatternTooComplex when PCRE2's limits are hit.
 */
#include "core/match/RegexMatcher.h"

#include <algorithm>
#include <cstring>

#include "core/match/RequiredLiteral.h"
#include "core/text/CaseFold.h"
#include "core/text/LinePositions.h"

namespace tarnwick {
namespace {

constexpr std::size_t npos = std::string_view::npos;

struct PatternTraits {
    // Set for constructs with which the block search can miss what the line alone matches; the
    // constructor then builds no block pattern.
    bool blockMayMiss = false;
    bool hasDollar = false;
    // Together with hasDollar, makes searchLines search lines holding a lone CR on their own.
    bool hasDot = false;
};

// Read conservatively: an escaped or bracketed character counts as if it stood alone.
PatternTraits traitsOf(std::string_view pattern) {
    PatternTraits traits;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // The escaped character is consumed here, so \$ and \. set nothing; among escapes only \N
        // counts as a dot.
        if (c == '\\' && i + 1 < pattern.size()) {
            const char escaped = pattern[++i];
            traits.blockMayMiss |= std::strchr("AzZGK", escaped) != nullptr;
            traits.hasDot |= escaped == 'N';
        } else if (c == '$') {
            traits.hasDollar = true;
        } else if (c == '.') {
            traits.hasDot = true;
        } else if (c == '(' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
            traits.blockMayMiss = true;
        } else if (c == '(' && i + 1 < pattern.size() && pattern[i + 1] == '?') {
            const std::string_view rest = pattern.substr(i + 2);
            // A lookaround is atomic once it holds: what it captured in the block can differ
            // from what it would capture in the line alone.
            traits.blockMayMiss |= rest.starts_with("=") || rest.starts_with("!") ||
                                   rest.starts_with("<=") || rest.starts_with("<!") ||
                                   rest.starts_with(">") || rest.starts_with("(");
            // The options run up to the first ':' or ')', as in (?i) or (?s:...); (?-s) gives "-s"
            // and marks the pattern, while (?P<n>...) holds '<' and is not read as options.
            const std::size_t optionsEnd = rest.find_first_of(":)");
            const std::string_view options = rest.substr(0, optionsEnd);
            if (optionsEnd != npos &&
                options.find_first_not_of(
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-^") == npos) {
                traits.blockMayMiss |= options.find('s') != npos;
            }
        } else if (c == '+' && i > 0 && std::strchr("*+?}", pattern[i - 1]) != nullptr) {
            traits.blockMayMiss = true;  // possessive
        }
    }
    return traits;
}

}  // namespace

RegexMatcher::RegexMatcher(std::string_view pattern, TextEncoding encoding, bool matchCase)
    : m_encoding(encoding), m_line(pattern, encoding, matchCase, RegexPattern::Scope::Line) {
    // After a compile error no other pattern is built; error() reports it and m_line.match finds
    // nothing.
    if (m_line.error()) {
        return;
    }
    const std::string required =
        requiredLiteral(pattern, encoding == TextEncoding::Utf8 && !matchCase);
    // When there is a literal, searches use only the fixed-text prefilter, and no block pattern is
    // built.
    if (!required.empty()) {
        m_required.emplace(required, encoding, matchCase);
        return;
    }
    const PatternTraits traits = traitsOf(pattern);
    if (traits.blockMayMiss) {
        return;
    }
    m_block.emplace(
        pattern, encoding, matchCase,
        traits.hasDollar ? RegexPattern::Scope::BlockBreakingAtCr : RegexPattern::Scope::Block);
    // A block search that breaks at CR keeps `.` off a lone CR, so lines holding one must be
    // searched alone.
    m_blockSkipsLoneCr = traits.hasDollar && traits.hasDot;
}

TextMatch RegexMatcher::find(std::string_view text, std::size_t from) const {
    if (from > text.size()) {
        return {};
    }
    const std::size_t lineStart = lineStartOf(text, from, 0);
    if (from == lineStart) {
        return searchLines(text, from);
    }
    // The subject is the line from lineStart, so lookbehind sees the part before `from`: (?<=a)b
    // from 1 in "ab" matches.
    if (const TextMatch found = searchLine(text, lineStart, from)) {
        return found;
    }
    const std::size_t lineFeed = findByte(text, '\n', from);
    return lineFeed == npos ? TextMatch{} : searchLines(text, lineFeed + 1);
}

TextMatch RegexMatcher::findAfter(std::string_view text, TextMatch previous) const {
    // previous must come from this matcher on the same text, because its lineStart and lineEnd are
    // reused without looking the line up again.
    const std::size_t lineStart = previous.lineStart;
    const std::size_t lineEnd = previous.lineEnd;
    std::size_t from = previous.end();
    // With `|a` on "a", the first match is empty at 0, and this search gives "a" at 0.
    if (previous.length == 0) {
        const TextMatch nonEmpty =
            searchContent(text, lineStart, lineEnd, from, Start::NotEmptyAtStart);
        // A non-empty match found later in the line is dropped, and the search starts afresh one
        // character on.
        if (nonEmpty && nonEmpty.start == from) {
            return nonEmpty;
        }
        // Afresh one character on, where \G holds.
        char32_t codePoint = 0;
        const bool utf8 = m_encoding == TextEncoding::Utf8 && from < text.size();
        // In UTF-8 the step covers the whole sequence (2 bytes for é); a malformed byte or the
        // text's end steps by 1.
        from += utf8 ? std::max<std::size_t>(decodeUtf8(text, from, codePoint), 1) : 1;
    }
    // Stepping past an empty match at a line's end puts from at lineEnd + 1, which leaves the
    // line.
    if (from <= lineEnd) {
        if (const TextMatch found = searchContent(text, lineStart, lineEnd, from)) {
            return found;
        }
    }
    if (lineEnd >= text.size()) {
        return {};
    }
    // lineEnd is either the LF or the CR of a CR LF: in "ab\r\ncd", lineEnd is 2, the LF is at 3
    // and the next line starts at 4.
    const std::size_t lineFeed = text[lineEnd] == '\n' ? lineEnd : lineEnd + 1;
    return searchLines(text, lineFeed + 1);
}

TextMatch RegexMatcher::searchLine(std::string_view text, std::size_t lineStart,
                                   std::size_t from) const {
    const std::size_t lineFeed = findByte(text, '\n', lineStart);
    // A last line without LF runs to the text's end, including any trailing CR.
    const std::size_t lineEnd =
        lineFeed == npos ? text.size() : contentEndOf(text, lineStart, lineFeed);
    return searchContent(text, lineStart, lineEnd, from);
}

TextMatch RegexMatcher::searchContent(std::string_view text, std::size_t lineStart,
                                      std::size_t lineEnd, std::size_t from, Start start) const {
    if (from > lineEnd) {
        return {};
    }
    TextMatch found;
    switch (
        m_line.match(text.substr(lineStart, lineEnd - lineStart), from - lineStart, start, found)) {
        case RegexPattern::Status::Found:
            // Offsets go back into text terms, and the line is kept for findAfter.
            found.start += lineStart;
            found.lineStart = lineStart;
            found.lineEnd = lineEnd;
            return found;
        case RegexPattern::Status::NotFound:
            return {};
        case RegexPattern::Status::OverLimit:
            break;
    }
    throw PatternTooComplex(lineStart);
}

// `pos` is a line's start.
TextMatch RegexMatcher::searchLines(std::string_view text, std::size_t pos) const {
    for (;;) {
        // pos == size with pos > 0 lies right after a final LF; an empty text (pos 0) is still
        // searched as one empty line.
        if (pos == text.size() && pos > 0) {
            return {};  // after the last line's break
        }
        if (m_required) {
            return searchLinesWithRequired(text, pos);
        }
        // With no block pattern, or with only one line left, the block search has nothing to add.
        if (!m_block || findByte(text, '\n', pos) == npos) {
            return searchLineByLine(text, pos);
        }
        TextMatch candidate;
        const RegexPattern::Status status = m_block->match(text, pos, Start::Anywhere, candidate);
        if (status == RegexPattern::Status::OverLimit) {
            // Searching line by line throws only when a single line goes past the limits.
            return searchLineByLine(text, pos);
        }
        const std::size_t hitLine = status == RegexPattern::Status::Found
                                        ? lineStartOf(text, candidate.start, pos)
                                        : text.size();
        // `$` also matches after the last line's break, where no line begins.
        const bool hit = hitLine < text.size();
        // Lone-CR lines before hitLine, or before the text's end on a miss, are searched first,
        // because the block may have broken a match in them at the CR.
        if (m_blockSkipsLoneCr) {
            if (const TextMatch found = searchLinesWithLoneCr(text, pos, hitLine)) {
                return found;
            }
        }
        if (!hit) {
            return {};
        }
        // The search starts at the line's start, so the earliest match in the line is returned,
        // not the candidate itself.
        if (const TextMatch found = searchLine(text, hitLine, hitLine)) {
            return found;
        }
        // The lines the candidate ran over are searched alone, so that no stretch of the block
        // is run over again and again (\s+x over many blank lines).
        for (std::size_t lineFeed = findByte(text, '\n', candidate.start);;) {
            if (lineFeed == npos || lineFeed + 1 == text.size()) {
                return {};
            }
            pos = lineFeed + 1;
            if (pos >= candidate.end()) {
                break;
            }
            if (const TextMatch found = searchLine(text, pos, pos)) {
                return found;
            }
            lineFeed = findByte(text, '\n', pos);
        }
    }
}

TextMatch RegexMatcher::searchLineByLine(std::string_view text, std::size_t pos) const {
    for (;;) {
        if (const TextMatch found = searchLine(text, pos, pos)) {
            return found;
        }
        const std::size_t lineFeed = findByte(text, '\n', pos);
        // An LF as the text's last byte starts no line, as in searchLines.
        if (lineFeed == npos || lineFeed + 1 == text.size()) {
            return {};
        }
        pos = lineFeed + 1;
    }
}

TextMatch RegexMatcher::searchLinesWithRequired(std::string_view text, std::size_t pos) const {
    for (;;) {
        const std::size_t at = m_required->find(text, pos);
        if (at == npos) {
            return {};
        }
        const std::size_t lineStart = lineStartOf(text, at, pos);
        // The literal only picks the line, and a match may begin before it, so the whole line is
        // searched from its start.
        if (const TextMatch found = searchLine(text, lineStart, lineStart)) {
            return found;
        }
        // Going on from the next line means a line holding the literal twice is searched once.
        const std::size_t lineFeed = findByte(text, '\n', at);
        if (lineFeed == npos) {
            return {};
        }
        pos = lineFeed + 1;
    }
}

// The lines from `pos` (a line start) up to `limit` that hold a CR without an LF after it.
TextMatch RegexMatcher::searchLinesWithLoneCr(std::string_view text, std::size_t pos,
                                              std::size_t limit) const {
    const std::string_view before = text.substr(0, limit);
    for (std::size_t cr = findByte(before, '\r', pos); cr != npos;
         cr = findByte(before, '\r', cr + 1)) {
        // The check reads text rather than before, so a CR just before limit followed by an LF
        // still counts as a break.
        if (cr + 1 < text.size() && text[cr + 1] == '\n') {
            continue;
        }
        const std::size_t lineStart = lineStartOf(text, cr, pos);
        if (const TextMatch found = searchLine(text, lineStart, lineStart)) {
            return found;
        }
        const std::size_t lineFeed = findByte(before, '\n', cr);
        if (lineFeed == npos) {
            return {};
        }
        pos = lineFeed + 1;
        // The loop's cr + 1 then resumes at the next line, skipping other lone CRs in the line
        // just searched.
        cr = lineFeed;
    }
    return {};
}

}  // namespace tarnwick
