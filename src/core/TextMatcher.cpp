/*
 * Implements case-insensitive search for one condition text in Windows-1252 or UTF-8. The
 * constructor prepares a folded form of the text: folded bytes for Windows-1252, a list of Units
 * for UTF-8. From every byte each text position may hold, it also builds screens for the first and
 * last byte. find passes both screens to the vector kernel, which calls matchesAt only for
 * candidates that pass them. matchesAt rejects CR LF breaks and cut UTF-8 characters, then
 * compares the folded text.
 */
#include "core/TextMatcher.h"

#include <algorithm>
#include <array>

#include "core/CaseFold.h"
#include "core/VectorKernels.h"

namespace tarnwick {
namespace {

// Maps each byte to its lower-case partner: A-Z, four upper-case letters in 0x80-0x9F, and
// 0xC0-0xDE except 0xD7; every other byte maps to itself.
constexpr std::array<unsigned char, 256> makeWindows1252Fold() {
    std::array<unsigned char, 256> fold{};
    for (int byte = 0; byte < 256; ++byte) {
        fold[byte] = static_cast<unsigned char>(byte);
    }
    for (int byte = 'A'; byte <= 'Z'; ++byte) {
        fold[byte] = static_cast<unsigned char>(byte + 0x20);
    }
    fold[0x8A] = 0x9A;  // Š
    fold[0x8C] = 0x9C;  // Œ
    fold[0x8E] = 0x9E;  // Ž
    fold[0x9F] = 0xFF;  // Ÿ
    for (int byte = 0xC0; byte <= 0xDE; ++byte) {
        if (byte != 0xD7) {  // × has no partner
            fold[byte] = static_cast<unsigned char>(byte + 0x20);
        }
    }
    return fold;
}

constexpr auto kWindows1252Fold = makeWindows1252Fold();

unsigned char asciiLower(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 0x20) : byte;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

unsigned char byteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

// True unless `pos` lies inside a well-formed multi-byte UTF-8 character.
bool isCharBoundary(std::string_view text, std::size_t pos) {
    // Stepping back over at most three continuation bytes finds the lead byte; pos is a boundary
    // if the character it starts ends at or before pos. For "é" (C3 A9), pos 1 gives back 1 and
    // length 2, so pos lies inside the character.
    if (pos == 0 || pos >= text.size() || !isContinuation(byteAt(text, pos))) {
        return true;
    }
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
        if (!isContinuation(byteAt(text, pos - back))) {
            char32_t codePoint = 0;
            return decodeUtf8(text, pos - back, codePoint) <= back;
        }
    }
    return true;
}

// The screen for a set of byte values: a pair that differs only in bit 5 (letter case in ASCII,
// Windows-1252 and many UTF-8 continuation bytes) takes one compare.
ScreenByte screenFor(const std::vector<unsigned char>& bytes) {
    ScreenByte screen;
    // For example, 'a' may be 0x41 or 0x61, which differ only in 0x20, so one compare of byte|0x20
    // against 0x61 covers both. 0xFF and 0x9F differ by 0x60, so both are kept as separate values.
    // More than four values leave the screen as constructed.
    if (bytes.size() == 2 && (bytes[0] ^ bytes[1]) == 0x20) {
        screen.orMask = 0x20;
        screen.count = 1;
        screen.values[0] = bytes[0] | 0x20;
    } else if (bytes.size() <= 4) {
        screen.count = static_cast<unsigned char>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), screen.values);
    }
    return screen;
}

}  // namespace

TextMatcher::TextMatcher(std::string_view text, TextEncoding encoding)
    : m_text(text), m_encoding(encoding) {
    // An empty text, or one holding LF, marks the matcher as finding nothing, and the rest of the
    // setup is skipped.
    if (text.empty() || text.find('\n') != std::string_view::npos) {
        m_findsNothing = true;
        return;
    }
    m_holdsCarriageReturn = text.find('\r') != std::string_view::npos;
    // For each offset of the text, every byte value a matching stretch may hold there.
    std::vector<std::vector<unsigned char>> bytesAt(text.size());
    const auto addByteChoice = [&](std::size_t offset, unsigned char byte) {
        auto& bytes = bytesAt[offset];
        if (std::find(bytes.begin(), bytes.end(), byte) == bytes.end()) {
            bytes.push_back(byte);
        }
    };
    if (encoding == TextEncoding::Windows1252) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char folded = kWindows1252Fold[byteAt(text, i)];
            m_folded1252 += static_cast<char>(folded);
            // Every byte with the same fold is a choice at this offset, so a text byte 0xE0 allows
            // both 0xC0 and 0xE0.
            for (int byte = 0; byte < 256; ++byte) {
                if (kWindows1252Fold[byte] == folded) {
                    addByteChoice(i, static_cast<unsigned char>(byte));
                }
            }
        }
    } else {
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t codePoint = 0;
            const std::size_t length = decodeUtf8(text, pos, codePoint);
            // A byte that does not start valid UTF-8 becomes a one-byte Raw unit that matches only
            // itself.
            if (length == 0) {
                m_units.push_back({Unit::Kind::Raw, 1, byteAt(text, pos)});
                addByteChoice(pos, byteAt(text, pos));
                ++pos;
                continue;
            }
            const char32_t folded = foldCase(codePoint);
            m_units.push_back({length == 1 ? Unit::Kind::Ascii : Unit::Kind::MultiByte,
                               static_cast<unsigned char>(length), folded});
            for (const char32_t variant : caseVariants(folded)) {
                const std::string bytes = encodeUtf8(variant);
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    addByteChoice(pos + i, byteAt(bytes, i));
                }
            }
            pos += length;
        }
    }
    m_first = screenFor(bytesAt.front());
    m_last = screenFor(bytesAt.back());
}

bool TextMatcher::matchesAt(std::string_view haystack, std::size_t pos) const {
    // The CR check runs only for texts that contain a CR, since otherwise no matched byte can be
    // one.
    if (m_holdsCarriageReturn && takesLineBreak(haystack, pos)) {
        return false;
    }
    if (m_encoding == TextEncoding::Windows1252) {
        for (std::size_t i = 0; i < m_folded1252.size(); ++i) {
            if (kWindows1252Fold[byteAt(haystack, pos + i)] !=
                static_cast<unsigned char>(m_folded1252[i])) {
                return false;
            }
        }
        return true;
    }
    if (!isCharBoundary(haystack, pos) || !isCharBoundary(haystack, pos + m_text.size())) {
        return false;
    }
    std::size_t at = pos;
    for (const Unit& unit : m_units) {
        switch (unit.kind) {
            case Unit::Kind::Ascii:
                if (asciiLower(byteAt(haystack, at)) != unit.value) {
                    return false;
                }
                break;
            case Unit::Kind::Raw:
                if (byteAt(haystack, at) != unit.value) {
                    return false;
                }
                break;
            case Unit::Kind::MultiByte: {
                char32_t codePoint = 0;
                // The line's character must have the same UTF-8 length as the text's, so case
                // partners of different lengths never match.
                if (decodeUtf8(haystack, at, codePoint) != unit.length ||
                    foldCase(codePoint) != unit.value) {
                    return false;
                }
                break;
            }
        }
        at += unit.length;
    }
    return true;
}

// A CR directly before an LF belongs to the line break, not to the line, so a match may not use it.
bool TextMatcher::takesLineBreak(std::string_view haystack, std::size_t pos) const {
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const std::size_t at = pos + i;
        // The LF test may look one byte past the match, so a text ending in CR does not match a CR
        // that is followed by LF.
        if (haystack[at] == '\r' && at + 1 < haystack.size() && haystack[at + 1] == '\n') {
            return true;
        }
    }
    return false;
}

std::size_t TextMatcher::find(std::string_view haystack, std::size_t from) const {
    const std::size_t length = m_text.size();
    if (m_findsNothing || length > haystack.size()) {
        return npos;
    }
    // length - 1 is the offset of a match's last byte from its start, where the last-byte screen
    // applies.
    return vectorKernels().findCandidate(
        haystack, from, length - 1, m_first, m_last,
        [&](std::size_t candidate) { return matchesAt(haystack, candidate); });
}

}  // namespace tarnwick
