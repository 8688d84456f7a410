#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/vcard/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Searching an item's unfolded text. A nested card's lines stand in it each after an LF (see
// VCardReader): a match never spans one, and a CR just before one is a character of its line, not
// half of a line break as TextMatcher would take it.
bool unfoldedContains(const TextMatcher& matcher, const VCardReader::Item& item);

// unfoldedContains for the items of one file, in order. Items that lie in the read block are
// searched there, a block at a time, from the first of them on: only an item that a hit falls in
// (or, for one whose folds were left in place, a hit in its fold windows) has its unfolded text
// searched.
class UnfoldedSearch {
public:
    explicit UnfoldedSearch(const TextMatcher& matcher) : m_matcher(matcher) {}
    bool contains(const VCardReader::Item& item);

private:
    const TextMatcher& m_matcher;
    std::uint64_t m_blockNumber = 0;
    // The first hit in that block at or after the last item searched, or the block's end.
    const char* m_hit = nullptr;
};

// The windows with which the reader may leave folds in place (VCardReader::leaveFoldsInPlace)
// for a search with `matcher`; nullopt when only the unfolded text itself may be searched.
std::optional<VCardReader::FoldWindows> foldWindowsFor(const TextMatcher& matcher);

}  // namespace tarnwick
