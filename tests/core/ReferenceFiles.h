#pragma once

// A plain statement of how a whole file is taken before the rules see it: UTF-16 by its mark,
// UTF-16 without a mark refused, then a vCard or a plain reading by the line mode. Written apart
// from the engine's converters and tests, like the other references.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "VCardReference.h"
#include "core/job/LineMode.h"

namespace tarnwick::reference {

struct FileOutcome {
    bool refused = false;
    std::optional<std::string> output;
    bool operator==(const FileOutcome&) const = default;
};

// UTF-16 code units to UTF-8, a surrogate without its partner written as UTF-8 would write its
// value; nullopt for an odd number of bytes.
inline std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<char32_t> units;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t value = units[i];
        if (value >= 0xD800 && value < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            value = 0x10000 + ((value - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        text += encodeUtf8(value);
    }
    return text;
}

// The way back; nullopt when the text holds bytes that no code unit stands for.
inline std::optional<std::string> utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string bytes;
    const auto put = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        char32_t value = 0;
        std::size_t length = 0;
        const Character character = utf8CharacterAt(text, i);
        if (character.wellFormed) {
            value = character.codePoint;
            length = character.bytes.size();
        } else if (rest.size() >= 3 && static_cast<unsigned char>(rest[0]) == 0xED &&
                   static_cast<unsigned char>(rest[1]) >= 0xA0 &&
                   (static_cast<unsigned char>(rest[2]) & 0xC0) == 0x80) {
            value = 0xD000 | ((rest[1] & 0x3F) << 6) | (rest[2] & 0x3F);  // a lone surrogate
            length = 3;
        } else {
            return std::nullopt;
        }
        if (value >= 0x10000) {
            put(0xD800 + ((value - 0x10000) >> 10));
            put(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            put(value);
        }
        i += length;
    }
    return bytes;
}

inline bool plainlyUtf16(std::string_view bytes) {
    for (const int nul : {0, 1}) {
        std::size_t units = 0;
        bool plain = true;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            if (bytes[i + nul] != '\0' || bytes[i + 1 - nul] == '\0') {
                plain = false;
                break;
            }
            ++units;
            if (bytes[i + 1 - nul] == '\n') {
                break;
            }
        }
        if (plain && units >= 2) {
            return true;
        }
    }
    return false;
}

// True when the first line holding more than spaces, tabs and CRs starts with BEGIN:VCARD.
inline bool looksLikeVCard(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    for (const std::string& line : splitLines(text.substr(0, kVCardHeadSize))) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            return startsLike(line, "BEGIN:VCARD");
        }
    }
    return false;
}

// The names a remove-properties text gives: separated by commas, spaces and tabs.
inline std::vector<std::string> propertyNamesIn(std::string_view text) {
    std::vector<std::string> names{""};
    for (const char c : text) {
        if (c == ',' || c == ' ' || c == '\t') {
            names.emplace_back();
        } else {
            names.back() += c;
        }
    }
    std::erase(names, "");
    return names;
}

// The card rules: whole properties or cards; a file without a card is refused.
inline FileOutcome applyCardRule(RemovalRule rule, std::string_view content, std::string_view text,
                                 TextEncoding encoding, MatchOptions options = {}) {
    bool anyCard = false;
    for (const VCardPiece& piece : splitVCard(vcardLines(content))) {
        anyCard = anyCard || piece.opensCard;
    }
    if (!anyCard) {
        return {true, {}};
    }
    if (rule == RemovalRule::RemoveProperties) {
        return {false, removeVCardProperties(content, propertyNamesIn(text))};
    }
    return {false, removeVCardContacts(content, rule == RemovalRule::RemoveContactsContaining, text,
                                       encoding, options)};
}

inline FileOutcome applyRuleToFile(RemovalRule rule, std::string_view body, std::string_view text,
                                   TextEncoding encoding, std::int64_t rowNumber, LineMode lineMode,
                                   MatchOptions options = {}) {
    using std::string_view_literals::operator""sv;
    const auto run = [&](std::string_view content, TextEncoding contentEncoding) -> FileOutcome {
        try {
            if (static_cast<std::size_t>(rule) >= kLineRuleCount) {
                return applyCardRule(rule, content, text, contentEncoding, options);
            }
            const bool vcard = lineMode == LineMode::Auto && looksLikeVCard(content);
            return {false,
                    vcard ? applyVCardRule(rule, content, text, contentEncoding, rowNumber, options)
                          : applyRule(rule, content, text, contentEncoding, rowNumber, options)};
        } catch (const NestedTooDeeply&) {
            return {true, {}};
        }
    };
    if (body.starts_with("\xFF\xFE\0\0"sv) || body.starts_with("\0\0\xFE\xFF"sv)) {
        return {true, {}};
    }
    if (body.starts_with("\xFF\xFE"sv) || body.starts_with("\xFE\xFF"sv)) {
        const bool bigEndian = body[0] == '\xFE';
        const std::optional<std::string> content = utf16ToUtf8(body.substr(2), bigEndian);
        if (!content) {
            return {true, {}};
        }
        const FileOutcome outcome = run(*content, TextEncoding::Utf8);
        if (outcome.refused || !outcome.output) {
            return outcome;
        }
        const std::optional<std::string> encoded = utf8ToUtf16(*outcome.output, bigEndian);
        if (!encoded) {
            return {true, {}};
        }
        return {false, std::string(body.substr(0, 2)) + *encoded};
    }
    if (plainlyUtf16(body.substr(0, kVCardHeadSize))) {
        return {true, {}};
    }
    return run(body, encoding);
}

}  // namespace tarnwick::reference
