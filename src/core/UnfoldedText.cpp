/*
 * Applies the matcher to a vCard item's unfolded text. When the item holds a nested card, the text
 * is split at each LF so that every nested line is searched or edited on its own.
 */
#include "core/UnfoldedText.h"

#include "core/TextMatcher.h"

namespace tarnwick {
namespace {

// Calls `visit` with each LF-separated line of `text`; stops when it returns true.
template <typename Visit>
bool anyLine(std::string_view text, Visit visit) {
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        // With no further LF, end - begin wraps around and substr takes the rest of the text, so
        // the last line is visited too.
        if (visit(text.substr(begin, end - begin))) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        begin = end + 1;
    }
}

}  // namespace

bool unfoldedContains(const TextMatcher& matcher, const VCardReader::Item& item) {
    if (!item.holdsNestedCard) {
        return matcher.containedIn(item.unfolded);
    }
    return anyLine(item.unfolded, [&](std::string_view line) { return matcher.containedIn(line); });
}

std::optional<std::string> applyToUnfolded(RemovalRule rule, const VCardReader::Item& item,
                                           const TextMatcher& matcher) {
    if (!item.holdsNestedCard) {
        return applyToLine(rule, item.unfolded, matcher);
    }
    std::string result;
    bool first = true;
    anyLine(item.unfolded, [&](std::string_view line) {
        // KeepOnlyText joins the kept pieces of all lines with nothing between them; other rules
        // keep the LFs between edited lines. An empty KeepOnlyText result drops the item.
        if (rule == RemovalRule::KeepOnlyText) {
            result += RemoveCharactersExcept(line, matcher);
        } else {
            result += first ? "" : "\n";
            result += RemoveOccurrences(line, matcher);
        }
        first = false;
        return false;
    });
    if (rule == RemovalRule::KeepOnlyText && result.empty()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace tarnwick
