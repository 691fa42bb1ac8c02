// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

// Files and folders of a test's own on the real disk. Names are as the
// program holds them (nativePath()): UTF-8 names work on every system.
namespace kvizor::testing {

// A fresh directory of the test's own, in the system's folder for temporary
// files, removed with everything in it at the end.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view prefix = "kvizor-stress") {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        std::mt19937_64 random(std::random_device{}());
        for (int attempt = 0; !error && attempt < 100; ++attempt) {
            const fs::path candidate =
                base / (std::string(prefix) + "-" + std::to_string(random() % 1'000'000'000));
            if (fs::create_directory(candidate, error)) {
                m_path = candidate;
                return;
            }
        }
        ADD_FAILURE() << "no scratch directory in " << base << ": " << error.message();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::string at(const std::string &name) const { return nameOfPath(m_path / nativePath(name)); }

    // The names in the directory, to spot files left behind.
    std::set<std::string> names() const { return namesIn(m_path); }

    static std::set<std::string> namesIn(const std::filesystem::path &directory) {
        std::set<std::string> found;
        for (const auto &entry : std::filesystem::directory_iterator(directory)) {
            found.insert(nameOfPath(entry.path().filename()));
        }
        return found;
    }

private:
    std::filesystem::path m_path;
};

// Makes a directory the process's current one while it lives, as the file
// browser does for the modules it lists.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path &directory)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~CurrentDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

private:
    std::filesystem::path m_previous;
};

inline void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(nativePath(path), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::string &path) {
    std::ifstream in(nativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that look like nothing: every byte value, in an order that repeats
// only after a long while (xorshift).
inline std::string junkBytes(std::size_t size, std::uint32_t seed = 2463534242u) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed;
    for (char &byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

} // namespace kvizor::testing
