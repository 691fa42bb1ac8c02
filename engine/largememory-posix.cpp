// SPDX-License-Identifier: GPL-3.0-or-later

// Large blocks on POSIX systems: aligned to a huge page and, on Linux, offered
// to the kernel for huge pages.

#include "engine/systemmemory.h"

#include <cstddef>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvizor::systemMemory {

void *allocate(std::size_t bytes) {
    void *block = std::aligned_alloc(kBlockUnit, bytes);
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the block works the same, only slower to fill.
    if (block != nullptr) {
        ::madvise(block, bytes, MADV_HUGEPAGE);
    }
#endif
    return block;
}

void release(void *block, std::size_t) noexcept {
    std::free(block);
}

} // namespace kvizor::systemMemory
