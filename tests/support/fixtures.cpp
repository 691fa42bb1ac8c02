// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fixtures.h"

#include "engine/codepage.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvizor::testing {

// Each UTF-16 unit is looked up by a linear search of the 256-entry table, and the lowest matching
// byte is used. A unit with no byte throws invalid_argument; empty text gives an empty string.
std::string cp1251(TextView text) {
    std::string bytes;
    for (const char16_t unit : text) {
        std::size_t byte = 0;
        while (byte < 256 && kCp1251ToUtf16[byte] != unit) {
            ++byte;
        }
        if (byte == 256) {
            throw std::invalid_argument("letter outside the module code page");
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::string lrnModule(TextView first, TextView second, const std::vector<Pair> &pairs) {
    // The two caption lines come first, then each pair as two lines. Every line ends with LF,
    // including the last.
    std::string bytes = cp1251(first) + "\n" + cp1251(second) + "\n";
    for (const auto &[a, b] : pairs) {
        bytes += cp1251(a) + "\n" + cp1251(b) + "\n";
    }
    return bytes;
}

std::string dicModule(const std::vector<Pair> &pairs) {
    std::string bytes;
    for (const auto &[a, b] : pairs) {
        bytes += cp1251(a) + "=" + cp1251(b) + "\n";
    }
    return bytes;
}

std::vector<Pair> numberedPairs(int count) {
    std::vector<Pair> pairs;
    // N runs from 1 to count, so a count of zero or less gives no pairs.
    for (int i = 1; i <= count; ++i) {
        pairs.emplace_back(u"w" + decimal(i), u"с" + decimal(i));
    }
    return pairs;
}

} // namespace kvizor::testing
