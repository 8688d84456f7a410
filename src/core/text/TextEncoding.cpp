/*
 * Maps encoding names to TextEncoding and converts UTF-8 condition text into Windows-1252 bytes.
 * ASCII and U+00A0 to U+00FF keep their value as a byte. The 27 characters placed in 0x80 to 0x9F
 * are found in a table. Any other character, or malformed UTF-8, gives nullopt. isValidUtf8 walks
 * the bytes with decodeUtf8.
 */
#include "core/text/TextEncoding.h"

#include <array>
#include <utility>

#include "core/text/CaseFold.h"

namespace tarnwick {
namespace {

// Characters that Windows-1252 places in 0x80..0x9F; the other bytes above 0x9F are Latin-1.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> kWindows1252High = {{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

}  // namespace

std::optional<TextEncoding> encodingFromName(std::string_view name) {
    if (name == "utf-8") {
        return TextEncoding::Utf8;
    }
    if (name == "windows-1252") {
        return TextEncoding::Windows1252;
    }
    return std::nullopt;
}

std::string_view encodingName(TextEncoding encoding) {
    // Any value other than Utf8 is named windows-1252.
    return encoding == TextEncoding::Utf8 ? "utf-8" : "windows-1252";
}

std::optional<std::string> encodeText(std::string_view utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        // UTF-8 text is returned unchanged, without checking that it is well-formed.
        return std::string(utf8);
    }
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(utf8, pos, codePoint);
        if (length == 0) {
            return std::nullopt;
        }
        pos += length;
        // Example: U+00E9 becomes byte 0xE9. U+0080 to U+009F are not in the table, so they give
        // nullopt.
        if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
            bytes += static_cast<char>(codePoint);
            continue;
        }
        bool found = false;
        // Linear search of the 27 entries, e.g. U+20AC gives 0x80.
        for (const auto& [character, byte] : kWindows1252High) {
            if (character == codePoint) {
                bytes += static_cast<char>(byte);
                found = true;
                break;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return bytes;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(bytes, pos, codePoint);
        // A sequence cut off at the end also fails, because decodeUtf8 reports truncation as 0.
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace tarnwick
