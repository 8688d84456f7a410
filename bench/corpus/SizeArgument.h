#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick::bench {

// "4096", "64KiB", "200MB", "1GiB", "4GiB": a byte count with an optional binary (KiB, MiB, GiB)
// or decimal (KB, MB, GB) unit. nullopt for anything else, zero included.
std::optional<std::uint64_t> parseSize(std::string_view text);

}  // namespace tarnwick::bench
