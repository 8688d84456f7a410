#pragma once

// The byte scans that the engine spends its time in, built once per instruction set and chosen
// at run time for the processor at hand.

#include <cstddef>
#include <functional>
#include <string_view>

namespace tarnwick {

// The byte values allowed at one offset of a search text: (byte | orMask) equals one of
// values[0..count). count == 0 lets every byte pass.
struct ScreenByte {
    unsigned char orMask = 0;
    unsigned char count = 0;
    unsigned char values[4] = {};
};

// What a search text's candidates are screened with: the bytes at its start, at middleOffset and
// at lastOffset (its last byte).
struct TextScreens {
    ScreenByte first;
    ScreenByte middle;
    ScreenByte last;
    std::size_t middleOffset = 0;
    std::size_t lastOffset = 0;
};

using ConfirmMatch = std::function<bool(std::size_t)>;

struct VectorKernels {
    // The first position from `pos` whose bytes pass the screens and that `confirm` accepts;
    // npos when there is none.
    std::size_t (*findCandidate)(std::string_view text, std::size_t pos, const TextScreens& screens,
                                 const ConfirmMatch& confirm);
    // The first line feed from `pos` without a carriage return before it, or npos.
    std::size_t (*findBareLineFeed)(std::string_view text, std::size_t pos);
    std::size_t (*countLineFeeds)(std::string_view text);
    // The last line feed in the text, or npos.
    std::size_t (*findLastLineFeed)(std::string_view text);
    // The line feed that ends the first blank line starting at or after `lineStart`, or npos.
    std::size_t (*findBlankLineEnd)(std::string_view text, std::size_t lineStart);
};

const VectorKernels& vectorKernels();

}  // namespace tarnwick
