// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/largememory.h"
#include "engine/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvizor {

// A module's text is more than one pool can address (2^32 - 1 code units).
class ModuleTooLarge : public std::runtime_error {
public:
    ModuleTooLarge()
        : std::runtime_error("module text exceeds the pool's address range") {}
};

// Gives a pool's block back to allocateLarge's heap.
struct TextBlockRelease {
    std::size_t bytes = 0;
    void operator()(char16_t *block) const noexcept { freeLarge(block, bytes); }
};

// Append-only store of UTF-16 text that a loaded module's sides point into.
// Its memory is reserved without being touched, so a generous reserve costs
// address space only.
class TextPool {
public:
    static constexpr std::size_t MaxUnits = UINT32_MAX;

    TextPool() = default;
    explicit TextPool(std::size_t reserveUnits);

    void push(char16_t unit) {
        if (m_size == m_capacity) {
            grow(m_size + 1);
        }
        m_data.get()[m_size++] = unit;
    }
    void append(TextView text);

    // Room for up to `wanted` more units right after the text, growing the pool
    // when it is full: the place and how many units fit there (at least one).
    // Units written there become part of the text with commitRoom().
    std::pair<char16_t *, std::size_t> room(std::size_t wanted) {
        if (m_capacity - m_size < wanted && m_capacity < MaxUnits) {
            grow(std::min(m_size + wanted, MaxUnits));
        }
        if (m_capacity == m_size) {
            throw ModuleTooLarge();
        }
        return {m_data.get() + m_size, std::min(wanted, m_capacity - m_size)};
    }
    void commitRoom(std::size_t count) { m_size += count; }

    std::uint32_t size() const { return static_cast<std::uint32_t>(m_size); }
    char16_t *data() { return m_data.get(); }
    const char16_t *data() const { return m_data.get(); }
    TextView view(std::uint32_t offset, std::uint32_t length) const {
        return {m_data.get() + offset, length};
    }
    // Gives back the last `count` units.
    void shrinkBy(std::size_t count) { m_size -= count; }

private:
    void grow(std::size_t needed);

    static std::unique_ptr<char16_t, TextBlockRelease> allocate(std::size_t units);

    std::unique_ptr<char16_t, TextBlockRelease> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Where one pair's sides stand in a pool: the first side at `offset`, the
// second right after it.
struct PairSpan {
    std::uint32_t pool = 0;
    std::uint32_t offset = 0;
    std::uint32_t firstLength = 0;
    std::uint32_t secondLength = 0;
};

// A module read in full but not yet shown: its captions, pairs and text.
struct StagedModule {
    Text firstCaption;
    Text secondCaption;
    TextPool pool;
    std::vector<PairSpan, LargeAllocator<PairSpan>>
        pairs;              // pair i + 1 at index i; `pool` is unused here
    bool truncated = false; // the file held more pairs than the table takes

    void addPair(std::uint32_t offset, std::uint32_t firstLength, std::uint32_t secondLength) {
        pairs.push_back({0, offset, firstLength, secondLength});
    }
    TextView first(std::size_t index) const {
        return pool.view(pairs[index].offset, pairs[index].firstLength);
    }
    TextView second(std::size_t index) const {
        return pool.view(pairs[index].offset + pairs[index].firstLength, pairs[index].secondLength);
    }
};

// The vocabulary of the module opened last: pairs 1 to PairCount, indexed from 1,
// with a fixed capacity. Entries above PairCount keep what an earlier module
// stored there; entries never written are empty. Storage grows only with the
// entries actually written, so the empty table costs nothing.
class PairTable {
public:
    static constexpr std::int32_t Capacity = 1'000'000;

    std::int32_t PairCount() const { return m_pairCount; }

    // The first or second side of pair `index`, 1 <= index <= Capacity. The view
    // stays valid until the next commit().
    TextView FirstSide(std::int32_t index) const;
    TextView SecondSide(std::int32_t index) const;

    // Overwrites entries 1 to n with the staged pairs (n at most Capacity) and sets
    // PairCount to n; the entries above n keep their text.
    void commit(StagedModule &&module);

    // Code units held in pools, live or not (for the memory benchmarks).
    std::size_t pooledUnits() const;

private:
    struct Pool {
        TextPool text;
        std::size_t liveUnits = 0;
        std::size_t liveEntries = 0;
    };

    const PairSpan *span(std::int32_t index) const;
    void release(const PairSpan &entry);
    void compactIfWasteful();

    std::vector<PairSpan, LargeAllocator<PairSpan>> m_entries; // entry i at index i - 1
    std::vector<std::unique_ptr<Pool>> m_pools;                // by id; null once released
    std::int32_t m_pairCount = 0;
};

} // namespace kvizor
