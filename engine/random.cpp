// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random.h"

#include <chrono>
#include <cstdint>

namespace kvizor {

namespace {

// k must be 1 to 63: a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Advances `state` by a fixed step and scrambles it; seed_ thus fills the four words from four
// successive steps.
std::uint64_t splitmix64(std::uint64_t &state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void Random::seed_(std::uint64_t seed) {
    for (auto &word : m_state) {
        word = splitmix64(seed);
    }
}

std::uint64_t Random::next() {
    // The output comes from the old second word, before the state is stirred.
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

// Lemire's multiply-and-reject method: exactly uniform, no division in the
// common case.
std::uint32_t Random::operator()(std::uint32_t n) {
    if (n == 0) {
        return 0;
    }
    std::uint64_t product = (next() >> 32) * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        // This is 2^32 mod n, computed in 32 bits; a low half under it is rejected, e.g. n = 3
        // gives threshold 1.
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            product = (next() >> 32) * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

std::uint64_t clockSeed() {
    // Ticks of the system clock since its epoch; the tick length depends on the library.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace kvizor
