// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kvizor {
namespace {

// The samples cover ASCII, both ends of the upper and lower Cyrillic runs, Ё and ё, and high bytes
// whose code points differ from the byte. 0x98 maps to the C1 control of the same number.
TEST(CodePage, DecodesRussianWindowsBytes) {
    const std::pair<unsigned char, char16_t> samples[] = {
        {0x41, u'A'},      {0x7F, u'\u007F'}, {0xC0, u'А'},      {0xDF, u'Я'}, {0xE0, u'а'},
        {0xFF, u'я'},      {0xA8, u'Ё'},      {0xB8, u'ё'},      {0xB9, u'№'}, {0x88, u'€'},
        {0x98, u'\u0098'}, {0x80, u'Ђ'},      {0xA0, u'\u00A0'},
    };
    for (const auto &[byte, unit] : samples) {
        EXPECT_EQ(decodeModuleByte(byte), unit) << "byte " << int{byte};
    }
}

// 256 distinct units mean no two bytes decode to the same character, so decoding loses nothing.
TEST(CodePage, EveryByteIsItsOwnLetter) {
    const std::set<char16_t> units(kCp1251ToUtf16.begin(), kCp1251ToUtf16.end());
    EXPECT_EQ(units.size(), 256u);
}

} // namespace
} // namespace kvizor
