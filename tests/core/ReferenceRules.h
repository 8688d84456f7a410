#pragma once

// A deliberately plain statement of what the removal rules do to a file's bytes: split into lines,
// look at one line at a time with a naive search, join the survivors with CR LF. It is slow on
// purpose and shares no code with the engine, so that the engine's fast paths can be checked
// against it (see fuzz/).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RemovalRule.h"
#include "TextEncoding.h"

namespace tarnwick::reference {

// UTF-8 letters beyond ASCII whose case partner the reference knows, as {capital, small}. Each pair
// is its letter's whole case class among characters of the same UTF-8 length, so a condition text
// made of ASCII and these letters (and characters without a case) is matched exactly as Unicode's
// simple case pairs would match it. One pair per UTF-8 length from 2 to 4 bytes at least.
inline constexpr std::array<std::array<std::string_view, 2>, 9> kUtf8CasePairs = {{
    {"\xC3\x89", "\xC3\xA9"},                  // É é
    {"\xC3\x91", "\xC3\xB1"},                  // Ñ ñ
    {"\xC3\x96", "\xC3\xB6"},                  // Ö ö
    {"\xCE\xA9", "\xCF\x89"},                  // Ω ω
    {"\xD0\x96", "\xD0\xB6"},                  // Ж ж
    {"\xD0\x98", "\xD0\xB8"},                  // И и
    {"\xD0\xAF", "\xD1\x8F"},                  // Я я
    {"\xE2\x92\xB6", "\xE2\x93\x90"},          // Ⓐ ⓐ
    {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // Deseret long I, capital and small
}};

// Length of the well-formed UTF-8 character at `pos` (no overlong forms, no surrogates, nothing
// past U+10FFFF), or 0 when the byte there does not start one.
inline std::size_t utf8CharLength(std::string_view s, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const auto continues = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return pos + i < s.size() && at(i) >= low && at(i) <= high;
    };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// Splits text into the pieces that count as one character: a well-formed UTF-8 character, or a
// single byte that is not part of one. In Windows-1252 every byte is a character.
inline std::vector<std::string_view> splitCharacters(std::string_view s, TextEncoding encoding) {
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t length = encoding == TextEncoding::Utf8 ? utf8CharLength(s, pos) : 1;
        if (length == 0)
            length = 1;
        characters.push_back(s.substr(pos, length));
        pos += length;
    }
    return characters;
}

// The small form of a character, for comparing with letter case ignored.
inline std::string foldCharacter(std::string_view c, TextEncoding encoding) {
    std::string folded(c);
    if (c.size() == 1) {
        const unsigned byte = static_cast<unsigned char>(c[0]);
        const bool ascii = byte >= 'A' && byte <= 'Z';
        const bool latin1252 = encoding == TextEncoding::Windows1252 &&
                               ((byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) || byte == 0x8A ||
                                byte == 0x8C || byte == 0x8E);
        if (ascii || latin1252)
            folded[0] = static_cast<char>(byte + 0x20);
        if (encoding == TextEncoding::Windows1252 && byte == 0x9F)
            folded[0] = '\xFF';
        return folded;
    }
    for (const auto& [capital, small] : kUtf8CasePairs) {
        if (c == capital)
            return std::string(small);
    }
    return folded;
}

// Finds the condition text in a line, trying every character start in turn.
class ReferenceMatcher {
public:
    ReferenceMatcher(std::string_view text, TextEncoding encoding)
        : m_encoding(encoding), m_text(splitCharacters(text, encoding)) {}

    // Byte offset of the first occurrence starting at or after `from`, or npos.
    std::size_t find(std::string_view line, std::size_t from = 0) const {
        const std::vector<std::string_view> characters = splitCharacters(line, m_encoding);
        std::size_t offset = 0;
        for (std::size_t start = 0; start < characters.size(); ++start) {
            if (offset >= from && matchesAt(characters, start))
                return offset;
            offset += characters[start].size();
        }
        return std::string_view::npos;
    }

    std::size_t size() const {
        std::size_t bytes = 0;
        for (std::string_view c : m_text)
            bytes += c.size();
        return bytes;
    }

private:
    bool matchesAt(const std::vector<std::string_view>& characters, std::size_t start) const {
        if (characters.size() - start < m_text.size())
            return false;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            if (foldCharacter(characters[start + i], m_encoding) !=
                foldCharacter(m_text[i], m_encoding)) {
                return false;
            }
        }
        return true;
    }

    TextEncoding m_encoding;
    std::vector<std::string_view> m_text;
};

// A line ends at LF; a CR directly before that LF belongs to the break, any other CR is an
// ordinary character. A last line without a break still counts, a break at the very end adds no
// blank line, and an empty input is one blank line.
inline std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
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
    for (std::size_t hit; (hit = matcher.find(line, pos)) != std::string_view::npos;) {
        result.append(line.substr(pos, hit - pos));
        pos = hit + matcher.size();
    }
    result.append(line.substr(pos));
    return result;
}

inline std::string keepOnlyOccurrences(std::string_view line, const ReferenceMatcher& matcher) {
    std::string result;
    for (std::size_t hit = matcher.find(line); hit != std::string_view::npos;
         hit = matcher.find(line, hit + matcher.size())) {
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
        if (!output)
            output.emplace();
        output->append(line);
        output->append("\r\n");
    };
    std::int64_t number = 0;
    for (const std::string& line : splitLines(input)) {
        ++number;
        const bool contains = matcher.find(line) != std::string_view::npos;
        switch (rule) {
            case RemovalRule::RemoveLinesContaining:
                if (!contains)
                    keep(line);
                break;
            case RemovalRule::RemoveLinesNotContaining:
                if (contains)
                    keep(line);
                break;
            case RemovalRule::RemoveText:
                keep(removeOccurrences(line, matcher));
                break;
            case RemovalRule::KeepOnlyText:
                if (contains)
                    keep(keepOnlyOccurrences(line, matcher));
                break;
            case RemovalRule::RemoveLineNumber:
                if (number != rowNumber)
                    keep(line);
                break;
            case RemovalRule::RemoveBlankLines:
                if (!line.empty())
                    keep(line);
                break;
        }
    }
    return output;
}

}  // namespace tarnwick::reference
