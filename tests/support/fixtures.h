// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/fakewindow.h"
#include "support/memoryfiles.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kvizor::testing {

using Pair = std::pair<Text, Text>;

// `text` in the module code page (every letter must have a byte there).
std::string cp1251(TextView text);

// A ".lrn" module: the two captions, then the pairs, one line each, LF-ended.
std::string lrnModule(TextView first, TextView second, const std::vector<Pair> &pairs);

// A ".dic" dictionary: one "first=second" line a pair.
std::string dicModule(const std::vector<Pair> &pairs);

// `count` pairs "wN"/"сN" (N from 1), distinct on both sides.
std::vector<Pair> numberedPairs(int count);

// A drill on a stand-in window and in-memory files, seeded 1, 2, 3, ... so that
// every run draws the same numbers.
class DrillTest : public ::testing::Test {
protected:
    DrillTest()
        : drill(window, files, [this] { return ++seeds; }) {
        window.attach(drill);
    }

    // Selects `name` with the given bytes and opens it.
    void open(const Text &name, std::string bytes) {
        files.add(name, std::move(bytes));
        window.selectFile(name);
        drill.OpenModule();
    }

    FakeWindow window;
    MemoryFiles files;
    std::uint64_t seeds = 0;
    Drill drill;
};

} // namespace kvizor::testing
