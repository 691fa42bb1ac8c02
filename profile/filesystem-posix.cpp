// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file's operations on POSIX systems.

#include "profile/filesystem.h"

#include "engine/systemerror.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvizor {
namespace {

void closeQuietly(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Reads the regular file behind `fd`; returns 0 or why it cannot be used.
int readAll(int fd, std::size_t limit, std::string &content) {
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return systemError::directoryAsFile;
    }
    if (!S_ISREG(info.st_mode)) {
        return systemError::notAFile;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
        return systemError::fileTooLarge;
    }
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return 0;
        }
        content.append(buffer, static_cast<std::size_t>(count));
        if (content.size() > limit) {
            return systemError::fileTooLarge; // the file grew while being read
        }
    }
}

// Symbolic links that the system follows in one name before it takes the
// chain for a loop.
constexpr int kMaxLinks = 40;

// Gives the new file behind `fd` the owner, the group and the permission bits
// of the file `old` that it replaces, as far as this process may: an ordinary
// user keeps the group when belonging to it, and the owner is kept only by a
// process that may give files away. What cannot be kept is left as made.
void keepOwnerAndMode(int fd, const struct stat &old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
    }
    static_cast<void>(::fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)));
}

// The longest name that `folder` may hold, in bytes.
std::size_t longestName(const std::string &folder) {
    errno = 0;
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : std::size_t{NAME_MAX};
}

// The template of mkstemp() for a new file beside the file named `name` in
// `folder`: ".NAME.XXXXXX", NAME cut short (never inside a UTF-8 letter)
// where the whole would be longer than the folder's names may be.
std::string temporaryName(const std::string &folder, std::string name) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t longest = longestName(folder);
    const std::size_t room = longest > kSuffix.size() + 2 ? longest - kSuffix.size() - 1 : 1;
    if (name.size() > room) {
        // Back to the first byte of a letter, over at most three continuation bytes.
        const auto continues = [&name](std::size_t at) {
            return (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80;
        };
        std::size_t cut = room;
        while (cut + 3 > room && cut > 1 && continues(cut)) {
            --cut;
        }
        name.resize(cut);
    }
    std::string result = folder;
    if (!result.empty() && result.back() != '/') {
        result.push_back('/');
    }
    return result.append(".").append(name).append(kSuffix);
}

class PosixNewFile final : public NewFile {
public:
    PosixNewFile(int fd, std::string name)
        : m_fd(fd)
        , m_name(std::move(name)) {}
    ~PosixNewFile() override {
        if (m_fd >= 0) {
            closeQuietly(m_fd);
        }
    }
    PosixNewFile(const PosixNewFile &) = delete;
    PosixNewFile &operator=(const PosixNewFile &) = delete;

    const std::string &name() const override { return m_name; }

    int write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

    int sync() override { return ::fsync(m_fd) == 0 ? 0 : errno; }

    int close() override {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
    std::string m_name;
};

class PosixFileSystem final : public FileSystem {
public:
    int readFile(const std::string &path, std::size_t limit, std::string &content) override {
        // O_NONBLOCK keeps a FIFO at the path from stalling the open; fstat then turns it away.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        const int error = readAll(fd, limit, content);
        ::close(fd);
        return error;
    }

    int finalTarget(const std::string &path, std::string &target, bool &throughLink) override {
        namespace fs = std::filesystem;
        fs::path at(path);
        throughLink = false;
        // The name itself and each link after it: kMaxLinks links followed.
        for (int links = 0; links <= kMaxLinks; ++links) {
            struct stat info = {};
            const bool missing = ::lstat(at.c_str(), &info) != 0;
            if (missing && errno != ENOENT) {
                return errno;
            }
            // Missing (a dangling link's target is made there) or not a link.
            if (missing || !S_ISLNK(info.st_mode)) {
                target = at.string();
                return 0;
            }
            std::error_code error;
            const fs::path next = fs::read_symlink(at, error);
            if (error) {
                return error.value();
            }
            at = next.is_absolute() ? next : at.parent_path() / next;
            throughLink = true;
        }
        return ELOOP;
    }

    int makeFolders(const std::string &folder) override {
        namespace fs = std::filesystem;
        // The folders from the first missing one down, made in that order.
        std::vector<fs::path> missing;
        for (fs::path at(folder); !at.empty(); at = at.parent_path()) {
            struct stat info = {};
            if (::stat(at.c_str(), &info) == 0) {
                break;
            }
            if (errno != ENOENT) {
                return errno;
            }
            missing.push_back(at);
            if (at == at.parent_path()) {
                break;
            }
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            // EEXIST: made meanwhile, or a link that leads nowhere, through
            // which nothing is made; what follows then fails on its own.
            if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
                return errno;
            }
        }
        return 0;
    }

    int mayReplace(const std::string &path) override {
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (S_ISDIR(info.st_mode)) {
            return systemError::directoryAsFile;
        }
        if (!S_ISREG(info.st_mode)) {
            return 0;
        }
        // A file without any write bit (chmod a-w) is left as its user asked,
        // also by a user whom the bits do not bind (root).
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return systemError::accessDenied;
        }
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
    }

    int createBeside(const std::string &target, std::unique_ptr<NewFile> &file) override {
        namespace fs = std::filesystem;
        const fs::path targetPath(target);
        std::string folder = targetPath.parent_path().string();
        if (folder.empty()) {
            folder = ".";
        }
        std::string name = temporaryName(folder, targetPath.filename().string());
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            return errno;
        }
        struct stat old = {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            keepOwnerAndMode(fd, old);
        }
        file = std::make_unique<PosixNewFile>(fd, std::move(name));
        return 0;
    }

    int replace(const std::string &from, const std::string &to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    bool mayBeHeldByAnother(int) const override { return false; }

    void pause(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }

    void remove(const std::string &path) override { ::unlink(path.c_str()); }

    void syncFolder(const std::string &folder) override {
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
};

} // namespace

FileSystem &systemFileSystem() {
    static PosixFileSystem system;
    return system;
}

} // namespace kvizor
