#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Key of the stored sample record.
inline constexpr std::string_view kSnapshotKey = "quillmor";

// A keyed shift over byte values 1..255: each byte b becomes b + k (less 255 past 255), k being the
// next key byte, cycling. Text made of bytes 1..255 never scrambles to a NUL byte.
std::string ScrambleText(std::string_view text, std::string_view key);
// The inverse of ScrambleText for text made of bytes 1..255.
std::string UnscrambleText(std::string_view text, std::string_view key);

}  // namespace tarnwick
