// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/largememory.h"

#include "engine/systemmemory.h"

#include <cstddef>
#include <new>

namespace kvizor {

namespace {

// From two units up, rounding to whole units wastes less than a third of the block.
constexpr std::size_t kLargeBlock = 2 * systemMemory::kBlockUnit;

bool isLarge(std::size_t bytes) {
    return bytes >= kLargeBlock;
}

// With a unit of 8, 17 bytes become 24.
std::size_t rounded(std::size_t bytes) {
    constexpr std::size_t unit = systemMemory::kBlockUnit;
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void *allocateLarge(std::size_t bytes) {
    if (!isLarge(bytes)) {
        return ::operator new(bytes);
    }
    void *block = systemMemory::allocate(rounded(bytes));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

// Needs the size given to allocateLarge: that size alone picks heap or system and the rounded
// length.
void freeLarge(void *block, std::size_t bytes) noexcept {
    if (!isLarge(bytes)) {
        ::operator delete(block);
        return;
    }
    systemMemory::release(block, rounded(bytes));
}

} // namespace kvizor
