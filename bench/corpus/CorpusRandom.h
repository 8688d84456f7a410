#pragma once

#include <cstdint>

namespace tarnwick::bench {

// SplitMix64: the same seed gives the same corpus on every machine and standard library, which
// std's distributions do not promise.
class CorpusRandom {
public:
    explicit CorpusRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value in [0, bound); the modulo bias is irrelevant for test data.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
    std::uint64_t between(std::uint64_t low, std::uint64_t high) {
        return low + below(high - low + 1);
    }
    bool percent(unsigned chance) { return below(100) < chance; }

    template <typename Table>
    const auto& pick(const Table& table) {
        return table[below(std::size(table))];
    }

private:
    std::uint64_t m_state;
};

}  // namespace tarnwick::bench
