#pragma once

// The engine's scans written once over a vector type `Vec` (SSE2, AVX2, or one byte at a time);
// included only by the files that instantiate them for an instruction set.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/text/VectorKernels.h"

// Internal linkage: the file built for AVX2 must not lend its copies to the others.
namespace tarnwick::loops {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// One byte per step; finishes what the wide loops leave at the end of a text.
struct Bytewise {
    using Type = std::uint32_t;
    static constexpr std::size_t kWidth = 1;
    static Type load(const char* at) { return static_cast<unsigned char>(*at); }
    static Type splat(unsigned char byte) { return byte; }
    static Type bitOr(Type a, Type b) { return a | b; }
    static Type bitAnd(Type a, Type b) { return a & b; }
    static Type andNot(Type a, Type b) { return ~a & b; }
    static Type equal(Type a, Type b) { return a == b ? 0xFF : 0; }
    static std::uint32_t lanes(Type a) { return a != 0 ? 1 : 0; }
    static Type zero() { return 0; }
    static Type subtract(Type a, Type b) { return (a - b) & 0xFF; }
    static std::size_t sumBytes(Type a) { return a; }
};

// Compares with kValues values; a screen with fewer repeats its first, and one that lets every
// byte pass becomes (byte | 0xFF) == 0xFF, so that the loop below never branches on the screen.
template <class Vec, int kValues>
class Screen {
public:
    explicit Screen(const ScreenByte& byte) {
        const bool any = byte.count == 0;
        m_orMask = Vec::splat(any ? 0xFF : byte.orMask);
        for (int i = 0; i < kValues; ++i) {
            m_values[i] = Vec::splat(any ? 0xFF : byte.values[i < byte.count ? i : 0]);
        }
    }
    typename Vec::Type passing(typename Vec::Type block) const {
        block = Vec::bitOr(block, m_orMask);
        typename Vec::Type hits = Vec::equal(block, m_values[0]);
        for (int i = 1; i < kValues; ++i) {
            hits = Vec::bitOr(hits, Vec::equal(block, m_values[i]));
        }
        return hits;
    }

private:
    typename Vec::Type m_orMask;
    typename Vec::Type m_values[kValues];
};

template <class Vec>
typename Vec::Type loadAt(std::string_view text, std::size_t pos) {
    return Vec::load(text.data() + pos);
}

// Each loop runs while a whole vector fits and returns where it stopped, so that the same loop
// over Bytewise can finish the text.
//
// The scan for a vector with candidates calls nothing, so that its screens stay in registers;
// they are set up again after each call of `confirm`, which is rare.
template <class Vec, int kValues>
std::size_t findCandidate(std::string_view text, std::size_t& pos, const TextScreens& screens,
                          const ConfirmMatch& confirm) {
    const char* const data = text.data();
    const std::size_t middleOffset = screens.middleOffset;
    const std::size_t lastOffset = screens.lastOffset;
    std::size_t at = pos;
    for (;;) {
        std::uint32_t candidates = 0;
        const Screen<Vec, kValues> firstScreen(screens.first);
        const Screen<Vec, kValues> middleScreen(screens.middle);
        const Screen<Vec, kValues> lastScreen(screens.last);
        for (; at + lastOffset + Vec::kWidth <= text.size(); at += Vec::kWidth) {
            candidates = Vec::lanes(
                Vec::bitAnd(Vec::bitAnd(firstScreen.passing(Vec::load(data + at)),
                                        middleScreen.passing(Vec::load(data + at + middleOffset))),
                            lastScreen.passing(Vec::load(data + at + lastOffset))));
            if (candidates != 0) {
                break;
            }
        }
        if (candidates == 0) {
            pos = at;
            return npos;
        }
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::size_t candidate =
                at + static_cast<std::size_t>(std::countr_zero(candidates));
            if (confirm(candidate)) {
                return candidate;
            }
        }
        at += Vec::kWidth;
    }
}

// From position 1 on, where the byte before is always there to look at.
template <class Vec>
std::size_t findBareLineFeed(std::string_view text, std::size_t& pos) {
    const auto lineFeed = Vec::splat('\n');
    const auto carriageReturn = Vec::splat('\r');
    for (; pos + Vec::kWidth <= text.size(); pos += Vec::kWidth) {
        const std::uint32_t bare =
            Vec::lanes(Vec::andNot(Vec::equal(loadAt<Vec>(text, pos - 1), carriageReturn),
                                   Vec::equal(loadAt<Vec>(text, pos), lineFeed)));
        if (bare != 0) {
            return pos + static_cast<std::size_t>(std::countr_zero(bare));
        }
    }
    return npos;
}

// Each byte lane counts its feeds (a match is -1, subtracted) for up to 255 steps, which it
// cannot overflow in, before the lanes are added up.
template <class Vec>
std::size_t countLineFeeds(std::string_view text, std::size_t& pos) {
    const auto lineFeed = Vec::splat('\n');
    std::size_t count = 0;
    while (pos + Vec::kWidth <= text.size()) {
        const std::size_t steps = std::min<std::size_t>(255, (text.size() - pos) / Vec::kWidth);
        auto perLane = Vec::zero();
        for (std::size_t step = 0; step < steps; ++step, pos += Vec::kWidth) {
            perLane = Vec::subtract(perLane, Vec::equal(loadAt<Vec>(text, pos), lineFeed));
        }
        count += Vec::sumBytes(perLane);
    }
    return count;
}

// Backwards from `end` while a whole vector fits before it.
template <class Vec>
std::size_t findLastLineFeed(std::string_view text, std::size_t& end) {
    const auto lineFeed = Vec::splat('\n');
    for (; end >= Vec::kWidth; end -= Vec::kWidth) {
        const std::uint32_t feeds =
            Vec::lanes(Vec::equal(loadAt<Vec>(text, end - Vec::kWidth), lineFeed));
        if (feeds != 0) {
            return end - Vec::kWidth + static_cast<std::size_t>(std::bit_width(feeds)) - 1;
        }
    }
    return npos;
}

// From two bytes past a line start on: a blank line's feed then has the previous line's feed one
// byte before it, or two with a carriage return between.
template <class Vec>
std::size_t findBlankLineEnd(std::string_view text, std::size_t& pos) {
    const auto lineFeed = Vec::splat('\n');
    const auto carriageReturn = Vec::splat('\r');
    for (; pos + Vec::kWidth <= text.size(); pos += Vec::kWidth) {
        const auto before = loadAt<Vec>(text, pos - 1);
        const auto previousEnded =
            Vec::bitOr(Vec::equal(before, lineFeed),
                       Vec::bitAnd(Vec::equal(before, carriageReturn),
                                   Vec::equal(loadAt<Vec>(text, pos - 2), lineFeed)));
        const std::uint32_t blank =
            Vec::lanes(Vec::bitAnd(Vec::equal(loadAt<Vec>(text, pos), lineFeed), previousEnded));
        if (blank != 0) {
            return pos + static_cast<std::size_t>(std::countr_zero(blank));
        }
    }
    return npos;
}

// The kernels for `Vec`, each finished by its Bytewise twin.
template <class Vec>
VectorKernels kernelsFor() {
    VectorKernels kernels{};
    kernels.findCandidate = [](std::string_view text, std::size_t pos, const TextScreens& screens,
                               const ConfirmMatch& confirm) {
        // Most screens are one byte value, or a letter in either case.
        const auto scan = [&]<int kValues>() {
            const std::size_t found = findCandidate<Vec, kValues>(text, pos, screens, confirm);
            return found != npos ? found
                                 : findCandidate<Bytewise, kValues>(text, pos, screens, confirm);
        };
        const bool oneValue =
            screens.first.count <= 1 && screens.middle.count <= 1 && screens.last.count <= 1;
        return oneValue ? scan.template operator()<1>() : scan.template operator()<4>();
    };
    kernels.findBareLineFeed = [](std::string_view text, std::size_t pos) {
        if (pos == 0) {
            if (!text.empty() && text[0] == '\n') {
                return std::size_t{0};
            }
            pos = 1;
        }
        const std::size_t found = findBareLineFeed<Vec>(text, pos);
        return found != npos ? found : findBareLineFeed<Bytewise>(text, pos);
    };
    kernels.countLineFeeds = [](std::string_view text) {
        std::size_t pos = 0;
        const std::size_t count = countLineFeeds<Vec>(text, pos);
        return count + countLineFeeds<Bytewise>(text, pos);
    };
    kernels.findLastLineFeed = [](std::string_view text) {
        std::size_t end = text.size();
        const std::size_t found = findLastLineFeed<Vec>(text, end);
        return found != npos ? found : findLastLineFeed<Bytewise>(text, end);
    };
    kernels.findBlankLineEnd = [](std::string_view text, std::size_t lineStart) {
        if (lineStart < text.size() && text[lineStart] == '\n') {
            return lineStart;
        }
        if (lineStart + 1 < text.size() && text[lineStart] == '\r' && text[lineStart + 1] == '\n') {
            return lineStart + 1;
        }
        std::size_t pos = lineStart + 2;
        const std::size_t found = findBlankLineEnd<Vec>(text, pos);
        return found != npos ? found : findBlankLineEnd<Bytewise>(text, pos);
    };
    return kernels;
}

}  // namespace
}  // namespace tarnwick::loops
