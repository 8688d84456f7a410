/*
 * Decodes and encodes UTF-8 one code point at a time, and folds letter case through a table of
 * from/to pairs taken from an included file. foldCase maps a code point to its fold by binary
 * search over those pairs. caseVariants goes the other way by scanning every pair for a matching
 * target. foldedSortKey chains decodeUtf8, foldCase and encodeUtf8 over a whole string. The
 * Windows-1252 lower-case table is built at compile time from a constexpr function.
 */
#include "core/text/CaseFold.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tarnwick {
namespace {

struct FoldPair {
    char32_t from;
    char32_t to;
};

// Must stay sorted ascending by `from`: foldCase searches it with std::lower_bound on that field.
constexpr FoldPair kFoldPairs[] = {
#include "core/text/CaseFoldTable.inc"
};

// Must stay sorted ascending, since caseClassSpansLengths looks values up with std::binary_search.
constexpr char32_t kAcrossLengths[] = {
#include "core/text/CaseClassAcrossLengths.inc"
};

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr std::array<unsigned char, 256> makeWindows1252Lower() {
    std::array<unsigned char, 256> lower{};
    for (int byte = 0; byte < 256; ++byte) {
        lower[byte] = static_cast<unsigned char>(byte);
    }
    for (int byte = 'A'; byte <= 'Z'; ++byte) {
        lower[byte] = static_cast<unsigned char>(byte + 0x20);
    }
    lower[0x8A] = 0x9A;  // Š
    lower[0x8C] = 0x9C;  // Œ
    lower[0x8E] = 0x9E;  // Ž
    lower[0x9F] = 0xFF;  // Ÿ
    // Each capital from 0xC0 to 0xDE maps 0x20 higher, e.g. 0xC0 to 0xE0; 0xDF lies outside the
    // range and maps to itself.
    for (int byte = 0xC0; byte <= 0xDE; ++byte) {
        if (byte != 0xD7) {  // × has no partner
            lower[byte] = static_cast<unsigned char>(byte + 0x20);
        }
    }
    return lower;
}

}  // namespace

constexpr std::array<unsigned char, 256> kWindows1252Lower = makeWindows1252Lower();

std::size_t decodeUtf8Sequence(std::string_view text, std::size_t pos, char32_t& codePoint,
                               Utf8Surrogates surrogates) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // These bounds check only the second byte. They refuse overlong forms (E0 needs A0 or more, F0
    // needs 90 or more) and values past U+10FFFF (F4 allows up to 8F). They also refuse surrogates
    // (ED allows up to 9F) when surrogates are Refused.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because every sequence they start would be an overlong form of an
    // ASCII value; F5 and above would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED && surrogates == Utf8Surrogates::Refused ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    char32_t value = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        // Truncation is reported only when every byte read so far was valid; a bad byte earlier in
        // the sequence has already returned 0.
        if (pos + i >= text.size()) {
            return kUtf8Truncated;
        }
        const unsigned char next = byteAt(pos + i);
        if (i == 1 ? next < low || next > high : !isContinuation(next)) {
            return 0;
        }
        // Example E2 82 AC: the lead gives 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C
        // = 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    codePoint = value;
    return length;
}

std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const std::size_t length = decodeUtf8Sequence(text, pos, codePoint, Utf8Surrogates::Refused);
    // A sequence cut off at the end of the text counts as malformed here.
    return length == kUtf8Truncated ? 0 : length;
}

std::string encodeUtf8(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

char32_t foldCase(char32_t codePoint) {
    if (codePoint < 0x80) {
        // ASCII is folded directly without searching the table.
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    }
    const auto* end = std::end(kFoldPairs);
    const auto* found =
        std::lower_bound(std::begin(kFoldPairs), end, codePoint,
                         [](const FoldPair& pair, char32_t value) { return pair.from < value; });
    // A code point absent from the table is its own fold.
    return found != end && found->from == codePoint ? found->to : codePoint;
}

std::vector<char32_t> caseVariants(char32_t folded) {
    std::vector<char32_t> variants{folded};
    if (folded < 0x80) {
        if (folded >= 'a' && folded <= 'z') {
            variants.push_back(folded - ('a' - 'A'));
        }
        return variants;
    }
    // A linear scan of the whole table, since the pairs are ordered by `from` and not by `to`.
    for (const auto& pair : kFoldPairs) {
        if (pair.to == folded) {
            variants.push_back(pair.from);
        }
    }
    return variants;
}

bool caseClassSpansLengths(char32_t codePoint) {
    return std::binary_search(std::begin(kAcrossLengths), std::end(kAcrossLengths), codePoint);
}

std::string foldedSortKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(text, pos, codePoint);
        // A malformed byte is copied as it is and decoding resumes at the next byte, so invalid
        // text still yields a key.
        if (length == 0) {
            key += text[pos++];
            continue;
        }
        key += encodeUtf8(foldCase(codePoint));
        pos += length;
    }
    return key;
}

}  // namespace tarnwick
