#include "core/vcard/UnfoldedText.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/match/TextMatcher.h"

namespace tarnwick {
namespace {

// Calls `visit` with each LF-separated line of `text`; stops when it returns true.
template <typename Visit>
bool anyLine(std::string_view text, Visit visit) {
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        if (visit(text.substr(begin, end - begin))) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        begin = end + 1;
    }
}

// The unfolded text of an item whose folds were left in place: every break in its raw bytes is a
// plain CR LF, and each but the last is followed by the fold's space or tab.
std::string joinedFolds(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t begin = 0;;) {
        const std::size_t end = raw.find("\r\n", begin);
        text.append(raw.substr(begin, end - begin));
        if (end + 2 >= raw.size()) {
            return text;
        }
        begin = end + 3;
    }
}

}  // namespace

std::optional<VCardReader::FoldWindows> foldWindowsFor(const TextMatcher& matcher) {
    // A fixed text matches exactly its own number of bytes, with the same bytes around it in a
    // raw line or a window as in the unfolded text or with plain ASCII there, which never makes a
    // match fail; a pattern could match across the raw lines in ways the unfolded text does not.
    if (!matcher.isFixedText() || matcher.text().empty()) {
        return std::nullopt;
    }
    const std::string_view text = matcher.text();
    VCardReader::FoldWindows windows;
    windows.size = text.size() - 1;
    // An ASCII letter matches either case, and a byte above ASCII may stand for any other one in
    // a case partner or a character cut by the fold.
    const auto allow = [](std::array<bool, 256>& bytes, unsigned char byte) {
        if (byte >= 0x80) {
            std::fill(bytes.begin() + 0x80, bytes.end(), true);
        } else if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') {
            bytes[byte | 0x20] = true;
            bytes[byte & ~0x20] = true;
        } else {
            bytes[byte] = true;
        }
    };
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        allow(windows.before, static_cast<unsigned char>(text[i]));
        allow(windows.after, static_cast<unsigned char>(text[i + 1]));
    }
    return windows;
}

bool unfoldedContains(const TextMatcher& matcher, const VCardReader::Item& item) {
    if (!item.holdsNestedCard) {
        return matcher.containedIn(item.unfolded);
    }
    return anyLine(item.unfolded, [&](std::string_view line) { return matcher.containedIn(line); });
}

bool UnfoldedSearch::contains(const VCardReader::Item& item) {
    if (item.restOfBlock.empty()) {
        return unfoldedContains(m_matcher, item);
    }
    // Items are searched in order, so the hit found for an earlier item of the block is the first
    // one at or after this item when it is not before it.
    if (item.blockNumber != m_blockNumber || m_hit < item.raw.data()) {
        const std::size_t hit = m_matcher.find(item.restOfBlock);
        m_blockNumber = item.blockNumber;
        m_hit =
            item.restOfBlock.data() + (hit == TextMatcher::npos ? item.restOfBlock.size() : hit);
    }
    const bool hitInRaw = m_hit < item.raw.data() + item.raw.size();
    if (!item.foldsLeftInPlace) {
        return hitInRaw && m_matcher.containedIn(item.unfolded);
    }
    return (hitInRaw || (!item.foldWindows.empty() && m_matcher.containedIn(item.foldWindows))) &&
           m_matcher.containedIn(joinedFolds(item.raw));
}

}  // namespace tarnwick
