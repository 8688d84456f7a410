#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/text/VectorKernels.h"

namespace tarnwick {

// The first `byte` at or after `from` in `text`, or npos.
inline std::size_t findByte(std::string_view text, char byte, std::size_t from) {
    if (from >= text.size()) {
        return std::string_view::npos;
    }
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found == nullptr ? std::string_view::npos
                            : static_cast<const char*>(found) - text.data();
}

// End of the content of the line from `lineStart` whose LF is at `lineFeed`: a CR directly before
// that LF belongs to the line break.
inline std::size_t contentEndOf(std::string_view text, std::size_t lineStart,
                                std::size_t lineFeed) {
    return lineFeed > lineStart && text[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
}

// Start of the line holding `pos`, looking back no further than `floor` (a line start).
inline std::size_t lineStartOf(std::string_view text, std::size_t pos, std::size_t floor) {
    const std::size_t found = vectorKernels().findLastLineFeed(text.substr(floor, pos - floor));
    return found == std::string_view::npos ? floor : floor + found + 1;
}

}  // namespace tarnwick
