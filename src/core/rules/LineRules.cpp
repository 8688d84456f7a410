/*
 * Turns a removal rule into a verdict on one line. verdictByMatch covers the cases settled by
 * whether a match exists. decideMatchedLine rebuilds a line for the two character rules from its
 * matches, and decideLine dispatches one whole line by rule. The two string functions do the same
 * edits without a verdict, for nested-card lines. decideMatchedLine shares `hit` with its caller,
 * so a search over a region goes on from where the line left it.
 */
#include "core/rules/LineRules.h"

#include "core/match/TextMatcher.h"

namespace tarnwick {

LineVerdict verdictByMatch(RemovalRule rule, bool holdsMatch) {
    switch (rule) {
        case RemovalRule::RemoveLinesContaining:
            return holdsMatch ? LineVerdict::Drop : LineVerdict::Keep;
        case RemovalRule::RemoveLinesNotContaining:
            return holdsMatch ? LineVerdict::Keep : LineVerdict::Drop;
        case RemovalRule::KeepOnlyText:
            return holdsMatch ? LineVerdict::Keep : LineVerdict::Drop;
        case RemovalRule::RemoveText:
        case RemovalRule::RemoveLineNumber:
        case RemovalRule::RemoveBlankLines:
        case RemovalRule::RemoveProperties:
        case RemovalRule::RemoveContactsContaining:
        case RemovalRule::RemoveContactsNotContaining:
            break;
    }
    return LineVerdict::Keep;
}

LineVerdict decideMatchedLine(RemovalRule rule, const TextMatcher& matcher, std::string_view text,
                              std::size_t lineStart, std::size_t lineEnd, TextMatch& hit,
                              std::string& replacement) {
    // The new content is built by appending, and callers reuse one string across lines.
    replacement.clear();
    if (rule == RemovalRule::RemoveText) {
        // `kept` marks where uncopied text starts. Each match copies the gap before it and skips
        // itself: for "a-b-c" with "-", this gives "a", "b", then the tail "c", so "abc" with 2
        // removed, a Replace.
        std::size_t kept = lineStart;
        std::size_t removed = 0;
        for (; hit && hit.start <= lineEnd; hit = matcher.findNext(text, hit)) {
            replacement.append(text.substr(kept, hit.start - kept));
            kept = hit.end();
            removed += hit.length;
        }
        if (removed == 0) {  // every match was empty
            return LineVerdict::Keep;
        }
        replacement.append(text.substr(kept, lineEnd - kept));
        return LineVerdict::Replace;
    }
    // For KeepOnlyText only the matched text itself is collected.
    for (; hit && hit.start <= lineEnd; hit = matcher.findNext(text, hit)) {
        replacement.append(text.substr(hit.start, hit.length));
    }
    if (replacement.empty()) {
        return LineVerdict::Drop;
    }
    // Joined matches as long as the line's content mean the matches covered it all, so the line is
    // kept as read: "aaa" with "a" gives "aaa", a Keep.
    return replacement.size() == lineEnd - lineStart ? LineVerdict::Keep : LineVerdict::Replace;
}

LineVerdict decideLine(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber,
                       std::uint64_t number, std::string_view line, std::string& replacement) {
    switch (rule) {
        case RemovalRule::RemoveLineNumber:
            // The `rowNumber > 0` test keeps a zero or negative row from being cast to a huge
            // unsigned number; rows count from 1.
            return rowNumber > 0 && number == static_cast<std::uint64_t>(rowNumber)
                       ? LineVerdict::Drop
                       : LineVerdict::Keep;
        case RemovalRule::RemoveBlankLines:
            // `line` holds no break, so only an empty content counts as blank.
            return line.empty() ? LineVerdict::Drop : LineVerdict::Keep;
        case RemovalRule::RemoveText:
        case RemovalRule::KeepOnlyText:
            // The first hit is handed on, so the line is not searched twice.
            if (TextMatch hit = matcher.findMatch(line)) {
                return decideMatchedLine(rule, matcher, line, 0, line.size(), hit, replacement);
            }
            // No match: RemoveText keeps the line and KeepOnlyText drops it.
            return verdictByMatch(rule, false);
        case RemovalRule::RemoveLinesContaining:
        case RemovalRule::RemoveLinesNotContaining:
            return verdictByMatch(rule, matcher.containedIn(line));
        case RemovalRule::RemoveProperties:
        case RemovalRule::RemoveContactsContaining:
        case RemovalRule::RemoveContactsNotContaining:
            break;
    }
    return LineVerdict::Keep;
}

std::string RemoveCharactersExcept(std::string_view line, const TextMatcher& matcher) {
    std::string kept;
    // With the regex [0-9]+, "a1b22" gives "1" and "22", so the result is "122"; a line without a
    // match gives "".
    for (TextMatch hit = matcher.findMatch(line); hit; hit = matcher.findNext(line, hit)) {
        kept.append(line.substr(hit.start, hit.length));
    }
    return kept;
}

std::string RemoveOccurrences(std::string_view line, const TextMatcher& matcher) {
    std::string rest;
    std::size_t copied = 0;
    // `copied` marks where uncopied text starts; after the last match the tail is added, so a line
    // without a match comes back whole.
    for (TextMatch hit = matcher.findMatch(line); hit; hit = matcher.findNext(line, hit)) {
        rest.append(line.substr(copied, hit.start - copied));
        copied = hit.end();
    }
    rest.append(line.substr(copied));
    return rest;
}

}  // namespace tarnwick
