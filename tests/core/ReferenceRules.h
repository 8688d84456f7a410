#pragma once

// A deliberately plain statement of what the removal rules do to a file's bytes: split into lines,
// look at one line at a time with a naive search, join the survivors with CR LF. It is slow on
// purpose so that the engine's fast paths can be checked against it (see fuzz/). The only code it
// shares with the engine is the table of Unicode case classes (foldCase); splitting, character
// boundaries and searching are its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CaseFold.h"
#include "core/RemovalRule.h"
#include "core/TextEncoding.h"

namespace tarnwick::reference {

// One character of a text: a well-formed UTF-8 character (no overlong forms, no surrogates,
// nothing past U+10FFFF) or a single byte that is not part of one. In Windows-1252 every byte is
// a character.
struct Character {
    std::string_view bytes;
    bool wellFormed = false;
    char32_t codePoint = 0;
};

inline Character utf8CharacterAt(std::string_view s, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned lead = at(0);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) {
        return {s.substr(pos, 1), true, lead};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    const Character stray{s.substr(pos, 1), false, 0};
    if (length == 0 || pos + length > s.size() || at(1) < low || at(1) > high) {
        return stray;
    }
    char32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) {
            return stray;
        }
        codePoint = (codePoint << 6) | (at(i) & 0x3F);
    }
    return {s.substr(pos, length), true, codePoint};
}

inline std::vector<Character> splitCharacters(std::string_view s, TextEncoding encoding) {
    std::vector<Character> characters;
    for (std::size_t pos = 0; pos < s.size(); pos += characters.back().bytes.size()) {
        characters.push_back(
            encoding == TextEncoding::Utf8
                ? utf8CharacterAt(s, pos)
                : Character{s.substr(pos, 1), true, static_cast<unsigned char>(s[pos])});
    }
    return characters;
}

inline unsigned char foldWindows1252(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z') {
        return byte + 0x20;
    }
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {  // Š Œ Ž
        return byte + 0x10;
    }
    if (byte == 0x9F) {  // Ÿ
        return 0xFF;
    }
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {  // À to Þ, but × has no partner
        return byte + 0x20;
    }
    return byte;
}

// Letter case ignored. UTF-8 characters use the core's Unicode case classes (foldCase); malformed
// bytes only equal themselves.
inline bool sameIgnoringCase(const Character& a, const Character& b, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1252) {
        return foldWindows1252(static_cast<unsigned char>(a.bytes[0])) ==
               foldWindows1252(static_cast<unsigned char>(b.bytes[0]));
    }
    if (!a.wellFormed || !b.wellFormed) {
        return a.bytes == b.bytes;
    }
    return a.bytes.size() == b.bytes.size() && foldCase(a.codePoint) == foldCase(b.codePoint);
}

// Finds the condition text in a line, trying every character start in turn. A text holding an LF
// finds nothing, as no line holds one; a CR in the text matches a CR that is part of the line.
class ReferenceMatcher {
public:
    ReferenceMatcher(std::string_view text, TextEncoding encoding)
        : m_encoding(encoding),
          m_text(splitCharacters(text, encoding)),
          m_findsNothing(text.find('\n') != std::string_view::npos) {}

    // Byte offsets of the non-overlapping occurrences in the line, left to right: each search
    // starts with the character after the previous occurrence.
    std::vector<std::size_t> occurrences(std::string_view line) const {
        std::vector<std::size_t> found;
        if (m_findsNothing) {
            return found;
        }
        const std::vector<Character> characters = splitCharacters(line, m_encoding);
        std::size_t offset = 0;
        for (std::size_t start = 0; start < characters.size();) {
            const bool match = matchesAt(characters, start);
            if (match) {
                found.push_back(offset);
            }
            const std::size_t step = match ? m_text.size() : 1;
            for (std::size_t i = 0; i < step; ++i) {
                offset += characters[start + i].bytes.size();
            }
            start += step;
        }
        return found;
    }

    std::size_t size() const {
        std::size_t bytes = 0;
        for (const Character& c : m_text) {
            bytes += c.bytes.size();
        }
        return bytes;
    }

private:
    bool matchesAt(const std::vector<Character>& characters, std::size_t start) const {
        if (characters.size() - start < m_text.size()) {
            return false;
        }
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            if (!sameIgnoringCase(characters[start + i], m_text[i], m_encoding)) {
                return false;
            }
        }
        return true;
    }

    TextEncoding m_encoding;
    std::vector<Character> m_text;
    bool m_findsNothing;
};

// A line ends at LF; a CR directly before that LF belongs to the break, any other CR is an
// ordinary character. A last line without a break still counts, a break at the very end adds no
// blank line, and an empty input is one blank line.
inline std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// True when the input starts with a UTF-16 or UTF-32 byte-order mark, which the reader refuses.
inline bool hasUnsupportedByteOrderMark(std::string_view bytes) {
    using std::string_view_literals::operator""sv;
    return bytes.starts_with("\xFE\xFF"sv) || bytes.starts_with("\xFF\xFE"sv) ||
           bytes.starts_with("\x00\x00\xFE\xFF"sv);
}

inline std::string removeOccurrences(std::string_view line, const ReferenceMatcher& matcher) {
    std::string result;
    std::size_t pos = 0;
    for (const std::size_t hit : matcher.occurrences(line)) {
        result.append(line.substr(pos, hit - pos));
        pos = hit + matcher.size();
    }
    result.append(line.substr(pos));
    return result;
}

inline std::string keepOnlyOccurrences(std::string_view line, const ReferenceMatcher& matcher) {
    std::string result;
    for (const std::size_t hit : matcher.occurrences(line)) {
        result.append(line.substr(hit, matcher.size()));
    }
    return result;
}

// What the rule makes of the whole input: the surviving lines, each followed by CR LF, or nullopt
// when no line survives (no result file is written then).
inline std::optional<std::string> applyRule(RemovalRule rule, std::string_view input,
                                            std::string_view text, TextEncoding encoding,
                                            std::int64_t rowNumber) {
    const ReferenceMatcher matcher(text, encoding);
    std::optional<std::string> output;
    const auto keep = [&output](std::string_view line) {
        if (!output) {
            output.emplace();
        }
        output->append(line);
        output->append("\r\n");
    };
    std::int64_t number = 0;
    for (const std::string& line : splitLines(input)) {
        ++number;
        const bool contains = !matcher.occurrences(line).empty();
        switch (rule) {
            case RemovalRule::RemoveLinesContaining:
                if (!contains) {
                    keep(line);
                }
                break;
            case RemovalRule::RemoveLinesNotContaining:
                if (contains) {
                    keep(line);
                }
                break;
            case RemovalRule::RemoveText:
                keep(removeOccurrences(line, matcher));
                break;
            case RemovalRule::KeepOnlyText:
                if (contains) {
                    keep(keepOnlyOccurrences(line, matcher));
                }
                break;
            case RemovalRule::RemoveLineNumber:
                if (number != rowNumber) {
                    keep(line);
                }
                break;
            case RemovalRule::RemoveBlankLines:
                if (!line.empty()) {
                    keep(line);
                }
                break;
            case RemovalRule::RemoveProperties:  // card rules: see VCardReference.h
            case RemovalRule::RemoveContactsContaining:
            case RemovalRule::RemoveContactsNotContaining:
                keep(line);
                break;
        }
    }
    return output;
}

}  // namespace tarnwick::reference
