// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file's operations on Windows: names in UTF-16 through the wide
// calls, files in binary, a file replaced by a move that the system writes
// through to the disk.

#include "profile/filesystem.h"

#include "engine/files.h"
#include "engine/systemerror.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <windows.h>

namespace kvizor {
namespace {

int lastError() {
    return static_cast<int>(::GetLastError());
}

std::wstring wide(const std::string &name) {
    return nativePath(name).native();
}

// Closes a handle when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle) {}
    ~Handle() {
        if (valid()) {
            ::CloseHandle(m_handle);
        }
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The name for a new file beside `target`: ".NAME.XXXXXX" in its folder, with
// six random letters or digits, NAME cut short (never between the two halves
// of a surrogate pair) where the whole would be longer than a name may be.
std::filesystem::path temporaryName(const std::filesystem::path &target, std::mt19937 &random) {
    constexpr std::size_t kLongestName = 255; // in UTF-16 code units
    constexpr std::size_t kSuffix = 7;
    std::wstring name = target.filename().native();
    const std::size_t room = kLongestName - kSuffix - 1;
    if (name.size() > room) {
        std::size_t cut = room;
        if (name[cut] >= 0xDC00 && name[cut] <= 0xDFFF) {
            --cut;
        }
        name.resize(cut);
    }
    constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    name.insert(0, 1, L'.');
    name.push_back(L'.');
    for (std::size_t i = 1; i < kSuffix; ++i) {
        name.push_back(kLetters[letter(random)]);
    }
    return target.parent_path() / name;
}

class WindowsNewFile final : public NewFile {
public:
    WindowsNewFile(HANDLE handle, std::string name)
        : m_handle(handle)
        , m_name(std::move(name)) {}
    ~WindowsNewFile() override {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }
    WindowsNewFile(const WindowsNewFile &) = delete;
    WindowsNewFile &operator=(const WindowsNewFile &) = delete;

    const std::string &name() const override { return m_name; }

    int write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (::WriteFile(m_handle, bytes.data(), wanted, &written, nullptr) == 0) {
                return lastError();
            }
            bytes.remove_prefix(written);
        }
        return 0;
    }

    int sync() override { return ::FlushFileBuffers(m_handle) != 0 ? 0 : lastError(); }

    int close() override {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0 ? 0 : lastError();
    }

private:
    HANDLE m_handle;
    std::string m_name;
};

class WindowsFileSystem final : public FileSystem {
public:
    int readFile(const std::string &path, std::size_t limit, std::string &content) override {
        // Another program may read, write or replace the file meanwhile, as
        // an editor that holds it open does. A directory is refused by the
        // system itself, with ERROR_ACCESS_DENIED.
        constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const Handle file(::CreateFileW(wide(path).c_str(), GENERIC_READ, sharing, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file.valid()) {
            return lastError();
        }
        if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
            return systemError::notAFile;
        }
        LARGE_INTEGER size = {};
        if (::GetFileSizeEx(file.get(), &size) == 0) {
            return lastError();
        }
        if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > limit) {
            return systemError::fileTooLarge;
        }
        content.reserve(static_cast<std::size_t>(size.QuadPart));
        char buffer[16 * 1024];
        for (;;) {
            DWORD count = 0;
            if (::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) == 0) {
                const int error = lastError();
                return error == ERROR_HANDLE_EOF ? 0 : error;
            }
            if (count == 0) {
                return 0;
            }
            content.append(buffer, count);
            if (content.size() > limit) {
                return systemError::fileTooLarge; // the file grew while being read
            }
        }
    }

    // Links are not followed: a file is replaced where it is named.
    int finalTarget(const std::string &path, std::string &target, bool &throughLink) override {
        target = path;
        throughLink = false;
        return 0;
    }

    // The new folders take the permissions that their parent passes on; the
    // user's application data is the user's alone.
    int makeFolders(const std::string &folder) override {
        namespace fs = std::filesystem;
        std::vector<fs::path> missing;
        for (fs::path at = nativePath(folder); !at.empty(); at = at.parent_path()) {
            if (::GetFileAttributesW(at.c_str()) != INVALID_FILE_ATTRIBUTES) {
                break;
            }
            const int error = lastError();
            if (!systemError::isMissing(error)) {
                return error;
            }
            missing.push_back(at);
            if (at == at.parent_path()) {
                break;
            }
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (::CreateDirectoryW(it->c_str(), nullptr) == 0 &&
                ::GetLastError() != ERROR_ALREADY_EXISTS) {
                return lastError();
            }
        }
        return 0;
    }

    int mayReplace(const std::string &path) override {
        const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const int error = lastError();
            return systemError::isMissing(error) ? 0 : error;
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return systemError::directoryAsFile;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return systemError::accessDenied;
        }
        return 0;
    }

    // The new file's permissions are those that its folder passes on, which
    // the file it replaces has unless they were set on that file alone.
    int createBeside(const std::string &target, std::unique_ptr<NewFile> &file) override {
        const std::filesystem::path targetPath = nativePath(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path name = temporaryName(targetPath, m_random);
            const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                file = std::make_unique<WindowsNewFile>(handle, nameOfPath(name));
                return 0;
            }
            if (::GetLastError() != ERROR_FILE_EXISTS) {
                return lastError();
            }
        }
        return ERROR_FILE_EXISTS;
    }

    int replace(const std::string &from, const std::string &to) override {
        const BOOL moved = ::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return moved != 0 ? 0 : lastError();
    }

    // A file that another program holds open without letting it be deleted
    // cannot be replaced: the system says sharing violation, or access denied
    // (which mayReplace() has ruled out for the file's own attribute).
    bool mayBeHeldByAnother(int error) const override {
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
               error == ERROR_ACCESS_DENIED;
    }

    void pause(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }

    void remove(const std::string &path) override { ::DeleteFileW(wide(path).c_str()); }

    // The move is written through to the disk, names included.
    void syncFolder(const std::string &) override {}

private:
    std::mt19937 m_random{std::random_device{}()};
};

} // namespace

FileSystem &systemFileSystem() {
    static WindowsFileSystem system;
    return system;
}

} // namespace kvizor
