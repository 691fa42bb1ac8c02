// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace kvizor::testing {

// Row names for parameterised tests: letters, digits and "_" only.
template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row> &info) {
    std::string name = info.param.name;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// Test rows print as their name, so that test lists stay readable. Bring it
// into a test's namespace with `using kvizor::testing::PrintTo;`.
template <typename Row>
requires requires(const Row &row) {
    row.name;
}
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.name;
}

} // namespace kvizor::testing
