// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <type_traits>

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

// A test row: a struct with a member `name`.
template <typename Row>
concept NamedRow = std::is_member_object_pointer_v<decltype(&Row::name)>;

// Test rows print as their name, so that test lists stay readable. Bring it
// into a test's namespace with `using kvizor::testing::PrintTo;`.
template <NamedRow Row> void PrintTo(const Row &row, std::ostream *out) {
    *out << row.name;
}

} // namespace kvizor::testing
