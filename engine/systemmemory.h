// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// Blocks of memory straight from the system, for the large blocks of
// largememory.h; one implementation a platform.
namespace kvizor::systemMemory {

// The size that every block is a multiple of: a huge page.
inline constexpr std::size_t kBlockUnit = std::size_t{2} << 20;

// A block of `bytes` (a multiple of kBlockUnit), aligned for any object, or
// null when the system has none.
void *allocate(std::size_t bytes);

// Gives back a block that allocate() gave, of the same size.
void release(void *block, std::size_t bytes) noexcept;

} // namespace kvizor::systemMemory
