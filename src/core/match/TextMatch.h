#pragma once

#include <cstddef>
#include <string_view>

namespace tarnwick {

// Where a condition matched: `length` bytes from `start`. A pattern's match may be empty; a start
// of npos means no match.
struct TextMatch {
    static constexpr std::size_t npos = std::string_view::npos;

    std::size_t start = npos;
    std::size_t length = 0;
    // The line that holds a pattern's match, [lineStart, lineEnd) without its break, so that the
    // next search in it need not look for the line again.
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;

    explicit operator bool() const { return start != npos; }
    std::size_t end() const { return start + length; }
};

}  // namespace tarnwick
