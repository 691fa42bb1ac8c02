// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pairtable.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kvizor {

// An oversized hint is capped at MaxUnits; a zero hint allocates nothing until the first growth.
TextPool::TextPool(std::size_t reserveUnits) {
    if (reserveUnits > 0) {
        m_capacity = std::min(reserveUnits, MaxUnits);
        m_data = allocate(m_capacity);
    }
}

void TextPool::append(TextView text) {
    if (m_capacity - m_size < text.size()) {
        grow(m_size + text.size());
    }
    std::copy(text.begin(), text.end(), m_data.get() + m_size);
    m_size += text.size();
}

std::unique_ptr<char16_t, TextBlockRelease> TextPool::allocate(std::size_t units) {
    // The deleter keeps the byte count because freeLarge needs the allocated size to release the
    // block the same way.
    const std::size_t bytes = units * sizeof(char16_t);
    return {static_cast<char16_t *>(allocateLarge(bytes)), TextBlockRelease{bytes}};
}

void TextPool::grow(std::size_t needed) {
    if (needed > MaxUnits) {
        throw ModuleTooLarge();
    }
    // Grows by half, to at least 4096 units, then clamps between the need and MaxUnits: capacity
    // 10000 needing 10001 gets 15000, and needing 20000 gets 20000.
    std::size_t capacity = std::max<std::size_t>(m_capacity + m_capacity / 2, 4096);
    capacity = std::clamp(capacity, needed, MaxUnits);
    auto data = allocate(capacity);
    if (m_size > 0) {
        std::memcpy(data.get(), m_data.get(), m_size * sizeof(char16_t));
    }
    m_data = std::move(data);
    m_capacity = capacity;
}

const PairSpan *PairTable::span(std::int32_t index) const {
    assert(index >= 1 && index <= Capacity);
    // Indexes are 1-based; an index past the loaded entries gives null, and its sides read as
    // empty text.
    const auto position = static_cast<std::size_t>(index) - 1;
    return position < m_entries.size() ? &m_entries[position] : nullptr;
}

TextView PairTable::FirstSide(std::int32_t index) const {
    const PairSpan *entry = span(index);
    if (entry == nullptr) {
        return {};
    }
    return m_pools[entry->pool]->text.view(entry->offset, entry->firstLength);
}

TextView PairTable::SecondSide(std::int32_t index) const {
    const PairSpan *entry = span(index);
    if (entry == nullptr) {
        return {};
    }
    return m_pools[entry->pool]->text.view(entry->offset + entry->firstLength, entry->secondLength);
}

void PairTable::release(const PairSpan &entry) {
    Pool &pool = *m_pools[entry.pool];
    // The last release of a pool's entry frees its text and leaves the slot null for reuse.
    pool.liveUnits -= std::size_t{entry.firstLength} + entry.secondLength;
    if (--pool.liveEntries == 0) {
        m_pools[entry.pool].reset();
    }
}

void PairTable::commit(StagedModule &&module) {
    const std::size_t count = std::min(module.pairs.size(), std::size_t{Capacity});

    // A free pool id: reuse a released slot before adding one.
    const auto freeSlot = std::find(m_pools.begin(), m_pools.end(), nullptr);
    // With no free slot, the id is the current pool count, which is the place the push below
    // fills.
    const auto id = static_cast<std::uint32_t>(freeSlot - m_pools.begin());
    auto pool = std::make_unique<Pool>();
    pool->text = std::move(module.pool);
    pool->liveEntries = count;

    for (std::size_t i = 0; i < count; ++i) {
        PairSpan &staged = module.pairs[i];
        staged.pool = id;
        pool->liveUnits += std::size_t{staged.firstLength} + staged.secondLength;
    }
    // Only the old entries about to be overwritten are released; any past count keep their pools
    // alive.
    for (std::size_t i = 0; i < std::min(count, m_entries.size()); ++i) {
        release(m_entries[i]);
    }
    // A module at least as large replaces the vector; a smaller one overwrites the front, so with
    // 500 old entries and 200 new ones, positions 201 to 500 keep earlier pairs.
    if (count >= m_entries.size()) {
        module.pairs.resize(count);
        m_entries = std::move(module.pairs);
    } else {
        std::copy_n(module.pairs.begin(), count, m_entries.begin());
    }

    // An empty module registers no pool, and its text is freed with the local pointer.
    if (count > 0) {
        if (freeSlot == m_pools.end()) {
            m_pools.push_back(std::move(pool));
        } else {
            m_pools[id] = std::move(pool);
        }
    }
    // Only the newest module's pairs are counted, though older entries past them stay readable.
    m_pairCount = static_cast<std::int32_t>(count);
    compactIfWasteful();
}

// Entries left over from earlier modules keep those modules' pools alive. When the
// text that no entry points to anymore outweighs the live text, the left-over
// entries are copied into one fresh pool, so memory stays proportional to the table.
void PairTable::compactIfWasteful() {
    const bool hasNewest = m_pairCount > 0;
    const std::uint32_t newest = hasNewest ? m_entries[0].pool : 0;
    std::size_t held = 0;
    std::size_t live = 0;
    for (std::uint32_t id = 0; id < m_pools.size(); ++id) {
        if (m_pools[id] && !(hasNewest && id == newest)) {
            held += m_pools[id]->text.size();
            live += m_pools[id]->liveUnits;
        }
    }
    constexpr std::size_t kSlack = std::size_t{1} << 20;
    // Compacts only when dead text exceeds live text by over 1 Mi units: 5 Mi held with 1 Mi live
    // leaves 4 Mi dead, which is over 2 Mi. Live text beyond MaxUnits would not fit one pool.
    if (held - live <= live + kSlack || live > TextPool::MaxUnits) {
        return;
    }
    std::vector<std::unique_ptr<Pool>> pools;
    if (hasNewest) {
        // The newest pool takes id 0, so its entries are renumbered to 0 below.
        pools.push_back(std::move(m_pools[newest]));
    }
    const auto freshId = static_cast<std::uint32_t>(pools.size());
    auto fresh = std::make_unique<Pool>();
    // Reserved to exactly the live units, so the appends below never grow it.
    fresh->text = TextPool(live);
    const auto newestCount = static_cast<std::size_t>(m_pairCount);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        PairSpan &entry = m_entries[i];
        if (i < newestCount) {
            entry.pool = 0;
            continue;
        }
        const Pool &old = *m_pools[entry.pool];
        const std::uint32_t offset = fresh->text.size();
        fresh->text.append(old.text.view(entry.offset, entry.firstLength + entry.secondLength));
        entry.pool = freshId;
        entry.offset = offset;
        fresh->liveUnits += std::size_t{entry.firstLength} + entry.secondLength;
        ++fresh->liveEntries;
    }
    if (fresh->liveEntries > 0) {
        pools.push_back(std::move(fresh));
    }
    // Replacing the list frees every older pool; whatever live text they held now sits in the
    // fresh one.
    m_pools = std::move(pools);
}

std::size_t PairTable::pooledUnits() const {
    std::size_t units = 0;
    for (const auto &pool : m_pools) {
        if (pool) {
            units += pool->text.size();
        }
    }
    return units;
}

} // namespace kvizor
