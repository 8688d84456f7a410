#pragma once

// A deliberately plain statement of what the removal rules do to a file's bytes: split into lines,
// look at one line at a time with a naive search, join the survivors with CR LF. It is slow on
// purpose so that the engine's fast paths can be checked against it (see fuzz/). The only code it
// shares with the engine is the table of Unicode case classes (foldCase); splitting, character
// boundaries and searching are its own. Regular expressions are searched with PCRE2 one line at
// a time, with the steps after an empty match written out as Perl takes them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <locale.h>
#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "core/job/RemovalRule.h"
#include "core/match/TextMatcher.h"
#include "core/text/CaseFold.h"
#include "core/text/TextEncoding.h"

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

// A line's search went past PCRE2's limits.
struct TooComplex : std::runtime_error {
    TooComplex() : std::runtime_error("too complex") {}
};

// Windows-1252 character tables for PCRE2: the C locale's, with every letter pair that
// foldWindows1252 joins made upper and lower case of each other and letters of \w. A table block
// is 256 lower-case bytes, 256 case-flip bytes, ten 32-byte class bitmaps (space, xdigit, digit,
// upper, lower, word, graph, print, punct, cntrl) and 256 type bytes.
inline const unsigned char* windows1252Tables() {
    static const unsigned char* const tables = [] {
        const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        const locale_t previous = uselocale(cLocale);
        auto* made = const_cast<unsigned char*>(pcre2_maketables(nullptr));
        uselocale(previous);
        freelocale(cLocale);
        unsigned char* lower = made;
        unsigned char* flip = made + 256;
        unsigned char* types = made + 832;
        const auto addToClass = [made](int classIndex, int byte) {
            made[512 + 32 * classIndex + byte / 8] |= static_cast<unsigned char>(1 << (byte % 8));
        };
        for (int byte = 0x80; byte < 256; ++byte) {
            const unsigned char folded = foldWindows1252(static_cast<unsigned char>(byte));
            if (folded == byte) {
                continue;
            }
            lower[byte] = folded;
            flip[byte] = folded;
            flip[folded] = static_cast<unsigned char>(byte);
            types[byte] = types['A'];
            types[folded] = types['a'];
            for (const int classIndex : {5, 6, 7}) {
                addToClass(classIndex, byte);
                addToClass(classIndex, folded);
            }
            addToClass(3, byte);
            addToClass(4, folded);
        }
        return made;
    }();
    return tables;
}

struct Occurrence {
    std::size_t start;
    std::size_t length;
};

// Finds the condition in a line: a fixed text by trying every character start in turn, a regular
// expression with PCRE2, even one without special characters. A fixed text holding an LF finds
// nothing, as no line holds one; a CR in the text matches a CR that is part of the line. Text
// holding LFs (a nested vCard) is searched one LF-separated line at a time.
class ReferenceMatcher {
public:
    ReferenceMatcher(std::string_view text, TextEncoding encoding, MatchOptions options = {})
        : m_encoding(encoding),
          m_matchCase(options.matchCase),
          m_text(splitCharacters(text, encoding)),
          m_findsNothing(text.find('\n') != std::string_view::npos) {
        if (options.regularExpression) {
            compile(text, encoding);
        }
    }

    // The non-overlapping occurrences in the line, left to right: each search starts with the
    // character after the previous occurrence.
    std::vector<Occurrence> occurrences(std::string_view text) const {
        std::vector<Occurrence> found;
        for (std::size_t lineStart = 0;;) {
            const std::size_t lineFeed = text.find('\n', lineStart);
            const std::string_view line = text.substr(lineStart, lineFeed - lineStart);
            for (const Occurrence& o : m_code ? patternOccurrences(line) : textOccurrences(line)) {
                found.push_back({lineStart + o.start, o.length});
            }
            if (lineFeed == std::string_view::npos) {
                return found;
            }
            lineStart = lineFeed + 1;
        }
    }

private:
    struct CodeFree {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };

    void compile(std::string_view pattern, TextEncoding encoding) {
        std::uint32_t options = m_matchCase ? 0 : PCRE2_CASELESS;
        pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(context, PCRE2_NEWLINE_LF);
        if (encoding == TextEncoding::Utf8) {
            options |= PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NO_DOTSTAR_ANCHOR;
        } else {
            pcre2_set_character_tables(context, windows1252Tables());
        }
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   options, &error, &offset, context));
        pcre2_compile_context_free(context);
        if (!m_code) {
            throw std::invalid_argument("the pattern does not compile");
        }
        // On malformed UTF-8 PCRE2's interpreter and its JIT disagree (the interpreter takes the
        // end of a valid stretch for the end of the subject); the engine runs the JIT.
        pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE);
    }

    // The first match at or after `offset`, or nullopt; throws TooComplex.
    std::optional<Occurrence> matchAt(std::string_view line, std::size_t offset,
                                      std::uint32_t options) const {
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_code.get(), nullptr);
        const int result = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(line.data()),
                                       line.size(), offset, options, data, nullptr);
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
        const Occurrence found{vector[0], vector[1] - vector[0]};
        pcre2_match_data_free(data);
        if (result == PCRE2_ERROR_NOMATCH) {
            return std::nullopt;
        }
        if (result < 0) {
            throw TooComplex();
        }
        return found;
    }

    // As Perl's s///g goes: after an empty match, a non-empty one at the same place, else the
    // next match from one character on.
    std::vector<Occurrence> patternOccurrences(std::string_view line) const {
        std::vector<Occurrence> found;
        for (std::optional<Occurrence> hit = matchAt(line, 0, 0); hit;) {
            found.push_back(*hit);
            const std::size_t end = hit->start + hit->length;
            if (hit->length > 0) {
                hit = matchAt(line, end, 0);
                continue;
            }
            hit = matchAt(line, end, PCRE2_NOTEMPTY_ATSTART);
            if (hit && hit->start == end) {
                continue;
            }
            if (end == line.size()) {
                break;
            }
            const std::size_t step =
                m_encoding == TextEncoding::Utf8 ? utf8CharacterAt(line, end).bytes.size() : 1;
            hit = matchAt(line, end + step, 0);
        }
        return found;
    }

    std::vector<Occurrence> textOccurrences(std::string_view line) const {
        std::vector<Occurrence> found;
        if (m_findsNothing || m_text.empty()) {
            return found;
        }
        const std::vector<Character> characters = splitCharacters(line, m_encoding);
        std::size_t offset = 0;
        for (std::size_t start = 0; start < characters.size();) {
            const bool match = matchesAt(characters, start);
            std::size_t length = 0;
            const std::size_t step = match ? m_text.size() : 1;
            for (std::size_t i = 0; i < step; ++i) {
                length += characters[start + i].bytes.size();
            }
            if (match) {
                found.push_back({offset, length});
            }
            offset += length;
            start += step;
        }
        return found;
    }

    bool matchesAt(const std::vector<Character>& characters, std::size_t start) const {
        if (characters.size() - start < m_text.size()) {
            return false;
        }
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const bool same = m_matchCase
                                  ? characters[start + i].bytes == m_text[i].bytes
                                  : sameIgnoringCase(characters[start + i], m_text[i], m_encoding);
            if (!same) {
                return false;
            }
        }
        return true;
    }

    TextEncoding m_encoding;
    bool m_matchCase;
    std::vector<Character> m_text;
    bool m_findsNothing;
    std::unique_ptr<pcre2_code, CodeFree> m_code;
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
    for (const Occurrence& hit : matcher.occurrences(line)) {
        result.append(line.substr(pos, hit.start - pos));
        pos = hit.start + hit.length;
    }
    result.append(line.substr(pos));
    return result;
}

inline std::string keepOnlyOccurrences(std::string_view line, const ReferenceMatcher& matcher) {
    std::string result;
    for (const Occurrence& hit : matcher.occurrences(line)) {
        result.append(line.substr(hit.start, hit.length));
    }
    return result;
}

// What the rule makes of the whole input: the surviving lines, each followed by CR LF, or nullopt
// when no line survives (no result file is written then).
inline std::optional<std::string> applyRule(RemovalRule rule, std::string_view input,
                                            std::string_view text, TextEncoding encoding,
                                            std::int64_t rowNumber, MatchOptions options = {}) {
    const ReferenceMatcher matcher(text, encoding, options);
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
            case RemovalRule::KeepOnlyText:  // a line whose matches are all empty keeps nothing
                if (const std::string kept = keepOnlyOccurrences(line, matcher); !kept.empty()) {
                    keep(kept);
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
