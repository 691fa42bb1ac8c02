// SPDX-License-Identifier: GPL-3.0-or-later

// Large blocks on Windows: pages committed by the system, which become memory
// only as they are first touched. Huge pages need a privilege that a user's
// program does not hold, so the blocks are of ordinary pages.

#include "engine/systemmemory.h"

#include <cstddef>

#include <windows.h>

namespace kvizor::systemMemory {

void *allocate(std::size_t bytes) {
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void release(void *block, std::size_t) noexcept {
    ::VirtualFree(block, 0, MEM_RELEASE);
}

} // namespace kvizor::systemMemory
