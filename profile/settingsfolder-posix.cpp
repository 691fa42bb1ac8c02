// SPDX-License-Identifier: GPL-3.0-or-later

// Where the settings are kept on POSIX systems: the XDG base directory of
// configuration files.

#include "profile/profilefile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace kvizor {

PathStyle systemPathStyle() {
    return PathStyle::Posix;
}

// Gathers every input that settingsFilePathFor receives: $XDG_CONFIG_HOME, $HOME, the home folder
// in the password entry of the real user, and the current folder. An unset variable, a missing
// entry or a missing pw_dir, and a failed current_path each reach it as an empty string, never as
// a null pointer.
std::string settingsFilePath() {
    const auto variable = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    const passwd *user = ::getpwuid(::getuid());
    std::error_code error;
    // The error_code overload of current_path does not throw; when it fails, the path it returned
    // is dropped below and an empty string is passed instead.
    const std::string current = std::filesystem::current_path(error).string();
    return settingsFilePathFor(variable("XDG_CONFIG_HOME"), variable("HOME"),
                               user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "",
                               error ? std::string() : current);
}

// On POSIX no earlier settings file is looked for, so the list is always empty.
std::vector<std::string> earlierSettingsFiles() {
    return {};
}

} // namespace kvizor
