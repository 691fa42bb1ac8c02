// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace kvizor {

// Each test works in a fresh directory of its own, removed afterwards.
class ProfileDisk : public ::testing::Test {
protected:
    std::string at(const std::string &name) const { return m_scratch.at(name); }

    static void writeFile(const std::string &path, const std::string &bytes) {
        testing::writeFile(path, bytes);
    }

    static std::string readFile(const std::string &path) { return testing::readFile(path); }

    // The names in `directory`, to spot temporary files left behind.
    static std::set<std::string> names(const std::filesystem::path &directory) {
        return testing::ScratchDirectory::namesIn(directory);
    }

    testing::ScratchDirectory m_scratch{"profile"};
    const std::filesystem::path &m_dir = m_scratch.path();
};

} // namespace kvizor
