// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

namespace kvizor {

// The program's one random generator (xoshiro256**, seeded through splitmix64).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { seed_(seed); }

    // Restarts the sequence from `seed`.
    void seed(std::uint64_t seed) { seed_(seed); }

    // A uniform integer from 0 to n - 1; 0 when n is 0.
    std::uint32_t operator()(std::uint32_t n);

private:
    void seed_(std::uint64_t seed);
    std::uint64_t next();

    std::uint64_t m_state[4] = {};
};

// Where the generator's seeds come from: the clock in the program, a fixed
// value in tests.
using SeedSource = std::function<std::uint64_t()>;

// A seed from the system clock.
std::uint64_t clockSeed();

} // namespace kvizor
