// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/files.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kvizor::testing {

// Module files held in memory, with the failures a disk can produce.
class MemoryFiles final : public FileOpener {
public:
    struct File {
        std::string bytes;
        int openError = 0;          // fail the open with this error number
        std::size_t failReadAt = 0; // with readError: fail the read that reaches this offset
        int readError = 0;
        int closeError = 0;
        std::size_t chunk = 0;                     // at most this many bytes a read (0: as asked)
        bool sizeKnown = true;                     // whether the size is reported in advance
        std::optional<std::uint64_t> reportedSize; // reported instead of the real size
    };

    File &add(const std::u16string &name, std::string bytes) {
        File &file = m_files[name];
        file = File{};
        file.bytes = std::move(bytes);
        return file;
    }
    File &file(const std::u16string &name) { return m_files.at(name); }

    // How often `name` was opened, successfully or not.
    int opens(const std::u16string &name) const {
        const auto it = m_opens.find(name);
        return it == m_opens.end() ? 0 : it->second;
    }
    // Fail the n-th open of any file (1-based) with `error`.
    void failOpenNumber(int n, int error) {
        m_failOpen = n;
        m_failOpenError = error;
    }

    std::unique_ptr<ByteSource> open(TextView name, int &error) override {
        ++m_opens[Text(name)];
        if (++m_openCount == m_failOpen) {
            error = m_failOpenError;
            return nullptr;
        }
        const auto it = m_files.find(Text(name));
        if (it == m_files.end()) {
            error = ENOENT;
            return nullptr;
        }
        if (it->second.openError != 0) {
            error = it->second.openError;
            return nullptr;
        }
        return std::make_unique<Source>(it->second);
    }

private:
    class Source final : public ByteSource {
    public:
        explicit Source(const File &file)
            : m_file(file) {}

        std::size_t read(unsigned char *buffer, std::size_t capacity, int &error) override {
            std::size_t count = std::min(capacity, m_file.bytes.size() - m_pos);
            if (m_file.chunk != 0) {
                count = std::min(count, m_file.chunk);
            }
            if (m_file.readError != 0 && m_pos + count >= m_file.failReadAt) {
                error = m_file.readError;
                return 0;
            }
            std::memcpy(buffer, m_file.bytes.data() + m_pos, count);
            m_pos += count;
            return count;
        }
        std::optional<std::uint64_t> sizeHint() const override {
            if (!m_file.sizeKnown) {
                return std::nullopt;
            }
            return m_file.reportedSize.value_or(m_file.bytes.size());
        }
        int close() override { return m_file.closeError; }

    private:
        const File &m_file;
        std::size_t m_pos = 0;
    };

    std::map<Text, File> m_files;
    std::map<Text, int> m_opens;
    int m_openCount = 0;
    int m_failOpen = 0;
    int m_failOpenError = 0;
};

} // namespace kvizor::testing
