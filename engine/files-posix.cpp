// SPDX-License-Identifier: GPL-3.0-or-later

// Module files and file names on POSIX systems.

#include "engine/files.h"

#include "engine/messages.h"
#include "engine/systemerror.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kvizor {

namespace {

// Owns the descriptor and closes it on destruction unless close() has already run.
class DiskFile final : public ByteSource {
public:
    explicit DiskFile(int fd)
        : m_fd(fd) {}
    ~DiskFile() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    // Retries reads that a signal cut short; any other failure stores errno and returns 0, while 0
    // with the error slot untouched means end of file.
    std::size_t read(unsigned char *buffer, std::size_t capacity, int &error) override {
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, capacity);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                error = errno;
                return 0;
            }
        }
    }

    // A size is given only for regular files.
    std::optional<std::uint64_t> sizeHint() const override {
        struct stat info = {};
        if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
            return static_cast<std::uint64_t>(info.st_size);
        }
        return std::nullopt;
    }

    // m_fd is set to -1 first, so the destructor does not close the descriptor a second time.
    int close() override {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

} // namespace

std::unique_ptr<ByteSource> DiskFileOpener::open(TextView name, int &error) {
    return openPath(toUtf8(name), error);
}

std::unique_ptr<ByteSource> DiskFileOpener::openPath(const std::string &path, int &error) {
    // An empty path, or one with an embedded NUL that c_str() would cut short, is reported as not
    // found.
    if (path.empty() || path.find('\0') != std::string::npos) {
        error = systemError::notFound;
        return nullptr;
    }
    // Opened without blocking, so that a pipe without a writer cannot hang the
    // window; only regular files (and directories, whose read then fails with
    // the system's own error) are modules.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    // Taking ownership right after open makes every early return below close the descriptor.
    auto file = std::make_unique<DiskFile>(fd);
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        error = systemError::notAFile;
        return nullptr;
    }
    // Blocking mode is restored once the type is checked, so later reads wait for data as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        return nullptr;
    }
    return file;
}

// EACCES and EPERM both give the access text; any other code gives the general text followed by
// its number.
Text ioErrorText(int error) {
    switch (error) {
    case ENOENT:
        return Text(kFileNotFoundText);
    case EACCES:
    case EPERM:
        return Text(kAccessDeniedText);
    case EMFILE:
    case ENFILE:
        return Text(kTooManyFilesText);
    default:
        return Text(kIoErrorText) + decimal(error);
    }
}

// On POSIX a name's bytes pass unchanged in both directions.
std::filesystem::path nativePath(std::string_view name) {
    return std::filesystem::path(name);
}

std::string nameOfPath(const std::filesystem::path &path) {
    return path.native();
}

} // namespace kvizor
