// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/profilefile.h"

#include "support/rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvizor {
namespace {

namespace fs = std::filesystem;

using kvizor::testing::PrintTo;
using kvizor::testing::rowName;

// The bytes of a string literal, NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// ---- Reading ------------------------------------------------------------------------------

struct ReadCase {
    std::string name;
    std::string text;
    std::string section;
    std::string key;
    std::string expected; // "<default>" when the key must not be found
};

class ReadRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRules, FindsTheValueOfAKey) {
    const ReadCase &row = GetParam();
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", row.text);
    EXPECT_EQ(file.readString(row.section, row.key, "<default>"), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ReadRules,
    ::testing::Values(
        ReadCase{"plain key", "[FORM1]\nSpinEdit1value=5\n", "FORM1", "SpinEdit1value", "5"},
        ReadCase{"names fold ASCII case", "[form1]\nspinedit1VALUE=5\n", "FORM1", "SpinEdit1value",
                 "5"},
        ReadCase{"non-ASCII letters match exactly", "[FORM1]\nКлюч=1\n", "FORM1", "КЛЮЧ",
                 "<default>"},
        ReadCase{"whitespace around key and value", "[FORM1]\n \t key \t=  a b \t\n", "FORM1",
                 "key", "a b"},
        ReadCase{"whitespace around the header name", "  [  FORM1 ]  \nk=1\n", "FORM1", "k", "1"},
        ReadCase{"text after the header bracket", "[FORM1] ; window\nk=1\n", "FORM1", "k", "1"},
        ReadCase{"empty value is found", "[FORM1]\nk=\n", "FORM1", "k", ""},
        ReadCase{"value holds '='", "[FORM1]\nk=a=b\n", "FORM1", "k", "a=b"},
        ReadCase{"value keeps ';'", "[FORM1]\nk=a ; b\n", "FORM1", "k", "a ; b"},
        ReadCase{"UTF-8 value", "[FORM1]\nk=/home/ученик/словари\n", "FORM1", "k",
                 "/home/ученик/словари"},
        ReadCase{"CR LF line ends", "[FORM1]\r\nk=1\r\nm=2\r\n", "FORM1", "k", "1"},
        ReadCase{"last line without a line end", "[FORM1]\nk=1", "FORM1", "k", "1"},
        ReadCase{"lone CR at the end of the file", "[FORM1]\nk=1\r", "FORM1", "k", "1"},
        ReadCase{"missing key", "[FORM1]\nk=1\n", "FORM1", "m", "<default>"},
        ReadCase{"missing section", "[FORM1]\nk=1\n", "FORM2", "k", "<default>"},
        ReadCase{"key of another section", "[FORM2]\nk=2\n[FORM1]\nm=1\n", "FORM1", "k",
                 "<default>"},
        ReadCase{"section ends at the next header", "[FORM1]\n[FORM2]\nk=2\n", "FORM1", "k",
                 "<default>"},
        ReadCase{"key before any header", "k=0\n[FORM1]\n", "FORM1", "k", "<default>"},
        ReadCase{"semicolon comment", "[FORM1]\n;k=1\n", "FORM1", "k", "<default>"},
        ReadCase{"hash comment", "[FORM1]\n  # k=1\n", "FORM1", "k", "<default>"},
        ReadCase{"first of two keys", "[FORM1]\nk=1\nK=2\n", "FORM1", "k", "1"},
        ReadCase{"only the first of two sections", "[FORM1]\na=1\n[form1]\nk=2\n", "FORM1", "k",
                 "<default>"},
        ReadCase{"header without its bracket is no header", "[FORM1]\n[FORM2\nk=1\n", "FORM1", "k",
                 "1"},
        ReadCase{"other lines are ignored", "[FORM1]\ngarbage\n=x\nk=1\n", "FORM1", "k", "1"},
        ReadCase{"byte-order mark", "\xEF\xBB\xBF[FORM1]\nk=1\n", "FORM1", "k", "1"},
        ReadCase{"NUL and invalid UTF-8 around",
                 bytes("\xFF\xFE\0\n[FORM1]\n\x80\x80=\0\nk=\xC3\n"), "FORM1", "k", "\xC3"},
        ReadCase{"empty file", "", "FORM1", "k", "<default>"},
        ReadCase{"invalid key name", "[FORM1]\n;k=1\n", "FORM1", ";k", "<default>"},
        ReadCase{"invalid section name", "[ ]\nk=1\n", " ", "k", "<default>"}),
    rowName<ReadCase>);

struct CutCase {
    std::string name;
    std::string value;
    std::size_t expectedSize;
};

class ValueCut : public ::testing::TestWithParam<CutCase> {};

// Characters count as UTF-16 code units, as the program's text does: a letter
// of four UTF-8 bytes is two.
TEST_P(ValueCut, KeepsAtMost2047CharactersAndWholeLetters) {
    const CutCase &row = GetParam();
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=" + row.value + "\n");
    const std::string read = file.readString("F", "k", "");
    EXPECT_EQ(read.size(), row.expectedSize);
    EXPECT_EQ(read, row.value.substr(0, row.expectedSize));
}

const std::string kPad2045(2045, 'a');

std::string repeated(std::string_view letter, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += letter;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ValueCut,
    ::testing::Values(
        CutCase{"exactly the limit", std::string(2047, 'a'), 2047},
        CutCase{"ASCII beyond the limit", std::string(3000, 'a'), 2047},
        CutCase{"Cyrillic beyond the limit", repeated("я", 3000), 2 * 2047},
        CutCase{"two-byte letters end at the limit", kPad2045 + "яя", 2049},
        CutCase{"two-byte letter past the limit", kPad2045 + "aяя", 2048},
        CutCase{"three-byte letters end at the limit", kPad2045 + "€€€", 2051},
        CutCase{"four-byte letter across the limit", kPad2045 + "a😀", 2046},
        CutCase{"four-byte letter ends at the limit", std::string(2044, 'a') + "😀x", 2049},
        CutCase{"four-byte letter past the limit", kPad2045 + "aa😀", 2047},
        CutCase{"stray continuation bytes", std::string(3000, '\x80'), 2047},
        CutCase{"cut-off sequence counts byte by byte", kPad2045 + "\xD1\xD1\xD1", 2047}),
    rowName<CutCase>);

// ---- Writing ------------------------------------------------------------------------------

struct WriteCase {
    std::string name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class WriteRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteRules, ChangesOnlyTheValueWritten) {
    const WriteCase &row = GetParam();
    ProfileFile file = ProfileFile::fromText("kvizor.ini", row.before);
    ASSERT_TRUE(file.writeString(row.section, row.key, row.value));
    EXPECT_EQ(file.content(), row.after);
    EXPECT_EQ(file.readString(row.section, row.key, "<default>"), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, WriteRules,
    ::testing::Values(
        WriteCase{"replaces the value and keeps the rest",
                  "; settings\n[FORM1]\n\nk=1\nm = 2\n[FORM2]\nk=3\n", "FORM1", "k", "9",
                  "; settings\n[FORM1]\n\nk=9\nm = 2\n[FORM2]\nk=3\n"},
        WriteCase{"key spelt as the caller gives it", "[form1]\r\n  spinedit1VALUE = 3\r\n",
                  "FORM1", "SpinEdit1value", "5", "[form1]\r\nSpinEdit1value=5\r\n"},
        WriteCase{"keeps each line's own end", "[F]\r\nk=1\nm=2\r\n", "F", "k", "7",
                  "[F]\r\nk=7\nm=2\r\n"},
        WriteCase{"replaces on a last line without a line end", "[F]\nk=1", "F", "k", "22",
                  "[F]\nk=22"},
        WriteCase{"replaces only the first of two keys", "[F]\nk=1\nk=2\n", "F", "K", "3",
                  "[F]\nK=3\nk=2\n"},
        WriteCase{"replaces only in the first of two sections", "[F]\nk=1\n[f]\nk=2\n", "F", "k",
                  "3", "[F]\nk=3\n[f]\nk=2\n"},
        WriteCase{"empty value", "[F]\nk=1\n", "F", "k", "", "[F]\nk=\n"},
        WriteCase{"new key after the section's last key", "[F]\nk=1\n\n; next\n[G]\nk=2\n", "F",
                  "m", "5", "[F]\nk=1\nm=5\n\n; next\n[G]\nk=2\n"},
        WriteCase{"new key before comments that hold an equals sign", "[F]\nk=1\n# c=x\n; d=y\n",
                  "F", "m", "5", "[F]\nk=1\nm=5\n# c=x\n; d=y\n"},
        WriteCase{"new key after a header with no keys", "[F]\n\n[G]\n", "F", "m", "5",
                  "[F]\nm=5\n\n[G]\n"},
        WriteCase{"new key after a last header without a line end", "k=0\r\n[F]", "F", "m", "5",
                  "k=0\r\n[F]\r\nm=5"},
        WriteCase{"new key after a last key without a line end", "[F]\nk=1", "F", "m", "5",
                  "[F]\nk=1\nm=5"},
        WriteCase{"new key uses the first line's end", "[F]\r\nk=1\n", "F", "m", "5",
                  "[F]\r\nk=1\nm=5\r\n"},
        WriteCase{"new section in an empty file", "", "FORM1", "k", "1", "[FORM1]\nk=1\n"},
        WriteCase{"new section after a blank line", "[G]\nk=1\n", "FORM1", "k", "1",
                  "[G]\nk=1\n\n[FORM1]\nk=1\n"},
        WriteCase{"new section when the file ends blank", "[G]\r\nk=1\r\n\r\n", "FORM1", "k", "1",
                  "[G]\r\nk=1\r\n\r\n[FORM1]\r\nk=1\r\n"},
        WriteCase{"new section after a last line without a line end", "[G]\nk=1", "FORM1", "k", "1",
                  "[G]\nk=1\n\n[FORM1]\nk=1"},
        WriteCase{"section hidden in a comment is new", "; [FORM1]\n", "FORM1", "k", "1",
                  "; [FORM1]\n\n[FORM1]\nk=1\n"}),
    rowName<WriteCase>);

TEST(ProfileWrite, SurroundingSpacesOfAValueAreWrittenButNotRead) {
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=1\n");
    ASSERT_TRUE(file.writeString("F", "k", "  x y  "));
    EXPECT_EQ(file.content(), "[F]\nk=  x y  \n");
    EXPECT_EQ(file.readString("F", "k", ""), "x y");
}

struct RejectCase {
    std::string name;
    std::string section;
    std::string key;
    std::string value;
};

class RejectedWrites : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedWrites, FailAndLeaveTheFileAsItWas) {
    const RejectCase &row = GetParam();
    const std::string before = "[FORM1]\nk=1\n[G]\nx=0\n";
    ProfileFile file = ProfileFile::fromText("kvizor.ini", before);
    EXPECT_FALSE(file.writeString(row.section, row.key, row.value));
    EXPECT_EQ(file.content(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, RejectedWrites,
    ::testing::Values(RejectCase{"LF in the value", "FORM1", "k", "a\n[Evil]\nx=1"},
                      RejectCase{"CR in the value", "FORM1", "k", "a\rb"},
                      RejectCase{"CR LF in a new key's value", "FORM1", "new", "a\r\nb"},
                      RejectCase{"LF in the key", "FORM1", "k\nx", "1"},
                      RejectCase{"'=' in the key", "FORM1", "a=b", "1"},
                      RejectCase{"key starting a comment", "FORM1", ";k", "1"},
                      RejectCase{"key starting a hash comment", "FORM1", "#k", "1"},
                      RejectCase{"key starting a header", "FORM1", "[G]", "1"},
                      RejectCase{"empty key", "FORM1", "", "1"},
                      RejectCase{"key with surrounding space", "FORM1", " k", "1"},
                      RejectCase{"LF in the section", "FORM1\n[G", "k", "1"},
                      RejectCase{"']' in the section", "A]B", "k", "1"},
                      RejectCase{"empty section", "", "k", "1"},
                      RejectCase{"section with surrounding space", "FORM1 ", "k", "1"}),
    rowName<RejectCase>);

TEST(ProfileWrite, ALineBreakInAValueAddsNoSectionAndNoKey) {
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "[FORM1]\nk=1\n");
    EXPECT_FALSE(file.writeString("FORM1", "k", "a\n[Evil]\nx=1"));
    EXPECT_FALSE(file.writeString("FORM1", "new", "a\n[Evil]\nx=1"));
    EXPECT_EQ(file.readString("Evil", "x", "<none>"), "<none>");
    EXPECT_EQ(file.readString("FORM1", "k", "<none>"), "1");
    EXPECT_EQ(file.readString("FORM1", "new", "<none>"), "<none>");
}

TEST(ProfileWrite, ManyKeysInARowReadBack) {
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "; kept\n");
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(file.writeString("FORM1", "Key" + std::to_string(i), std::to_string(i * i)));
    }
    ASSERT_TRUE(file.writeString("FORM1", "key3", "again"));
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(file.readString("form1", "KEY" + std::to_string(i), ""),
                  i == 3 ? "again" : std::to_string(i * i));
    }
    EXPECT_TRUE(
        file.content().starts_with("; kept\n\n[FORM1]\nKey0=0\nKey1=1\nKey2=4\nkey3=again\n"));
}

// ---- Paths --------------------------------------------------------------------------------

// A file name in any bytes is stored so that it reads back byte for byte: a
// plain one as it stands, any other as a file: URL.
struct StoredPathCase {
    std::string name;
    std::string path;
    std::string stored;
};

class PathValues : public ::testing::TestWithParam<StoredPathCase> {};

TEST_P(PathValues, ReadBackByteForByte) {
    const StoredPathCase &row = GetParam();
    EXPECT_EQ(pathValue(row.path), row.stored);
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "[FORM1]\nk=/old\nnext=1\n");
    ASSERT_TRUE(file.writePath("FORM1", "k", row.path));
    EXPECT_EQ(file.content(), "[FORM1]\nk=" + row.stored + "\nnext=1\n");
    EXPECT_EQ(file.readPath("FORM1", "k"), row.path);
    EXPECT_EQ(file.readString("FORM1", "next", ""), "1");
}

std::string longPath(std::string_view letter, std::size_t letters) {
    return "/" + repeated(letter, letters);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, PathValues,
    ::testing::Values(
        StoredPathCase{"a plain path", "/home/ученик/уроки", "/home/ученик/уроки"},
        StoredPathCase{"the root", "/", "/"},
        StoredPathCase{"blanks inside", "/home/u/my  lessons/ x", "/home/u/my  lessons/ x"},
        StoredPathCase{"signs of URLs stay in a plain path", "/a/100%/file:/b#c?d",
                       "/a/100%/file:/b#c?d"},
        StoredPathCase{"a tab inside", "/a\tb", "/a\tb"},
        StoredPathCase{"a trailing blank", "/home/u/lessons ", "file:///home/u/lessons%20"},
        StoredPathCase{"a trailing tab", "/home/u/lessons\t", "file:///home/u/lessons%09"},
        StoredPathCase{"a trailing form feed", "/x\f", "file:///x%0C"},
        StoredPathCase{"Windows-1251 bytes", "/home/u/\xEA\xEE\xF2", "file:///home/u/%EA%EE%F2"},
        StoredPathCase{"UTF-8 letters beside such bytes stay", "/home/ученик/\xF3\xF0",
                       "file:///home/ученик/%F3%F0"},
        StoredPathCase{"a line break", "/a\nb", "file:///a%0Ab"},
        StoredPathCase{"a carriage return", "/a\rb", "file:///a%0Db"},
        StoredPathCase{"URL signs are escaped in a URL", "/a b#c?d%e\\f[g] ",
                       "file:///a%20b%23c%3Fd%25e%5Cf%5Bg%5D%20"},
        StoredPathCase{"signs a URL's path holds stay", "/-._~!$&'()*+,;=:@ ",
                       "file:///-._~!$&'()*+,;=:@%20"},
        StoredPathCase{"control characters are escaped in a URL", std::string("/\x01\x7F\x1F\n", 5),
                       "file:///%01%7F%1F%0A"},
        StoredPathCase{"an overlong form is not UTF-8", "/\xC0\xAF", "file:///%C0%AF"},
        StoredPathCase{"a surrogate in UTF-8 form is not UTF-8", "/\xED\xA0\x80",
                       "file:///%ED%A0%80"},
        StoredPathCase{"beyond U+10FFFF is not UTF-8", "/\xF4\x90\x80\x80", "file:///%F4%90%80%80"},
        StoredPathCase{"a cut-off letter is not UTF-8", "/\xD1", "file:///%D1"},
        StoredPathCase{"the largest letter is UTF-8", "/\xF4\x8F\xBF\xBF", "/\xF4\x8F\xBF\xBF"},
        StoredPathCase{"2047 characters stay plain", longPath("a", 2046), longPath("a", 2046)},
        StoredPathCase{"2048 characters", longPath("a", 2047), "file://" + longPath("a", 2047)},
        StoredPathCase{"2047 Cyrillic characters stay plain", longPath("я", 2046),
                       longPath("я", 2046)},
        StoredPathCase{"2048 Cyrillic characters", longPath("я", 2047),
                       "file://" + longPath("я", 2047)},
        StoredPathCase{"four-byte letters count twice", longPath("😀", 1023), longPath("😀", 1023)},
        StoredPathCase{"four-byte letters beyond 2047", longPath("😀", 1024),
                       "file://" + longPath("😀", 1024)},
        StoredPathCase{"a long path of such bytes", longPath("\xEA", 3000),
                       "file:///" + repeated("%EA", 3000)}),
    rowName<StoredPathCase>);

struct ReadStoredPathCase {
    std::string name;
    std::string value;
    std::optional<std::string> path;
};

class ReadPaths : public ::testing::TestWithParam<ReadStoredPathCase> {};

TEST_P(ReadPaths, TakeAFileUrlOrTheText) {
    const ReadStoredPathCase &row = GetParam();
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=" + row.value + "\n");
    EXPECT_EQ(file.readPath("f", "K"), row.path);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ReadPaths,
    ::testing::Values(
        ReadStoredPathCase{"a plain path", "/home/u", "/home/u"},
        ReadStoredPathCase{"a plain value is trimmed as text", " \t/home/u  ", "/home/u"},
        ReadStoredPathCase{"a plain value is cut as text", longPath("a", 3000),
                           longPath("a", 2046)},
        ReadStoredPathCase{"a relative path written by hand", "lessons", "lessons"},
        ReadStoredPathCase{"an empty value", "", ""},
        ReadStoredPathCase{"a URL", "file:///a%20b/%EA", "/a b/\xEA"},
        ReadStoredPathCase{"a URL around blanks", "  file:///a%20  ", "/a "},
        ReadStoredPathCase{"lower-case escapes", "file:///%ea%5c", "/\xEA\\"},
        ReadStoredPathCase{"every other byte of a URL stands for itself", "file:///a b#c?d/я\xEA",
                           "/a b#c?d/я\xEA"},
        ReadStoredPathCase{"a URL naming localhost", "file://localhost/a", "/a"},
        ReadStoredPathCase{"localhost in capitals", "file://LocalHost/a", "/a"},
        ReadStoredPathCase{"a long URL is read whole", "file://" + longPath("%41", 3000),
                           longPath("A", 3000)},
        ReadStoredPathCase{"a URL of another host is text", "file://host/a", "file://host/a"},
        ReadStoredPathCase{"a URL without a path is text", "file://", "file://"},
        ReadStoredPathCase{"one slash is no URL", "file:/a%20", "file:/a%20"},
        ReadStoredPathCase{"the scheme in capitals is text", "FILE:///a", "FILE:///a"},
        ReadStoredPathCase{"an escape cut off is text", "file:///a%2", "file:///a%2"},
        ReadStoredPathCase{"a percent sign at the end is text", "file:///a%", "file:///a%"},
        ReadStoredPathCase{"an escape that is no number is text", "file:///a%G0", "file:///a%G0"},
        ReadStoredPathCase{"an escaped NUL is text", "file:///a%00b", "file:///a%00b"},
        ReadStoredPathCase{"an escaped separator is a separator", "file:///a%2Fb", "/a/b"}),
    rowName<ReadStoredPathCase>);

TEST(ProfilePath, MissingKeyGivesNothing) {
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=/a\n");
    EXPECT_EQ(file.readPath("F", "m"), std::nullopt);
    EXPECT_EQ(file.readPath("G", "k"), std::nullopt);
}

TEST(ProfilePath, NamesThatAreNoAbsolutePathAreNotWritten) {
    const std::string before = "[F]\nk=/a\n";
    ProfileFile file = ProfileFile::fromText("kvizor.ini", before);
    EXPECT_FALSE(file.writePath("F", "k", ""));
    EXPECT_FALSE(file.writePath("F", "k", "relative/path"));
    EXPECT_FALSE(file.writePath("F", "k", std::string("/a\0b", 4)));
    EXPECT_FALSE(file.writePath("F", "bad=key", "/b"));
    EXPECT_EQ(file.content(), before);
}

// ---- Integers -----------------------------------------------------------------------------

struct IntegerCase {
    std::string name;
    std::string text;
    std::optional<std::int32_t> expected;
};

class IntegerDecoding : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerDecoding, ReadsDecimalAndHexadecimal) {
    EXPECT_EQ(parseProfileInteger(GetParam().text), GetParam().expected);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Profile, IntegerDecoding,
    ::testing::Values(
        IntegerCase{"zero", "0", 0}, IntegerCase{"decimal", "42", 42},
        IntegerCase{"minus", "-42", -42}, IntegerCase{"plus", "+7", 7},
        IntegerCase{"leading zeros", "0000000000000000000042", 42},
        IntegerCase{"largest", "2147483647", kMax}, IntegerCase{"smallest", "-2147483648", kMin},
        IntegerCase{"above the largest", "2147483648", std::nullopt},
        IntegerCase{"below the smallest", "-2147483649", std::nullopt},
        IntegerCase{"far too long", "99999999999999999999999", std::nullopt},
        IntegerCase{"surrounding whitespace", " \t12 ", 12}, IntegerCase{"hex 0x", "0x1F", 31},
        IntegerCase{"hex 0X", "0Xff", 255}, IntegerCase{"hex dollar", "$10", 16},
        IntegerCase{"hex all ones", "0xFFFFFFFF", -1},
        IntegerCase{"hex sign bit", "$80000000", kMin},
        IntegerCase{"hex leading zeros", "0x0000000000FF", 255},
        IntegerCase{"hex beyond 32 bits", "0x100000000", std::nullopt},
        IntegerCase{"hex without digits", "0x", std::nullopt},
        IntegerCase{"dollar without digits", "$", std::nullopt},
        IntegerCase{"hex bad digit", "0x1G", std::nullopt},
        IntegerCase{"signed hex", "-0x10", std::nullopt}, IntegerCase{"empty", "", std::nullopt},
        IntegerCase{"blank", "  ", std::nullopt}, IntegerCase{"sign alone", "-", std::nullopt},
        IntegerCase{"space after the sign", "- 5", std::nullopt},
        IntegerCase{"letters", "abc", std::nullopt},
        IntegerCase{"trailing letters", "12abc", std::nullopt},
        IntegerCase{"inner space", "1 2", std::nullopt},
        IntegerCase{"fraction", "1.5", std::nullopt}),
    rowName<IntegerCase>);

TEST(ProfileInteger, WritesDecimalThatReadsBack) {
    EXPECT_EQ(profileInteger(0), "0");
    EXPECT_EQ(profileInteger(-17), "-17");
    EXPECT_EQ(profileInteger(kMin), "-2147483648");
    for (const std::int32_t value : {kMin, -1, 0, 1, 100, kMax}) {
        EXPECT_EQ(parseProfileInteger(profileInteger(value)), value);
    }
}

// ---- Settings path ------------------------------------------------------------------------

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    ~Environment() {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void set(const std::string &name, const std::optional<std::string> &value) {
        if (m_saved.find(name) == m_saved.end()) {
            const char *old = std::getenv(name.c_str());
            m_saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

struct PathCase {
    std::string name;
    std::optional<std::string> configHome;
    std::string home;
    std::string expected;
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FollowsTheEnvironment) {
    const PathCase &row = GetParam();
    Environment environment;
    environment.set("XDG_CONFIG_HOME", row.configHome);
    environment.set("HOME", row.home);
    EXPECT_EQ(settingsFilePath(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, SettingsPath,
    ::testing::Values(
        PathCase{"config home", "/srv/cfg", "/home/u", "/srv/cfg/kvizor.ini"},
        PathCase{"config home with a slash", "/srv/cfg/", "/home/u", "/srv/cfg/kvizor.ini"},
        PathCase{"config home unset", std::nullopt, "/home/u", "/home/u/.config/kvizor.ini"},
        PathCase{"config home empty", "", "/home/u", "/home/u/.config/kvizor.ini"},
        PathCase{"config home relative", "cfg", "/home/u", "/home/u/.config/kvizor.ini"}),
    rowName<PathCase>);

// The same rule for every environment, including those that this process cannot take on
// (a user without an entry in the user database): the path is always absolute.
struct PlacesCase {
    std::string name;
    std::string configHome;
    std::string home;
    std::string userHome;
    std::string currentDirectory;
    std::string expected;
};

class SettingsPathFor : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(SettingsPathFor, IsAbsolute) {
    const PlacesCase &row = GetParam();
    EXPECT_EQ(settingsFilePathFor(row.configHome, row.home, row.userHome, row.currentDirectory),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, SettingsPathFor,
    ::testing::Values(PlacesCase{"config home first", "/srv/cfg", "/home/u", "/home/db", "/work",
                                 "/srv/cfg/kvizor.ini"},
                      PlacesCase{"home before the user database", "", "/home/u", "/home/db",
                                 "/work", "/home/u/.config/kvizor.ini"},
                      PlacesCase{"the user database without home", "", "", "/home/db", "/work",
                                 "/home/db/.config/kvizor.ini"},
                      PlacesCase{"no home at all: the start directory", "", "", "", "/work",
                                 "/work/.config/kvizor.ini"},
                      PlacesCase{"a relative home from the start directory", "", "u", "", "/work",
                                 "/work/u/.config/kvizor.ini"},
                      PlacesCase{"no start directory either: the root", "", "", "", "",
                                 "/.config/kvizor.ini"}),
    rowName<PlacesCase>);

// ---- Disk ---------------------------------------------------------------------------------

// Each test works in a fresh directory of its own, removed afterwards.
class ProfileDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "errno " << errno;
        m_dir = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string at(const std::string &name) const { return (m_dir / name).string(); }

    static void writeFile(const std::string &path, const std::string &bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    static std::string readFile(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in `directory`, to spot temporary files left behind.
    static std::set<std::string> names(const fs::path &directory) {
        std::set<std::string> found;
        for (const auto &entry : fs::directory_iterator(directory)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    fs::path m_dir;
};

TEST_F(ProfileDisk, MissingFileReadsEmptyAndIsCreatedWithItsDirectories) {
    const std::string path = at("a/b/kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("FORM1", "k", "d"), "d");
    ASSERT_TRUE(file.writeString("FORM1", "k", "1"));
    const FlushResult result = file.flush();
    ASSERT_TRUE(result.ok) << "errno " << result.error;
    EXPECT_EQ(readFile(path), "[FORM1]\nk=1\n");
    EXPECT_EQ(names(m_dir / "a" / "b"), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, RewriteKeepsEveryOtherByte) {
    const std::string path = at("kvizor.ini");
    const std::string before =
        bytes("\xEF\xBB\xBF; \xFF\xFE junk\0\r\n[FORM1]\r\nk=1\r\n\n[X]\ny=\x80");
    writeFile(path, before);
    ProfileFile file = ProfileFile::load(path);
    ASSERT_EQ(file.content(), before);
    EXPECT_EQ(file.readString("X", "y", ""), "\x80");
    ASSERT_TRUE(file.writeString("FORM1", "K", "2"));
    ASSERT_TRUE(file.flush().ok);
    std::string expected = before;
    expected.replace(expected.find("k=1"), 3, "K=2");
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, FileAtTheSizeLimitIsRead) {
    const std::string path = at("kvizor.ini");
    std::string text = "[F]\nk=1\n";
    text.resize(ProfileFile::kMaxFileSize, ';');
    writeFile(path, text);
    const ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("F", "k", ""), "1");
}

TEST_F(ProfileDisk, FileTooLargeReadsEmptyAndIsNotReplaced) {
    const std::string path = at("kvizor.ini");
    std::string text = "[F]\nk=1\n";
    text.resize(ProfileFile::kMaxFileSize + 1, ';');
    writeFile(path, text);
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), EFBIG);
    EXPECT_EQ(file.readString("F", "k", "d"), "d");
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(readFile(path), text);
}

TEST_F(ProfileDisk, DirectoryAtThePathReadsEmptyAndFlushFails) {
    const std::string path = at("kvizor.ini");
    fs::create_directory(path);
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), EISDIR);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    EXPECT_FALSE(file.flush().ok);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, FifoAtThePathDoesNotBlockAndFlushFails) {
    const std::string path = at("kvizor.ini");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << "errno " << errno;
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), EINVAL);
    EXPECT_FALSE(file.flush().ok);
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(ProfileDisk, RenameFailureRemovesTheTemporaryFile) {
    // The file was missing when read; a directory took its place before the write.
    const std::string path = at("kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_EQ(file.loadError(), 0);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    fs::create_directory(path);
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, PathUnderARegularFileReadsEmptyAndFlushFails) {
    writeFile(at("plain"), "x");
    ProfileFile file = ProfileFile::load(at("plain/kvizor.ini"));
    EXPECT_EQ(file.content(), "");
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(readFile(at("plain")), "x");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"plain"});
}

// A settings file kept elsewhere and linked to, as dotfile managers do: the
// new text goes to the link's final target, by a new file made beside that
// target and renamed over it, and every link stays as it was.
struct LinkCase {
    std::string name;
    // Each link of the chain from the program's path, relative to the test's
    // directory, and its target as written in it ("<dir>/" for the test's
    // directory).
    std::vector<std::pair<std::string, std::string>> links;
    std::string target; // the file written, relative to the test's directory
    bool targetExists;
};

class ProfileLinks : public ProfileDisk, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ProfileLinks, AreWrittenThroughAndStay) {
    const LinkCase &row = GetParam();
    const std::string target = at(row.target);
    fs::create_directories(fs::path(target).parent_path());
    if (row.targetExists) {
        writeFile(target, "; mine\n[F]\nk=1\n");
    }
    std::map<std::string, std::string> links;
    for (auto [link, pointsTo] : row.links) {
        if (pointsTo.starts_with("<dir>/")) {
            pointsTo.replace(0, 5, m_dir.string());
        }
        fs::create_directories(fs::path(at(link)).parent_path());
        fs::create_symlink(pointsTo, at(link));
        links[at(link)] = pointsTo;
    }
    struct stat before = {};
    const bool existed = ::stat(target.c_str(), &before) == 0;
    ASSERT_EQ(existed, row.targetExists);
    // What the folders of the links and of the target hold.
    const fs::path targetFolder = fs::path(target).parent_path();
    std::map<fs::path, std::set<std::string>> folders;
    for (const auto &[link, pointsTo] : links) {
        folders[fs::path(link).parent_path()] = names(fs::path(link).parent_path());
    }
    folders[targetFolder] = names(targetFolder);
    folders[targetFolder].insert(fs::path(target).filename().string());

    ProfileFile file = ProfileFile::load(at(row.links.front().first));
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("F", "k", "none"), row.targetExists ? "1" : "none");
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();
    ASSERT_TRUE(result.ok) << "errno " << result.error;

    EXPECT_EQ(readFile(target), row.targetExists ? "; mine\n[F]\nk=2\n" : "[F]\nk=2\n");
    struct stat after = {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    if (row.targetExists) {
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed over";
    }
    for (const auto &[link, pointsTo] : links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link).string(), pointsTo) << link;
    }
    // No temporary file left beside a link or the target.
    for (const auto &[folder, listed] : folders) {
        EXPECT_EQ(names(folder), listed) << folder;
    }
    EXPECT_EQ(ProfileFile::load(at(row.links.front().first)).readString("F", "k", ""), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileLinks,
    ::testing::Values(LinkCase{"a link to a file beside it",
                               {{"config/kvizor.ini", "real.ini"}},
                               "config/real.ini",
                               true},
                      LinkCase{"an absolute link into another folder",
                               {{"config/kvizor.ini", "<dir>/dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               true},
                      LinkCase{"a relative link into another folder",
                               {{"config/kvizor.ini", "../dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               true},
                      LinkCase{"a chain of links, each relative to its own folder",
                               {{"config/kvizor.ini", "../stow/kvizor.ini"},
                                {"stow/kvizor.ini", "../dotfiles/app/kvizor.ini"}},
                               "dotfiles/app/kvizor.ini",
                               true},
                      LinkCase{
                          "a link through a linked folder",
                          {{"config/kvizor.ini", "../linked/kvizor.ini"}, {"linked", "dotfiles"}},
                          "dotfiles/kvizor.ini",
                          true},
                      LinkCase{"a dangling link: its target is made",
                               {{"config/kvizor.ini", "../dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               false},
                      LinkCase{"a dangling link into a missing folder",
                               {{"config/kvizor.ini", "<dir>/dotfiles/new/kvizor.ini"}},
                               "dotfiles/new/kvizor.ini",
                               false}),
    rowName<LinkCase>);

TEST_F(ProfileDisk, LinksInALoopAreNotReadNorReplaced) {
    const std::string link = at("kvizor.ini");
    fs::create_symlink("other.ini", link);
    fs::create_symlink("kvizor.ini", at("other.ini"));
    ProfileFile file = ProfileFile::load(link);
    EXPECT_EQ(file.loadError(), ELOOP);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, ELOOP);
    EXPECT_EQ(fs::read_symlink(link), "other.ini");
    EXPECT_EQ(fs::read_symlink(at("other.ini")), "kvizor.ini");
    EXPECT_EQ(names(m_dir), (std::set<std::string>{"kvizor.ini", "other.ini"}));
}

// An ordinary user, for the test: "nobody", of the group "nogroup" and also of
// the group "users".
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;
constexpr gid_t kOtherGroup = 100;

// While it lives, a process that runs as root acts as the ordinary user, with
// that user's groups alone, so that permission bits hold for it; root passes
// them all. A process of an ordinary user stays as it is.
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (::geteuid() != 0) {
            return;
        }
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(static_cast<std::size_t>(std::max(count, 0)));
        if (count < 0 || ::getgroups(count, m_groups.data()) != count ||
            ::setgroups(kGroups.size(), kGroups.data()) != 0 || ::setegid(kGroup) != 0 ||
            ::seteuid(kUser) != 0) {
            ADD_FAILURE() << "cannot act as an ordinary user: errno " << errno;
            std::abort();
        }
        m_switched = true;
    }
    ~OrdinaryUser() {
        if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0 ||
                           ::setgroups(m_groups.size(), m_groups.data()) != 0)) {
            std::abort();
        }
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    static constexpr std::array<gid_t, 2> kGroups = {kGroup, kOtherGroup};

    std::vector<gid_t> m_groups;
    bool m_switched = false;
};

// The owner, the group and the permission bits of a file.
struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;

    static Ownership of(const std::string &path) {
        struct stat info = {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path << ": errno " << errno;
        return {info.st_uid, info.st_gid, info.st_mode & 07777};
    }
    bool operator==(const Ownership &) const = default;
};

void PrintTo(const Ownership &ownership, std::ostream *out) {
    *out << "owner " << ownership.owner << " group " << ownership.group << " mode 0" << std::oct
         << ownership.mode << std::dec;
}

// The file that a flush replaces passes on its mode, and its owner and group
// as far as the process may give them; a new file is its owner's alone.
struct ModeCase {
    std::string name;
    bool asOrdinaryUser; // else as the process is (root, where the tests run)
    std::optional<Ownership> before;
    std::optional<Ownership> after; // what is there afterwards, when the flush works
};

class ProfileModes : public ProfileDisk, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ProfileModes, ArePassedToTheNewFile) {
    const ModeCase &row = GetParam();
    const std::string path = at("kvizor.ini");
    const std::string text = "[F]\nk=1\n";
    if (row.before) {
        writeFile(path, text);
        if (::chown(path.c_str(), row.before->owner, row.before->group) != 0) {
            GTEST_SKIP() << "this process cannot give files away (errno " << errno << ")";
        }
        ASSERT_EQ(::chmod(path.c_str(), row.before->mode), 0) << "errno " << errno;
    }
    // The user's own folder.
    if (row.asOrdinaryUser && ::chown(m_dir.c_str(), kUser, kGroup) != 0) {
        GTEST_SKIP() << "this process cannot give files away (errno " << errno << ")";
    }
    struct stat old = {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    const mode_t mask = ::umask(0);
    FlushResult result;
    {
        std::optional<OrdinaryUser> user;
        if (row.asOrdinaryUser) {
            user.emplace();
        }
        ProfileFile file = ProfileFile::load(path);
        EXPECT_EQ(file.loadError(), 0);
        ASSERT_TRUE(file.writeString("F", "k", "2"));
        result = file.flush();
    }
    ::umask(mask);

    if (!row.after) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, EACCES);
        EXPECT_EQ(readFile(path), text);
        EXPECT_EQ(Ownership::of(path), *row.before);
        struct stat now = {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
        EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
        return;
    }
    ASSERT_TRUE(result.ok) << "errno " << result.error;
    EXPECT_EQ(readFile(path), "[F]\nk=2\n");
    EXPECT_EQ(Ownership::of(path), *row.after);
    if (existed) {
        struct stat now = {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, old.st_ino) << "written in place, not renamed over";
    }
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileModes,
    ::testing::Values(
        ModeCase{"a new file is the owner's alone", false, std::nullopt, Ownership{0, 0, 0600}},
        ModeCase{"0644 stays", false, Ownership{0, 0, 0644}, Ownership{0, 0, 0644}},
        ModeCase{"0640 of another group stays", false, Ownership{0, kGroup, 0640},
                 Ownership{0, kGroup, 0640}},
        ModeCase{"0604 stays", false, Ownership{0, 0, 0604}, Ownership{0, 0, 0604}},
        ModeCase{"a file of another user stays theirs", false, Ownership{kUser, kGroup, 0664},
                 Ownership{kUser, kGroup, 0664}},
        ModeCase{"a read-only file stays byte for byte, whoever runs the program", false,
                 Ownership{0, 0, 0444}, std::nullopt},
        ModeCase{"the user's new file", true, std::nullopt, Ownership{kUser, kGroup, 0600}},
        ModeCase{"the user's 0644 file", true, Ownership{kUser, kGroup, 0644},
                 Ownership{kUser, kGroup, 0644}},
        ModeCase{"the user's read-only file stays byte for byte", true,
                 Ownership{kUser, kGroup, 0444}, std::nullopt},
        ModeCase{"the user's file without any write bit", true, Ownership{kUser, kGroup, 0404},
                 std::nullopt},
        ModeCase{"the user's file of another of the user's groups", true,
                 Ownership{kUser, kOtherGroup, 0640}, Ownership{kUser, kOtherGroup, 0640}},
        ModeCase{"a file of the user's group: the group stays, the owner cannot", true,
                 Ownership{0, kOtherGroup, 0664}, Ownership{kUser, kOtherGroup, 0664}},
        ModeCase{"a file open to all of a group not the user's: the group cannot stay", true,
                 Ownership{0, 0, 0666}, Ownership{kUser, kGroup, 0666}},
        ModeCase{"another user's file that the user may not write", true, Ownership{0, 0, 0644},
                 std::nullopt}),
    rowName<ModeCase>);

// The new text goes to a new file that takes the old one's name: a reader that
// holds the old file (here a second hard link) never sees a half-written one.
TEST_F(ProfileDisk, FlushPutsANewFileInPlaceOfTheOld) {
    const std::string path = at("kvizor.ini");
    const std::string other = at("other.ini");
    writeFile(path, "[F]\nk=1\n");
    fs::create_hard_link(path, other);
    struct stat before = {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    ASSERT_TRUE(file.flush().ok);
    struct stat after = {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(readFile(path), "[F]\nk=2\n");
    EXPECT_EQ(readFile(other), "[F]\nk=1\n");
}

TEST_F(ProfileDisk, FlushReplacesTheWholeFile) {
    const std::string path = at("kvizor.ini");
    writeFile(path, "[F]\nk=1\n");
    const ProfileFile file = ProfileFile::fromText(path, "short");
    ASSERT_TRUE(file.flush().ok);
    EXPECT_EQ(readFile(path), "short");
}

} // namespace
} // namespace kvizor
