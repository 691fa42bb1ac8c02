// SPDX-License-Identifier: GPL-3.0-or-later

// The command line in UTF-16, as the system keeps it: the C runtime's argv
// holds it in the 8-bit code page, which has no place for most names.

#include "bench/console.h"

#include "engine/text.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace kvizor::console {

std::vector<std::string> arguments(int, char **) {
    std::vector<std::string> result;
    int count = 0;
    LPWSTR *words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr) {
        return result;
    }
    for (int i = 1; i < count; ++i) {
        const std::wstring_view word(words[i]);
        result.push_back(toWtf8(Text(word.begin(), word.end())));
    }
    ::LocalFree(words);
    return result;
}

void useBinaryOutput() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace kvizor::console
