#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the failed condition when an invariant does not hold;
// libFuzzer keeps the input that got there.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
