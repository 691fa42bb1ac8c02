// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

namespace kvizor {

// The code page in which module files are written: byte -> UTF-16 code unit.
extern const std::array<char16_t, 256> kCp1251ToUtf16;

inline char16_t decodeModuleByte(unsigned char byte) {
    return kCp1251ToUtf16[byte];
}

} // namespace kvizor
