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

// The decimal form of a number, as the window shows it ("-12").
Text decimal(long long value);

} // namespace kvizor
