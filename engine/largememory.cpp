// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/largememory.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvizor {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = 2 * kHugePage;

bool isLarge(std::size_t bytes) {
    return bytes >= kLargeBlock;
}

} // namespace

void *allocateLarge(std::size_t bytes) {
    if (!isLarge(bytes)) {
        return ::operator new(bytes);
    }
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *block = std::aligned_alloc(kHugePage, rounded);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the block works the same, only slower to fill.
    ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLarge(void *block, std::size_t bytes) noexcept {
    if (!isLarge(bytes)) {
        ::operator delete(block);
        return;
    }
    std::free(block);
}

} // namespace kvizor
