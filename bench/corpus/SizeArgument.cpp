/*
 * Reads leading decimal digits with from_chars, then requires the rest of the text to equal one
 * unit name exactly, case included.
 */
#include "SizeArgument.h"

#include <array>
#include <charconv>
#include <utility>

namespace tarnwick::bench {

std::optional<std::uint64_t> parseSize(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::uint64_t>, 7> kUnits = {{
        {"", 1},
        {"KiB", std::uint64_t{1} << 10},
        {"MiB", std::uint64_t{1} << 20},
        {"GiB", std::uint64_t{1} << 30},
        {"KB", 1000},
        {"MB", 1000 * 1000},
        {"GB", 1000 * 1000 * 1000},
    }};
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Rejects text with no digits, a leading sign or space, a count too large for 64 bits, or a
    // zero.
    if (error != std::errc() || count == 0) {
        return std::nullopt;
    }
    const std::string_view unit(end, text.data() + text.size() - end);
    for (const auto& [name, factor] : kUnits) {
        // Keeps the product within 64 bits: 17179869184GiB would be 2^64 and is refused.
        if (unit == name && count <= UINT64_MAX / factor) {
            return count * factor;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick::bench
