// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the fuzzer with the failed condition when an invariant does not hold;
// libFuzzer keeps the input that got there.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Two texts hold the same code units. std::equal compares them as one block of
// memory, where the string comparison goes unit by unit through the coverage
// hooks; the targets compare whole tables this way after every step.
inline bool sameText(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
