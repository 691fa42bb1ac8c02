// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace kvizor {

// The program's text: UTF-16, one code unit per letter.
using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
Text fromUtf8(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(TextView text);

// Appends the UTF-8 form of `text` to `out` (the allocation-free form of toUtf8).
void appendUtf8(std::string &out, TextView text);

// UTF-16 to WTF-8: UTF-8 in which an unpaired surrogate is written as the
// three bytes of its code point, so that any sequence of code units (a
// Windows file name may hold any) comes back whole from fromWtf8().
std::string toWtf8(TextView text);

// WTF-8 to UTF-16: well-formed UTF-8 and the three-byte forms of surrogates;
// other malformed bytes become U+FFFD, as in fromUtf8().
Text fromWtf8(std::string_view wtf8);

// The decimal form of a number, as the window shows it ("-12").
Text decimal(long long value);

} // namespace kvizor
