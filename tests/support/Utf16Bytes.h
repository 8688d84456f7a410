#pragma once

#include <string>
#include <string_view>

#include "core/text/Utf16Text.h"

namespace tarnwick::test {

// Code units as UTF-16 bytes in `order`, after the byte-order mark unless `withMark` is false.
inline std::string utf16Bytes(std::u16string_view units, ByteOrder order, bool withMark = true) {
    std::string bytes;
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += order == ByteOrder::LittleEndian ? low : high;
        bytes += order == ByteOrder::LittleEndian ? high : low;
    };
    if (withMark) {
        put(0xFEFF);
    }
    for (const char16_t unit : units) {
        put(unit);
    }
    return bytes;
}

// The same for bytes taken as the code units 0 to 255 (ASCII, or Latin-1 letters).
inline std::string utf16Bytes(std::string_view latin1, ByteOrder order, bool withMark = true) {
    std::u16string units;
    for (const char byte : latin1) {
        units += static_cast<char16_t>(static_cast<unsigned char>(byte));
    }
    return utf16Bytes(units, order, withMark);
}

}  // namespace tarnwick::test
