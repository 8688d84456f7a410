/*
 * Finds a condition text in a haystack, with case folding that depends on the encoding. The
 * constructor folds the text into Windows-1252 bytes or UTF-8 units and collects, for each offset,
 * every byte a match may hold there. From these it builds screens for three offsets, then the
 * text's symbols and their border table. find lets the vector kernel offer screened candidates and
 * checks each one with matchesAt. When those checks overspend a byte budget, findLinear finishes
 * with one border-table pass over the symbols from symbolAt.
 */
#include "core/match/FixedTextMatcher.h"

#include <algorithm>
#include <array>

#include "core/text/CaseFold.h"
#include "core/text/VectorKernels.h"

namespace tarnwick {
namespace {

// Identity table used in place of kWindows1252Lower when letter case is matched, so the
// Windows-1252 path then folds nothing.
constexpr std::array<unsigned char, 256> makeIdentity() {
    std::array<unsigned char, 256> same{};
    for (int byte = 0; byte < 256; ++byte) {
        same[byte] = static_cast<unsigned char>(byte);
    }
    return same;
}

constexpr auto kSameByte = makeIdentity();

// Candidate comparisons may look at this many bytes for each byte the search has passed (and for
// each byte of the text) before the linear pass takes over.
constexpr std::size_t kComparedPerByte = 4;

// Symbols of the linear pass beyond the folded bytes and characters themselves: a byte that is
// not part of valid UTF-8 is kRaw plus the byte, a multi-byte character is its folded code point
// plus its length times kMultiByteLength.
constexpr std::uint32_t kRaw = 0x100;
// Multiplying by the length keeps apart characters whose folded code points agree but whose UTF-8
// forms differ in length; matchesAt demands equal lengths as well.
constexpr std::uint32_t kMultiByteLength = 0x1000000;
constexpr std::uint32_t kInsideCharacter = 0xFFFFFFFE;
// A text never holds this mark, because a text with LF finds nothing. So a CR that belongs to a
// haystack's CR LF never matches.
constexpr std::uint32_t kBreakingCarriageReturn = 0xFFFFFFFF;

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
    if (pos == 0 || pos >= text.size() || !isContinuation(byteAt(text, pos))) {
        return true;
    }
    // Walks back at most three bytes to the lead byte. pos is a boundary when the lead's character
    // ends at or before pos. For a two-byte character at offset 0, pos 1 gives back 1 and length
    // 2, so it lies inside. A failed decode gives 0 and counts as a boundary.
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
    // For example, the values 0x41 and 0x61 become orMask 0x20 with the single value 0x61. More
    // than four values leave the screen default-constructed.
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

FixedTextMatcher::FixedTextMatcher(std::string_view text, TextEncoding encoding, bool matchCase)
    : m_text(text),
      m_encoding(encoding),
      m_matchCase(matchCase),
      m_fold1252(matchCase ? kSameByte.data() : kWindows1252Lower.data()) {
    // Empty text, or text with LF, sets m_findsNothing and skips every table, so find returns npos
    // before it uses any of them.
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
    // For each offset, every byte value that folds to the text byte's folded value is admitted.
    if (encoding == TextEncoding::Windows1252) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char folded = m_fold1252[byteAt(text, i)];
            m_folded1252 += static_cast<char>(folded);
            for (int byte = 0; byte < 256; ++byte) {
                if (m_fold1252[byte] == folded) {
                    addByteChoice(i, static_cast<unsigned char>(byte));
                }
            }
        }
    } else {
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t codePoint = 0;
            const std::size_t length = decodeUtf8(text, pos, codePoint);
            // A byte that starts no valid character matches only itself, one byte at a time.
            if (length == 0) {
                m_units.push_back({Unit::Kind::Raw, 1, byteAt(text, pos)});
                addByteChoice(pos, byteAt(text, pos));
                ++pos;
                continue;
            }
            const char32_t folded = fold(codePoint);
            m_units.push_back({length == 1 ? Unit::Kind::Ascii : Unit::Kind::MultiByte,
                               static_cast<unsigned char>(length), folded});
            // Each variant's UTF-8 bytes widen the byte choices at the offsets the character
            // spans. These choices only feed the screens; the full comparison still decodes and
            // folds.
            const std::vector<char32_t> variants =
                matchCase ? std::vector<char32_t>{codePoint} : caseVariants(folded);
            for (const char32_t variant : variants) {
                const std::string bytes = encodeUtf8(variant);
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    addByteChoice(pos + i, byteAt(bytes, i));
                }
            }
            pos += length;
        }
    }
    // A third byte, in the middle, makes a candidate 20 to 30 times rarer in most text.
    m_screens.first = screenFor(bytesAt.front());
    // For a 5-byte text the screens sit at offsets 0, 2 and 4; for a 1-byte text all three sit at
    // offset 0.
    m_screens.middleOffset = text.size() / 2;
    m_screens.middle = screenFor(bytesAt[m_screens.middleOffset]);
    m_screens.lastOffset = text.size() - 1;
    m_screens.last = screenFor(bytesAt.back());

    m_symbols.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        m_symbols.push_back(symbolAt(text, pos));
    }
    m_borders.assign(m_symbols.size(), 0);
    // Border table: for symbols a b a b it is 0, 0, 1, 2. After a mismatch, findLinear falls back
    // to the longest matched prefix that is also a suffix instead of starting over.
    for (std::size_t i = 1, border = 0; i < m_symbols.size(); ++i) {
        while (border > 0 && m_symbols[i] != m_symbols[border]) {
            border = m_borders[border - 1];
        }
        if (m_symbols[i] == m_symbols[border]) {
            ++border;
        }
        m_borders[i] = static_cast<std::uint32_t>(border);
    }
}

// Reads m_text.size() bytes from pos without bounds checks, so pos must leave room for the whole
// text.
bool FixedTextMatcher::matchesAt(std::string_view haystack, std::size_t pos,
                                 std::size_t& compared) const {
    if (m_holdsCarriageReturn) {
        compared += m_text.size();
        if (takesLineBreak(haystack, pos)) {
            return false;
        }
    }
    if (m_encoding == TextEncoding::Windows1252) {
        for (std::size_t i = 0; i < m_folded1252.size(); ++i) {
            if (m_fold1252[byteAt(haystack, pos + i)] !=
                static_cast<unsigned char>(m_folded1252[i])) {
                compared += i + 1;
                return false;
            }
        }
        compared += m_folded1252.size();
        return true;
    }
    // A UTF-8 match may neither start nor end inside a well-formed multi-byte character of the
    // haystack.
    if (!isCharBoundary(haystack, pos) || !isCharBoundary(haystack, pos + m_text.size())) {
        return false;
    }
    std::size_t at = pos;
    const auto differs = [&] {
        compared += at - pos + 1;
        return false;
    };
    for (const Unit& unit : m_units) {
        switch (unit.kind) {
            case Unit::Kind::Ascii:
                if (foldAscii(byteAt(haystack, at)) != unit.value) {
                    return differs();
                }
                break;
            case Unit::Kind::Raw:
                if (byteAt(haystack, at) != unit.value) {
                    return differs();
                }
                break;
            // The haystack character must decode to the same length as the text's character and
            // fold to the same code point. An invalid sequence decodes to length 0 and so differs.
            case Unit::Kind::MultiByte: {
                char32_t codePoint = 0;
                if (decodeUtf8(haystack, at, codePoint) != unit.length ||
                    fold(codePoint) != unit.value) {
                    return differs();
                }
                break;
            }
        }
        at += unit.length;
    }
    compared += m_text.size();
    return true;
}

// A CR directly before an LF belongs to the line break, not to the line, so a match may not use it.
bool FixedTextMatcher::takesLineBreak(std::string_view haystack, std::size_t pos) const {
    // Any CR in the window followed by LF counts, even when that LF lies just past the window. A
    // CR at the haystack's very end is no break.
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const std::size_t at = pos + i;
        if (haystack[at] == '\r' && at + 1 < haystack.size() && haystack[at + 1] == '\n') {
            return true;
        }
    }
    return false;
}

std::uint32_t FixedTextMatcher::symbolAt(std::string_view haystack, std::size_t pos) const {
    const unsigned char byte = byteAt(haystack, pos);
    if (byte == '\r' && pos + 1 < haystack.size() && haystack[pos + 1] == '\n') {
        return kBreakingCarriageReturn;
    }
    if (m_encoding == TextEncoding::Windows1252) {
        return m_fold1252[byte];
    }
    if (byte < 0x80) {
        return foldAscii(byte);
    }
    // A stray continuation byte counts as a boundary and falls through to the decode, which fails
    // and gives kRaw plus the byte.
    if (!isCharBoundary(haystack, pos)) {
        return kInsideCharacter;
    }
    char32_t codePoint = 0;
    const std::size_t length = decodeUtf8(haystack, pos, codePoint);
    if (length == 0) {
        return kRaw + byte;
    }
    return static_cast<std::uint32_t>(length) * kMultiByteLength +
           static_cast<std::uint32_t>(fold(codePoint));
}

char32_t FixedTextMatcher::fold(char32_t codePoint) const {
    return m_matchCase ? codePoint : foldCase(codePoint);
}

unsigned char FixedTextMatcher::foldAscii(unsigned char byte) const {
    return m_matchCase ? byte : asciiLower(byte);
}

std::size_t FixedTextMatcher::findLinear(std::string_view haystack, std::size_t from) const {
    const std::size_t length = m_symbols.size();
    std::size_t matched = 0;
    for (std::size_t pos = from; pos < haystack.size(); ++pos) {
        const std::uint32_t symbol = symbolAt(haystack, pos);
        // On a mismatch the matched count drops to the next shorter border until the symbol fits
        // or nothing is matched. Each haystack byte is read once.
        while (matched > 0 && m_symbols[matched] != symbol) {
            matched = m_borders[matched - 1];
        }
        if (m_symbols[matched] == symbol && ++matched == length) {
            return pos + 1 - length;
        }
    }
    return npos;
}

std::size_t FixedTextMatcher::find(std::string_view haystack, std::size_t from) const {
    const std::size_t length = m_text.size();
    if (m_findsNothing || length > haystack.size()) {
        return npos;
    }
    // One reference in the check keeps it small enough to be stored without an allocation.
    struct Search {
        const FixedTextMatcher& matcher;
        std::string_view haystack;
        std::size_t from;
        std::size_t compared = 0;
        bool tooCostly = false;
    } search{*this, haystack, from};
    const std::size_t found =
        vectorKernels().findCandidate(haystack, from, m_screens, [&search](std::size_t candidate) {
            // The budget grows with the bytes passed since `from` plus the text's length. From 0,
            // with a 10-byte text and a candidate at 100, it allows 440 compared bytes. It is
            // checked before each comparison, so one comparison may overspend it.
            const std::size_t budget =
                kComparedPerByte * (candidate - search.from + search.matcher.m_text.size());
            if (search.compared > budget) {
                search.tooCostly = true;
                return true;
            }
            return search.matcher.matchesAt(search.haystack, candidate, search.compared);
        });
    // findLinear resumes at `found`, where the kernel stopped. So the candidate that hit the
    // budget, which was never compared, is still searched.
    return search.tooCostly ? findLinear(haystack, found) : found;
}

}  // namespace tarnwick
