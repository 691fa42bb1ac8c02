// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/pairtable.h"

#include "support/fixtures.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvizor::testing {
namespace {

StagedModule staged(const std::vector<Pair> &pairs) {
    StagedModule module;
    for (const auto &[first, second] : pairs) {
        const std::uint32_t offset = module.pool.size();
        module.pool.append(first);
        module.pool.append(second);
        module.addPair(offset, static_cast<std::uint32_t>(first.size()),
                       static_cast<std::uint32_t>(second.size()));
    }
    return module;
}

TEST(PairTable, StartsEmpty) {
    const PairTable table;
    EXPECT_EQ(table.PairCount(), 0);
    EXPECT_EQ(table.FirstSide(1), u"");
    EXPECT_EQ(table.SecondSide(PairTable::Capacity), u"");
    EXPECT_EQ(table.pooledUnits(), 0u);
}

TEST(PairTable, KeepsEntriesAboveTheNewCount) {
    PairTable table;
    table.commit(staged(numberedPairs(50)));
    table.commit(staged({{u"a", u"b"}, {u"c", u""}}));
    EXPECT_EQ(table.PairCount(), 2);
    EXPECT_EQ(table.FirstSide(1), u"a");
    EXPECT_EQ(table.SecondSide(2), u"");
    EXPECT_EQ(table.FirstSide(3), u"w3");
    EXPECT_EQ(table.SecondSide(50), u"с50");
    EXPECT_EQ(table.FirstSide(51), u"");

    table.commit(staged({}));
    EXPECT_EQ(table.PairCount(), 0);
    EXPECT_EQ(table.FirstSide(1), u"a");
    EXPECT_EQ(table.SecondSide(50), u"с50");
}

// A module that replaces every entry of the one before leaves none of its text.
TEST(PairTable, ReplacedModulesFreeTheirText) {
    PairTable table;
    table.commit(staged(numberedPairs(50)));
    const std::vector<Pair> same(50, Pair{u"ab", u"c"});
    table.commit(staged(same));
    EXPECT_EQ(table.pooledUnits(), 50u * 3u);
    const std::vector<Pair> more(60, Pair{u"d", u"e"});
    table.commit(staged(more));
    EXPECT_EQ(table.pooledUnits(), 60u * 2u);
}

// Each module leaves one entry of its own behind: left-over text is compacted,
// so the memory held follows the table, not the history of modules.
TEST(PairTable, MemoryFollowsTheLiveEntries) {
    PairTable table;
    const Text longSide(2000, u'x');
    constexpr int kModules = 300;
    for (int size = kModules; size > 0; --size) {
        std::vector<Pair> pairs;
        for (int i = 1; i <= size; ++i) {
            pairs.emplace_back(decimal(size) + u":" + decimal(i), longSide);
        }
        table.commit(staged(pairs));
    }
    std::size_t live = 0;
    for (int i = 1; i <= kModules; ++i) {
        // Entry i was last written by the module of i pairs.
        ASSERT_EQ(utf8(table.FirstSide(i)), utf8(decimal(i) + u":" + decimal(i)));
        ASSERT_EQ(table.SecondSide(i), longSide);
        live += table.FirstSide(i).size() + table.SecondSide(i).size();
    }
    EXPECT_LE(table.pooledUnits(), 2 * live + (std::size_t{1} << 20));
}

} // namespace
} // namespace kvizor::testing
