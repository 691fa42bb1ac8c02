// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The opener of the real file system. Files are read as they are, byte for
// byte, whatever the system's conventions for text.
class DiskFileOpener final : public FileOpener {
public:
    std::unique_ptr<ByteSource> open(TextView name, int &error) override;

    // Opens the file named by `path`, a name as the program holds it (see
    // nativePath()).
    static std::unique_ptr<ByteSource> openPath(const std::string &path, int &error);
};

// The text that the error box shows for a system error number, without the full stop.
Text ioErrorText(int error);

// File names as the program holds them in bytes, and as the standard library
// takes them. On POSIX systems a name is the system's own bytes, which need
// not be UTF-8. On Windows, whose names are UTF-16, it is their WTF-8 form
// (UTF-8 that keeps an unpaired surrogate, see toWtf8()), so that every name
// the system has survives the way there and back.
std::filesystem::path nativePath(std::string_view name);
std::string nameOfPath(const std::filesystem::path &path);

} // namespace kvizor
