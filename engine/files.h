// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kvizor {

// A file opened for reading: a stream of bytes with the system's error numbers.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `capacity` bytes into `buffer`; returns the count (0 at the end) or,
    // on failure, sets `error` to the system's error number and returns 0.
    virtual std::size_t read(unsigned char *buffer, std::size_t capacity, int &error) = 0;

    // The size of the file when it is known in advance (a hint for the loader).
    virtual std::optional<std::uint64_t> sizeHint() const { return std::nullopt; }

    // Closes the file; returns 0 or the system's error number.
    virtual int close() = 0;
};

// Opens module files by name, relative to the process's current directory.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    // Opens `name` for reading (others may read it at the same time); on failure
    // returns null and sets `error` to the system's error number.
    virtual std::unique_ptr<ByteSource> open(TextView name, int &error) = 0;
};

// The opener of the real file system.
class DiskFileOpener final : public FileOpener {
public:
    std::unique_ptr<ByteSource> open(TextView name, int &error) override;

    // Opens the file named by `path` byte for byte: the system's own form of a
    // name, which need not be UTF-8.
    static std::unique_ptr<ByteSource> openPath(const std::string &path, int &error);
};

// The text that the error box shows for a system error number, without the full stop.
Text ioErrorText(int error);

} // namespace kvizor
