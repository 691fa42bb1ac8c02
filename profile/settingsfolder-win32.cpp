// SPDX-License-Identifier: GPL-3.0-or-later

// Where the settings are kept on Windows: the user's roaming application
// data, and where the earlier program left its file, the Windows folder.

#include "profile/profilefile.h"

#include "engine/text.h"

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include <shlobj.h>

namespace kvizor {
namespace {

std::string fromWide(const wchar_t *name) {
    const std::wstring_view wide(name);
    return toWtf8(Text(wide.begin(), wide.end()));
}

// The environment variable `name`; empty when it is not set.
std::string variable(const wchar_t *name) {
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length =
            ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            return {};
        }
        if (length < value.size()) {
            value.resize(length);
            return fromWide(value.c_str());
        }
        value.resize(length);
    }
}

// The system's folder `id` of this user; empty when it has none.
std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        folder = fromWide(path);
    }
    ::CoTaskMemFree(path);
    return folder;
}

std::string currentDirectory() {
    std::wstring directory(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
        if (length == 0) {
            return {};
        }
        if (length < directory.size()) {
            directory.resize(length);
            return fromWide(directory.c_str());
        }
        directory.resize(length);
    }
}

std::string windowsDirectory() {
    std::wstring directory(MAX_PATH, L'\0');
    const UINT length =
        ::GetWindowsDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    if (length == 0 || length >= directory.size()) {
        return {};
    }
    directory.resize(length);
    return fromWide(directory.c_str());
}

} // namespace

PathStyle systemPathStyle() {
    return PathStyle::Windows;
}

// The environment comes first, as $XDG_CONFIG_HOME does on other systems, so
// that a user (or a test) may put the settings elsewhere.
std::string settingsFilePath() {
    return appDataSettingsFilePathFor(variable(L"APPDATA"), knownFolder(FOLDERID_RoamingAppData),
                                      currentDirectory());
}

std::vector<std::string> earlierSettingsFiles() {
    std::string localAppData = variable(L"LOCALAPPDATA");
    if (localAppData.empty()) {
        localAppData = knownFolder(FOLDERID_LocalAppData);
    }
    return earlierSettingsFilesFor(localAppData, windowsDirectory());
}

} // namespace kvizor
