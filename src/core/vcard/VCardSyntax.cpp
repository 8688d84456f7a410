/*
 * Splits an unfolded vCard property line into group, name, parameters and value, and answers
 * questions about parameters and card boundaries with ASCII case folding. splitPropertyHead uses
 * findColonOrQuote to find the first colon outside double quotes. It then scans only the head for
 * the name and its last dot. hasEncoding walks the parameter text that splitPropertyHead returns.
 * Only A–Z are folded, so any other byte, such as part of a UTF-8 sequence, must match exactly.
 */
#include "core/vcard/VCardSyntax.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tarnwick {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

// The first ':' or '"' at or after `pos`, or the text's size; a head is searched eight bytes at a
// time, the lowest marked byte of a word being the first one that matches.
std::size_t findColonOrQuote(std::string_view text, std::size_t pos) {
    // The word scan needs little-endian order, where the byte at `pos` is the least significant
    // one, so trailing zero bits count the bytes before a match; on other platforms only the byte
    // loop below runs.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + pos, 8);
            // XOR with the character repeated in every byte turns each matching byte into zero.
            // Subtracting one from every byte, then masking with the inverted word and the high
            // bits, sets the high bit of such a zero byte. Only the lowest mark is relied on.
            const std::uint64_t colons = word ^ (kOnes * ':');
            const std::uint64_t quotes = word ^ (kOnes * '"');
            const std::uint64_t marked =
                (((colons - kOnes) & ~colons) | ((quotes - kOnes) & ~quotes)) & kHighs;
            if (marked != 0) {
                return pos + static_cast<std::size_t>(std::countr_zero(marked)) / 8;
            }
        }
    }
    // Handles the last fewer than eight bytes, or the whole text when the word scan was skipped.
    for (; pos < text.size(); ++pos) {
        if (text[pos] == ':' || text[pos] == '"') {
            return pos;
        }
    }
    return text.size();
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

PropertyHead splitPropertyHead(std::string_view unfolded) {
    std::size_t colon = unfolded.size();
    bool quoted = false;
    // Each quote flips the state, so a colon inside a quoted parameter value is passed over. In
    // `X;P="a:b":v` the colon after `a` is skipped and the one before `v` ends the head. With an
    // unmatched quote no colon qualifies, so the whole text is head and hasValue is false.
    for (std::size_t at = findColonOrQuote(unfolded, 0); at < unfolded.size();
         at = findColonOrQuote(unfolded, at + 1)) {
        if (unfolded[at] == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            colon = at;
            break;
        }
    }
    const std::string_view head = unfolded.substr(0, colon);
    // Names are short: one pass finds where the name ends and its last dot.
    std::size_t nameEnd = 0;
    std::size_t dot = std::string_view::npos;
    // Stops at the first ';', so dots in parameters never count. Only the last dot splits the
    // name, so `a.b.TEL` gives group `a.b` and name `TEL`.
    for (; nameEnd < head.size() && head[nameEnd] != ';'; ++nameEnd) {
        if (head[nameEnd] == '.') {
            dot = nameEnd;
        }
    }
    std::string_view name = head.substr(0, nameEnd);
    std::string_view group;
    if (dot != std::string_view::npos) {
        group = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    // For `item1.TEL;TYPE=cell:123` this gives group `item1`, name `TEL`, parameters `;TYPE=cell`
    // and value `123`, with hasValue true.
    return {group, name, head.substr(nameEnd),
            colon < unfolded.size() ? unfolded.substr(colon + 1) : std::string_view(),
            colon < unfolded.size()};
}

bool hasEncoding(std::string_view parameters, std::string_view encoding) {
    while (!parameters.empty()) {
        // Each parameter is taken to follow a ';', as in the parameters field from
        // splitPropertyHead. Each pass leaves `parameters` at the next ';' or empty.
        parameters.remove_prefix(1);  // the ';'
        const std::size_t end = std::min(parameters.find(';'), parameters.size());
        std::string_view parameter = parameters.substr(0, end);
        parameters.remove_prefix(end);
        // Only an ENCODING= prefix is stripped, with case ignored; the rest of the parameter is
        // compared whole against `encoding`.
        if (startsWithIgnoringCase(parameter, "ENCODING=")) {
            parameter.remove_prefix(9);
        }
        if (equalsIgnoringCase(parameter, encoding)) {
            return true;
        }
    }
    return false;
}

bool beginsCard(std::string_view line) {
    // This is a prefix match, so anything after BEGIN:VCARD, such as a trailing '\r', still
    // counts.
    return startsWithIgnoringCase(line, "BEGIN:VCARD");
}

bool endsCard(std::string_view line) {
    return startsWithIgnoringCase(line, "END:VCARD");
}

}  // namespace tarnwick
