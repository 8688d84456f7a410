#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The character set in which files are read for matching. Bytes always pass through unchanged;
// the encoding only decides which letters count as the same when letter case is ignored.
enum class TextEncoding { Utf8, Windows1252 };

std::optional<TextEncoding> encodingFromName(std::string_view name);
std::string_view encodingName(TextEncoding encoding);

// Converts condition text typed as UTF-8 into the bytes it has in `encoding`; nullopt when a
// character has no form there.
std::optional<std::string> encodeText(std::string_view utf8, TextEncoding encoding);

// True when `bytes` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace tarnwick
