// SPDX-License-Identifier: GPL-3.0-or-later

// Module files and file names on Windows: names in UTF-16 through the wide
// calls, files read in binary as they are.

#include "engine/files.h"

#include "engine/messages.h"
#include "engine/systemerror.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace kvizor {

namespace {

int lastError() {
    return static_cast<int>(::GetLastError());
}

class DiskFile final : public ByteSource {
public:
    explicit DiskFile(HANDLE handle)
        : m_handle(handle) {}
    ~DiskFile() override {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    std::size_t read(unsigned char *buffer, std::size_t capacity, int &error) override {
        // One call reads at most what a DWORD counts.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
        DWORD got = 0;
        if (::ReadFile(m_handle, buffer, wanted, &got, nullptr) == 0) {
            const int failure = lastError();
            if (failure != ERROR_HANDLE_EOF && failure != ERROR_BROKEN_PIPE) {
                error = failure;
            }
            return 0;
        }
        return got;
    }

    std::optional<std::uint64_t> sizeHint() const override {
        LARGE_INTEGER size = {};
        if (::GetFileSizeEx(m_handle, &size) != 0 && size.QuadPart >= 0) {
            return static_cast<std::uint64_t>(size.QuadPart);
        }
        return std::nullopt;
    }

    int close() override {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0 ? 0 : lastError();
    }

private:
    HANDLE m_handle;
};

std::unique_ptr<ByteSource> openWide(const std::wstring &name, int &error) {
    if (name.empty() || name.find(L'\0') != std::wstring::npos) {
        error = systemError::notFound;
        return nullptr;
    }
    // Others may read the file meanwhile, but not write it: a module that
    // another program holds open for writing is refused with the system's
    // sharing violation. A directory is refused by the system itself.
    const HANDLE handle =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return nullptr;
    }
    auto file = std::make_unique<DiskFile>(handle);
    // A device (CON, a serial port) or a pipe is no module, and reading one
    // could wait for ever.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        error = systemError::notAFile;
        return nullptr;
    }
    return file;
}

} // namespace

std::unique_ptr<ByteSource> DiskFileOpener::open(TextView name, int &error) {
    return openWide(std::wstring(name.begin(), name.end()), error);
}

std::unique_ptr<ByteSource> DiskFileOpener::openPath(const std::string &path, int &error) {
    return openWide(nativePath(path).native(), error);
}

Text ioErrorText(int error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return Text(kFileNotFoundText);
    case ERROR_ACCESS_DENIED:
        return Text(kAccessDeniedText);
    case ERROR_TOO_MANY_OPEN_FILES:
        return Text(kTooManyFilesText);
    default:
        return Text(kIoErrorText) + decimal(error);
    }
}

std::filesystem::path nativePath(std::string_view name) {
    const Text wide = fromWtf8(name);
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string nameOfPath(const std::filesystem::path &path) {
    const std::wstring &wide = path.native();
    return toWtf8(Text(wide.begin(), wide.end()));
}

} // namespace kvizor
