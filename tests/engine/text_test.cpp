// SPDX-License-Identifier: GPL-3.0-or-later

// The UTF-8 reader and writer of the engine's text: letters of every length,
// surrogate pairs, and what malformed input and unpaired surrogates become.
#include "engine/text.h"

#include "support/rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace kvizor {
namespace {

using kvizor::testing::PrintTo;
using kvizor::testing::rowName;

// The bytes of a string literal, NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N]) {
    // N counts the terminating NUL that the literal adds, so "a\0b" has N = 4 and yields the 3
    // bytes a, NUL, b; building the string from a plain char pointer would stop at the first NUL
    // and give only "a".
    return std::string(literal, N - 1);
}

// One row for reading: raw bytes in, the UTF-16 text expected out.
struct DecodeCase {
    std::string name;
    // May hold any bytes, malformed ones included; this is the input to fromUtf8.
    std::string utf8;
    // The expected result, with U+FFFD wherever the bytes are malformed.
    Text text;
};

// Value-parameterized fixture; each DecodeCase row runs the test below once.
class Utf8Reading : public ::testing::TestWithParam<DecodeCase> {};

// Each malformed sequence (a lead byte with the continuation bytes that follow
// it, up to its length) becomes one U+FFFD; the letters around it stay.
TEST_P(Utf8Reading, DecodesLettersAndReplacesMalformedSequences) {
    const DecodeCase &row = GetParam();
    // Reading the bytes must give exactly the expected code units, no more and no fewer
    // replacements.
    EXPECT_EQ(fromUtf8(row.utf8), row.text);
    // What was read is written as well-formed UTF-8 that reads back the same.
    EXPECT_EQ(fromUtf8(toUtf8(row.text)), row.text);
}

// The rows show how far each replacement reaches: in "a lead byte after a lead byte" the first D1
// is cut off by the second, so it alone becomes U+FFFD and the second D1 takes 8F to make я. A
// surrogate written in UTF-8 form is one malformed sequence of three bytes, so the six bytes of a
// pair give two U+FFFD. F8 has no length, so it and each of the four bytes after it give one
// U+FFFD apiece. rowName<DecodeCase> is passed as gtest's parameter-name generator.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8Reading,
    ::testing::Values(
        DecodeCase{"empty", "", u""}, DecodeCase{"ASCII", "cat", u"cat"},
        DecodeCase{"NUL", bytes("a\0b"), Text(u"a\0b", 3)},
        DecodeCase{"two-byte letter", "я", u"я"},
        DecodeCase{"smallest two-byte letter", "\xC2\x80", u"\u0080"},
        DecodeCase{"largest two-byte letter", "\xDF\xBF", u"\u07FF"},
        DecodeCase{"three-byte letter", "€", u"€"},
        DecodeCase{"smallest three-byte letter", "\xE0\xA0\x80", u"\u0800"},
        DecodeCase{"last letter before the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
        DecodeCase{"first letter after the surrogates", "\xEE\x80\x80", u"\uE000"},
        DecodeCase{"largest three-byte letter", "\xEF\xBF\xBF", u"\uFFFF"},
        DecodeCase{"byte-order mark", "\xEF\xBB\xBF", u"\uFEFF"},
        DecodeCase{"four-byte letter: a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeCase{"smallest four-byte letter", "\xF0\x90\x80\x80", u"\U00010000"},
        DecodeCase{"largest letter", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeCase{"letters of every length in a row", "aя€😀b", u"aя€😀b"},
        DecodeCase{"overlong two-byte form", "\xC0\xAF", u"\uFFFD"},
        DecodeCase{"overlong two-byte NUL", "\xC1\x80x", u"\uFFFDx"},
        DecodeCase{"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD"},
        DecodeCase{"overlong three-byte form of the largest two-byte letter", "\xE0\x9F\xBF",
                   u"\uFFFD"},
        DecodeCase{"overlong four-byte form", "\xF0\x80\x80\xAF", u"\uFFFD"},
        DecodeCase{"overlong four-byte form of U+FFFF", "\xF0\x8F\xBF\xBF", u"\uFFFD"},
        DecodeCase{"a high surrogate in UTF-8 form", "\xED\xA0\x80", u"\uFFFD"},
        DecodeCase{"a low surrogate in UTF-8 form", "\xED\xBF\xBFz", u"\uFFFDz"},
        DecodeCase{"a surrogate pair in UTF-8 form", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD"},
        DecodeCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        DecodeCase{"lead byte F7", "\xF7\xBF\xBF\xBF", u"\uFFFD"},
        DecodeCase{"lead bytes F8 to FF", "\xF8\xFB\xFC\xFD\xFE\xFF",
                   u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"a five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"a continuation byte alone", "a\x80z", u"a\uFFFDz"},
        DecodeCase{"continuation bytes in a row", "\x80\xBF", u"\uFFFD\uFFFD"},
        DecodeCase{"two-byte letter cut off at the end", "a\xD1", u"a\uFFFD"},
        DecodeCase{"three-byte letter cut off at the end", "\xE2\x82", u"\uFFFD"},
        DecodeCase{"four-byte letter cut off at the end", "\xF0\x9F\x98", u"\uFFFD"},
        DecodeCase{"a letter cut off by ASCII", "\xE2\x82z", u"\uFFFDz"},
        DecodeCase{"a letter cut off by another letter",
                   "\xF0\x9F"
                   "я",
                   u"\uFFFDя"},
        DecodeCase{"a lead byte after a lead byte", "\xD1\xD1\x8F", u"\uFFFDя"},
        DecodeCase{"Windows-1251 bytes", "\xEA\xEE\xF2", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"malformed bytes between letters", "я\xFFя", u"я\uFFFDя"}),
    rowName<DecodeCase>);

// One row for writing: UTF-16 text in, the UTF-8 bytes expected out.
struct EncodeCase {
    std::string name;
    // May hold unpaired surrogates; toUtf8 must still yield well-formed UTF-8.
    Text text;
    std::string utf8;
};

// Runs each EncodeCase row through both toUtf8 and appendUtf8.
class Utf8Writing : public ::testing::TestWithParam<EncodeCase> {};

// Every letter is written in its shortest form; an unpaired surrogate becomes
// U+FFFD, as one.
TEST_P(Utf8Writing, EncodesLettersAndReplacesUnpairedSurrogates) {
    const EncodeCase &row = GetParam();
    EXPECT_EQ(toUtf8(row.text), row.utf8);
    // The string starts non-empty so that the check below catches an appendUtf8 that overwrites
    // instead of appending.
    std::string appended = "x";
    appendUtf8(appended, row.text);
    EXPECT_EQ(appended, "x" + row.utf8);
}

// The smallest high surrogate; high surrogates run from D800 to DBFF.
const char16_t kHigh = 0xD800;
// The smallest low surrogate; low surrogates run from DC00 to DFFF.
const char16_t kLow = 0xDC00;

// Pairing is decided from left to right. In "two high surrogates and a low one" the first D800 has
// no low surrogate after it and becomes EF BF BD, the UTF-8 form of U+FFFD; the second pairs with
// DC00 to give F0 90 80 80, the form of U+10000. In "a pair, then a low surrogate" the pair comes
// first, so it is the trailing DC00 that is replaced.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8Writing,
    ::testing::Values(
        EncodeCase{"empty", u"", ""}, EncodeCase{"ASCII", u"cat", "cat"},
        EncodeCase{"NUL", Text(u"a\0b", 3), bytes("a\0b")},
        EncodeCase{"largest one-byte letter", u"\u007F", "\x7F"},
        EncodeCase{"smallest two-byte letter", u"\u0080", "\xC2\x80"},
        EncodeCase{"two-byte letter", u"я", "\xD1\x8F"},
        EncodeCase{"largest two-byte letter", u"\u07FF", "\xDF\xBF"},
        EncodeCase{"smallest three-byte letter", u"\u0800", "\xE0\xA0\x80"},
        EncodeCase{"three-byte letter", u"€", "\xE2\x82\xAC"},
        EncodeCase{"last letter before the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
        EncodeCase{"first letter after the surrogates", u"\uE000", "\xEE\x80\x80"},
        EncodeCase{"largest three-byte letter", u"\uFFFF", "\xEF\xBF\xBF"},
        EncodeCase{"smallest surrogate pair", Text{kHigh, kLow}, "\xF0\x90\x80\x80"},
        EncodeCase{"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        EncodeCase{"largest surrogate pair", Text{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        EncodeCase{"a high surrogate alone", Text{kHigh}, "\xEF\xBF\xBD"},
        EncodeCase{"a low surrogate alone", Text{kLow}, "\xEF\xBF\xBD"},
        EncodeCase{"a high surrogate before a letter", Text{kHigh, u'a'},
                   "\xEF\xBF\xBD"
                   "a"},
        EncodeCase{"a high surrogate at the end", Text{u'a', 0xDBFF}, "a\xEF\xBF\xBD"},
        EncodeCase{"a low surrogate before a high one", Text{kLow, kHigh},
                   "\xEF\xBF\xBD\xEF\xBF\xBD"},
        EncodeCase{"two low surrogates", Text{kLow, kLow}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        EncodeCase{"the largest low surrogates", Text{0xDFFF, 0xDFFF, u'a'},
                   "\xEF\xBF\xBD\xEF\xBF\xBD"
                   "a"},
        EncodeCase{"two high surrogates and a low one", Text{kHigh, kHigh, kLow},
                   "\xEF\xBF\xBD\xF0\x90\x80\x80"},
        EncodeCase{"a pair, then a low surrogate", Text{kHigh, kLow, kLow},
                   "\xF0\x90\x80\x80\xEF\xBF\xBD"}),
    rowName<EncodeCase>);

// Windows file names are any sequence of UTF-16 code units: WTF-8 keeps an
// unpaired surrogate as the three bytes of its code point, and everything
// else as UTF-8, so that a name makes the way there and back whole.
struct NameCase {
    // Row label used in the test's name.
    std::string name;
    // The code units, which may include unpaired surrogates.
    Text text;
    // The WTF-8 bytes that toWtf8 must produce and fromWtf8 must read back.
    std::string wtf8;
};

// Parameterized over NameCase rows that must round-trip exactly.
class Wtf8 : public ::testing::TestWithParam<NameCase> {};

// Both directions are checked, so no code unit is lost on the way to WTF-8 or back.
TEST_P(Wtf8, KeepsEveryCodeUnit) {
    const NameCase &row = GetParam();
    EXPECT_EQ(toWtf8(row.text), row.wtf8);
    EXPECT_EQ(fromWtf8(row.wtf8), row.text);
}

// A high surrogate followed by a low one is still joined into the four-byte form of its code
// point, as in "two high surrogates and a low one", where the second D800 and DC00 give F0 90 80
// 80; only the lone first D800 keeps its own three bytes, ED A0 80.
INSTANTIATE_TEST_SUITE_P(
    Text, Wtf8,
    ::testing::Values(NameCase{"letters of every length", u"aя€😀",
                               "a\xD1\x8F\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      NameCase{"a high surrogate alone", Text{kHigh}, "\xED\xA0\x80"},
                      NameCase{"a low surrogate alone", Text{0xDFFF}, "\xED\xBF\xBF"},
                      NameCase{"a low surrogate before a high one", Text{kLow, kHigh},
                               "\xED\xB0\x80\xED\xA0\x80"},
                      NameCase{"two high surrogates and a low one", Text{kHigh, kHigh, kLow},
                               "\xED\xA0\x80\xF0\x90\x80\x80"},
                      NameCase{"a pair, then a low surrogate", Text{kHigh, kLow, kLow},
                               "\xF0\x90\x80\x80\xED\xB0\x80"}),
    rowName<NameCase>);

// A byte string that fromWtf8 must read with replacements; here nothing is expected to round-trip.
struct MalformedNameCase {
    std::string name;
    std::string wtf8;
    Text text;
};

// Parameterized over MalformedNameCase rows.
class Wtf8Reading : public ::testing::TestWithParam<MalformedNameCase> {};

// What is malformed in UTF-8 is malformed here too, but a surrogate's form.
TEST_P(Wtf8Reading, ReplacesWhatIsNoLetterNorSurrogate) {
    // A surrogate counts only in its three-byte form and only when complete: the two bytes ED A0
    // give one U+FFFD, and a surrogate in a four-byte form is replaced rather than kept.
    EXPECT_EQ(fromWtf8(GetParam().wtf8), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Wtf8Reading,
    ::testing::Values(
        MalformedNameCase{"a Windows-1251 byte", "\xEA\xEE\xF2", u"\uFFFD\uFFFD\uFFFD"},
        MalformedNameCase{"an overlong form", "\xC0\xAF", u"\uFFFD"},
        MalformedNameCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        MalformedNameCase{"a surrogate's form cut off", "\xED\xA0", u"\uFFFD"},
        MalformedNameCase{"a surrogate in a four-byte form", "\xF0\x8D\xA0\x80", u"\uFFFD"}),
    rowName<MalformedNameCase>);

} // namespace
} // namespace kvizor
