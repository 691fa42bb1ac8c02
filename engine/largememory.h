// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <new>

namespace kvizor {

// Blocks for a loaded module's text and pair spans. A block of several
// megabytes comes from the system in whole pages (see systemmemory.h): on
// Linux aligned to 2 MiB and offered to the kernel for huge pages, so that
// filling it costs a few page faults instead of thousands; loading a large
// module is otherwise dominated by them. Smaller blocks come from the
// ordinary heap.
void *allocateLarge(std::size_t bytes);
void freeLarge(void *block, std::size_t bytes) noexcept;

// A std::allocator that uses allocateLarge.
template <typename T> struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U> &) noexcept {}

    T *allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T *>(allocateLarge(count * sizeof(T)));
    }
    void deallocate(T *block, std::size_t count) noexcept { freeLarge(block, count * sizeof(T)); }

    friend bool operator==(const LargeAllocator &, const LargeAllocator &) { return true; }
};

} // namespace kvizor
