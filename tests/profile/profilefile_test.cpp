// SPDX-License-Identifier: GPL-3.0-or-later

#include "diskfixture.h"
#include "watchedfilesystem.h"

#include "profile/profilefile.h"

#include "engine/systemerror.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor {
namespace {

namespace fs = std::filesystem;

using kvizor::testing::PrintTo;
using kvizor::testing::rowName;

// The bytes of a string literal, NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N]) {
    // N - 1 drops the terminating NUL that every literal array carries, and the pointer-and-length
    // constructor keeps any embedded NUL that a plain const char* constructor would stop at. For
    // example, bytes("a\0b") has N = 4 and gives a string of size 3.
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

// The fallback "<default>" is passed on every read so a key that is found with an empty value
// ("k=") reads as "" and stays distinct from a key that is not found.
TEST_P(ReadRules, FindsTheValueOfAKey) {
    const ReadCase &row = GetParam();
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", row.text);
    EXPECT_EQ(file.readString(row.section, row.key, "<default>"), row.expected);
}

// Names fold case only for ASCII letters. Blanks and tabs are trimmed around names and values but
// kept inside them. Text after a header's ']' is ignored. A line is a comment only when ';' or '#'
// is its first non-blank character. Only the first matching section and the first matching key
// count. Lines before any header belong to no section. A byte-order mark is skipped. NULs, stray
// bytes and lines that are neither header nor key are passed over.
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

// One row of the value-length rule: the text of a value and how many of its bytes a read must
// return.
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
    // The value goes into the line unchanged, so the reader alone decides where it is cut.
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=" + row.value + "\n");
    const std::string read = file.readString("F", "k", "");
    EXPECT_EQ(read.size(), row.expectedSize);
    // The result must be a byte prefix of the value. The cut therefore falls between letters and
    // never splits a UTF-8 sequence.
    EXPECT_EQ(read, row.value.substr(0, row.expectedSize));
}

// 2045 ASCII letters leave room for two more UTF-16 units under the 2047 limit, so the letters
// appended after it decide where the cut falls.
const std::string kPad2045(2045, 'a');

// Concatenates `letter` `times` times. With zero times the result is an empty string.
std::string repeated(std::string_view letter, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += letter;
    }
    return text;
}

// Worked numbers, with limit 2047. "яя" after the pad: 2045 + 2 = 2047 units and 2045 + 4 = 2049
// bytes, all kept. "aяя": the second я would be unit 2048, so 2046 + 2 = 2048 bytes remain. "€€€":
// two of them reach 2047, giving 2045 + 6 = 2051 bytes. "a😀": the emoji would need units 2047 and
// 2048, so it is dropped and 2046 bytes remain. 2044 + 😀 + x reaches exactly 2047 units in 2049
// bytes. Bytes that form no letter count one unit each, so three 0xD1 bytes keep two.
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

// Each row must succeed, produce exactly `after`, and then read back the value it wrote. This ties
// the writer's line finding to the reader's.
TEST_P(WriteRules, ChangesOnlyTheValueWritten) {
    const WriteCase &row = GetParam();
    ProfileFile file = ProfileFile::fromText("kvizor.ini", row.before);
    ASSERT_TRUE(file.writeString(row.section, row.key, row.value));
    EXPECT_EQ(file.content(), row.after);
    EXPECT_EQ(file.readString(row.section, row.key, "<default>"), row.value);
}

// A key that is found has its whole line rewritten as key=value in the caller's spelling, with no
// blanks around '=', keeping that line's own end. A new key goes directly after the section's last
// key line, ahead of blank lines and comments, even comments that contain '='. It takes the line
// end of the file's first line. A new section follows one blank line unless the file already ends
// blank. A last line without a line end gets one inserted, and the new last line is again left
// without one.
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

// The writer stores the value verbatim, but the reader trims it. Leading or trailing blanks
// therefore do not survive a round trip through readString. The path rows below store such names
// as file: URLs for this reason.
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
    // Two sections with one key each, so a rejected write that slipped into either section, or
    // added a new one, would change this text.
    const std::string before = "[FORM1]\nk=1\n[G]\nx=0\n";
    ProfileFile file = ProfileFile::fromText("kvizor.ini", before);
    // A rejected write must return false and leave the content byte for byte as it was.
    EXPECT_FALSE(file.writeString(row.section, row.key, row.value));
    EXPECT_EQ(file.content(), before);
}

// Rejected forms include a CR or LF anywhere. Also rejected are characters that would make a key
// line read as a comment, a header or a split at '=', as well as a ']' that would close a header
// early. Empty names are rejected, and so are names with surrounding blanks, since the reader
// would trim them and never find the key again.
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

// Written raw, this value would open section Evil with key x. The test tries both the path that
// replaces an existing key and the path that adds a new one, then checks that neither section nor
// key appeared and that k kept its value.
TEST(ProfileWrite, ALineBreakInAValueAddsNoSectionAndNoKey) {
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "[FORM1]\nk=1\n");
    EXPECT_FALSE(file.writeString("FORM1", "k", "a\n[Evil]\nx=1"));
    EXPECT_FALSE(file.writeString("FORM1", "new", "a\n[Evil]\nx=1"));
    EXPECT_EQ(file.readString("Evil", "x", "<none>"), "<none>");
    EXPECT_EQ(file.readString("FORM1", "k", "<none>"), "1");
    EXPECT_EQ(file.readString("FORM1", "new", "<none>"), "<none>");
}

// Thirteen new keys go into a file that lacks the section. The first write creates [FORM1] after a
// blank line that follows "; kept". Each later key goes after the section's last key, so they stay
// in order. Writing "key3" replaces Key3 in place with the new spelling. All reads use yet another
// letter case.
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
    // Only the start of the content is checked: the kept comment, the blank line, the header and
    // the first four keys in the order written, with key3's new spelling and value.
    EXPECT_TRUE(
        file.content().starts_with("; kept\n\n[FORM1]\nKey0=0\nKey1=1\nKey2=4\nkey3=again\n"));
}

// ---- Paths --------------------------------------------------------------------------------

// A file name in any bytes is stored so that it reads back byte for byte: a
// plain one as it stands, any other as a file: URL. The rules of both styles
// hold wherever the program runs.
struct StoredPathCase {
    std::string name;
    std::string path;
    std::string stored;
    // Posix unless a row names the Windows style. The rows below pass kWindows for drive and
    // server paths.
    PathStyle style = PathStyle::Posix;
};

class PathValues : public ::testing::TestWithParam<StoredPathCase> {};

TEST_P(PathValues, ReadBackByteForByte) {
    const StoredPathCase &row = GetParam();
    // pathValue must give the stored text directly, and writePath must store the same text in the
    // file.
    EXPECT_EQ(pathValue(row.path, row.style), row.stored);
    // "next=1" follows the key, so a stored value that spilled past its own line would break the
    // last read.
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "[FORM1]\nk=/old\nnext=1\n");
    ASSERT_TRUE(file.writePath("FORM1", "k", row.path, row.style));
    EXPECT_EQ(file.content(), "[FORM1]\nk=" + row.stored + "\nnext=1\n");
    // readPath must undo whatever form writePath chose and return the original bytes.
    EXPECT_EQ(file.readPath("FORM1", "k", row.style), row.path);
    EXPECT_EQ(file.readString("FORM1", "next", ""), "1");
}

// Gives "/" followed by `letters` copies of `letter`, so the path is letters + 1 characters long.
std::string longPath(std::string_view letter, std::size_t letters) {
    return "/" + repeated(letter, letters);
}

constexpr PathStyle kWindows = PathStyle::Windows;

// A plain path is kept when it is valid UTF-8 with no line break and no trailing blank or control,
// and it is at most 2047 UTF-16 units long. Otherwise it becomes a file: URL that escapes
// controls, blanks, '#', '?', '%', '\\', '[' and ']', as well as non-UTF-8 bytes. Overlong forms,
// surrogates and values above U+10FFFF count as non-UTF-8. Length examples: "/" + 2046 letters is
// 2047 and stays plain, while one more letter makes a URL. "/" + 1023 emoji is 1 + 2046 units.
// Bytes that are not UTF-8 give a URL at any length.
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
        StoredPathCase{"an overlong three-byte form is not UTF-8", "/\xE0\x9F\xBF",
                       "file:///%E0%9F%BF"},
        StoredPathCase{"an overlong four-byte form is not UTF-8", "/\xF0\x8F\xBF\xBF",
                       "file:///%F0%8F%BF%BF"},
        StoredPathCase{"the smallest three-byte letter is UTF-8", "/\xE0\xA0\x80", "/\xE0\xA0\x80"},
        StoredPathCase{"the smallest four-byte letter is UTF-8", "/\xF0\x90\x80\x80",
                       "/\xF0\x90\x80\x80"},
        StoredPathCase{"the last letter before the surrogates is UTF-8", "/\xED\x9F\xBF",
                       "/\xED\x9F\xBF"},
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
                       "file:///" + repeated("%EA", 3000)},
        StoredPathCase{"a path from a drive", "C:\\Users\\Ученик\\Уроки",
                       "C:\\Users\\Ученик\\Уроки", kWindows},
        StoredPathCase{"the root of a drive", "D:\\", "D:\\", kWindows},
        StoredPathCase{"a server's share", "\\\\server\\share\\уроки", "\\\\server\\share\\уроки",
                       kWindows},
        StoredPathCase{"signs of URLs stay in a plain Windows path", "C:\\100%\\a#b",
                       "C:\\100%\\a#b", kWindows},
        StoredPathCase{"a Windows path with a trailing blank", "C:\\Уроки ", "file:///C:/Уроки%20",
                       kWindows},
        StoredPathCase{"an unpaired surrogate in a Windows name", "C:\\a\\\xED\xA0\x80",
                       "file:///C:/a/%ED%A0%80", kWindows},
        StoredPathCase{"a server's share as a URL", "\\\\server\\share\\x\t",
                       "file:////server/share/x%09", kWindows},
        StoredPathCase{"URL signs are escaped in a Windows URL", "C:\\a b#c%\\ ",
                       "file:///C:/a%20b%23c%25/%20", kWindows},
        StoredPathCase{"2047 characters of a drive stay plain", "C:\\" + std::string(2044, 'a'),
                       "C:\\" + std::string(2044, 'a'), kWindows},
        StoredPathCase{"2048 characters of a drive", "C:\\" + std::string(2045, 'a'),
                       "file:///C:/" + std::string(2045, 'a'), kWindows}),
    rowName<StoredPathCase>);

// The ways a Windows user or program writes a path all read back as the
// system writes it: with '\' between names.
TEST(ProfilePath, WindowsPathsAreStoredWithBackslashes) {
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "");
    // Forward slashes between names in a plain Windows path are stored as backslashes.
    ASSERT_TRUE(file.writePath("F", "plain", "C:/Users/u/Уроки", kWindows));
    // A server path given with forward slashes and a trailing blank becomes a URL with four
    // slashes before the server name.
    ASSERT_TRUE(file.writePath("F", "url", "//server/share/x ", kWindows));
    EXPECT_EQ(file.readString("F", "plain", ""), "C:\\Users\\u\\Уроки");
    EXPECT_EQ(file.readPath("F", "plain", kWindows), "C:\\Users\\u\\Уроки");
    EXPECT_EQ(file.readString("F", "url", ""), "file:////server/share/x%20");
    EXPECT_EQ(file.readPath("F", "url", kWindows), "\\\\server\\share\\x ");
}

struct ReadStoredPathCase {
    std::string name;
    std::string value;
    std::optional<std::string> path;
    PathStyle style = PathStyle::Posix;
};

class ReadPaths : public ::testing::TestWithParam<ReadStoredPathCase> {};

TEST_P(ReadPaths, TakeAFileUrlOrTheText) {
    const ReadStoredPathCase &row = GetParam();
    // The value goes in raw, and the read below uses "f" and "K", so names fold case for readPath
    // as for readString.
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=" + row.value + "\n");
    EXPECT_EQ(file.readPath("f", "K", row.style), row.path);
}

// The value is trimmed first. Only lower-case "file:" followed by "//" and an empty or localhost
// host, in any case, and then a path, counts as a URL. Escapes decode with hex digits of either
// case, and every other byte stands for itself. A cut-off or non-hex escape, or %00, makes the
// whole value plain text. A URL is never cut at 2047. An escaped '/' is a separator. For the
// Windows style, another host is a server share, and slashes become backslashes only in a URL.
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
        ReadStoredPathCase{"an escaped separator is a separator", "file:///a%2Fb", "/a/b"},
        ReadStoredPathCase{"a plain path from a drive", "C:\\Users\\u", "C:\\Users\\u", kWindows},
        ReadStoredPathCase{"a plain value keeps its slashes", " C:/Users/u ", "C:/Users/u",
                           kWindows},
        ReadStoredPathCase{"a drive's URL", "file:///C:/a%20b/%D0%AF", "C:\\a b\\Я", kWindows},
        ReadStoredPathCase{"a drive's URL naming localhost", "file://localhost/d:/x", "d:\\x",
                           kWindows},
        ReadStoredPathCase{"another host is a server's share", "file://server/share/a%20b",
                           "\\\\server\\share\\a b", kWindows},
        ReadStoredPathCase{"a server's share after four slashes", "file:////server/share/x",
                           "\\\\server\\share\\x", kWindows},
        ReadStoredPathCase{"a URL from the root is from the root of the drive", "file:///home/u",
                           "\\home\\u", kWindows},
        ReadStoredPathCase{"an escaped backslash is a separator", "file:///C:/a%5Cb", "C:\\a\\b",
                           kWindows},
        ReadStoredPathCase{"a server without a path is text", "file://server", "file://server",
                           kWindows},
        ReadStoredPathCase{"an escaped NUL in a Windows URL is text", "file:///C:/%00",
                           "file:///C:/%00", kWindows}),
    rowName<ReadStoredPathCase>);

// readPath with no style argument. A missing key or section gives nullopt, while a key with an
// empty value gives "" (see the "an empty value" row).
TEST(ProfilePath, MissingKeyGivesNothing) {
    const ProfileFile file = ProfileFile::fromText("kvizor.ini", "[F]\nk=/a\n");
    EXPECT_EQ(file.readPath("F", "m"), std::nullopt);
    EXPECT_EQ(file.readPath("G", "k"), std::nullopt);
}

// Posix accepts only names that start with '/'. Windows accepts a drive letter followed by a
// separator, or a server share. A NUL anywhere is refused, and so is a key that writeString would
// refuse. After all eleven refusals the content must still be `before`.
TEST(ProfilePath, NamesThatAreNoAbsolutePathAreNotWritten) {
    const std::string before = "[F]\nk=/a\n";
    ProfileFile file = ProfileFile::fromText("kvizor.ini", before);
    constexpr PathStyle posix = PathStyle::Posix;
    EXPECT_FALSE(file.writePath("F", "k", "", posix));
    EXPECT_FALSE(file.writePath("F", "k", "relative/path", posix));
    EXPECT_FALSE(file.writePath("F", "k", "C:\\Users", posix));
    EXPECT_FALSE(file.writePath("F", "k", std::string("/a\0b", 4), posix));
    EXPECT_FALSE(file.writePath("F", "bad=key", "/b", posix));
    EXPECT_FALSE(file.writePath("F", "k", "", kWindows));
    EXPECT_FALSE(file.writePath("F", "k", "C:", kWindows));
    EXPECT_FALSE(file.writePath("F", "k", "C:relative", kWindows));
    EXPECT_FALSE(file.writePath("F", "k", "\\from\\the\\current\\drive", kWindows));
    EXPECT_FALSE(file.writePath("F", "k", "/home/u", kWindows));
    EXPECT_FALSE(file.writePath("F", "k", std::string("C:\\a\0b", 6), kWindows));
    EXPECT_EQ(file.content(), before);
}

// ---- Integers -----------------------------------------------------------------------------

struct IntegerCase {
    std::string name;
    std::string text;
    std::optional<std::int32_t> expected;
};

class IntegerDecoding : public ::testing::TestWithParam<IntegerCase> {};

// parseProfileInteger returns nullopt for any text that is not one whole 32-bit integer.
TEST_P(IntegerDecoding, ReadsDecimalAndHexadecimal) {
    EXPECT_EQ(parseProfileInteger(GetParam().text), GetParam().expected);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Decimal takes an optional sign and any number of leading zeros, and must fit in int32. Hex uses
// a "0x", "0X" or "$" prefix and no sign. Its digits are a 32-bit pattern, so 0xFFFFFFFF reads as
// -1 and $80000000 as the minimum. More than 32 significant bits, a bad digit, a missing digit or
// text left over makes the result nullopt. Blanks are allowed only around the number.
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

// profileInteger writes plain decimal, including the minimum. The loop checks that each value, the
// extremes among them, parses back to itself.
TEST(ProfileInteger, WritesDecimalThatReadsBack) {
    EXPECT_EQ(profileInteger(0), "0");
    EXPECT_EQ(profileInteger(-17), "-17");
    EXPECT_EQ(profileInteger(kMin), "-2147483648");
    for (const std::int32_t value : {kMin, -1, 0, 1, 100, kMax}) {
        EXPECT_EQ(parseProfileInteger(profileInteger(value)), value);
    }
}

// ---- Settings path ------------------------------------------------------------------------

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

// settingsFilePathFor takes every place as an argument, so the test chooses the environment
// instead of reading it.
TEST_P(SettingsPathFor, IsAbsolute) {
    const PlacesCase &row = GetParam();
    EXPECT_EQ(settingsFilePathFor(row.configHome, row.home, row.userHome, row.currentDirectory),
              row.expected);
}

// configHome is used directly. Otherwise ".config" is appended to home, then to the user
// database's home, then to the start directory. A relative home is resolved against the start
// directory, so "u" under "/work" gives "/work/u/.config". With nothing at all the result is the
// root, "/.config/kvizor.ini", which keeps the result absolute.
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

// On Windows: the roaming application data of the environment first, as
// $XDG_CONFIG_HOME elsewhere.
struct AppDataCase {
    std::string name;
    std::string appData;
    std::string roamingFolder;
    std::string currentDirectory;
    std::string expected;
};

class SettingsPathOnWindows : public ::testing::TestWithParam<AppDataCase> {};

TEST_P(SettingsPathOnWindows, IsInTheApplicationData) {
    const AppDataCase &row = GetParam();
    // appDataSettingsFilePathFor takes APPDATA, the roaming known folder and the current directory
    // in that order of preference.
    EXPECT_EQ(appDataSettingsFilePathFor(row.appData, row.roamingFolder, row.currentDirectory),
              row.expected);
}

// A trailing separator on APPDATA is not doubled, and forward slashes in it are kept, with only
// the joining '\\' added. A relative APPDATA is passed over for the known folder. With neither
// set, the current directory is used.
INSTANTIATE_TEST_SUITE_P(
    Profile, SettingsPathOnWindows,
    ::testing::Values(
        AppDataCase{"APPDATA first", "C:\\Users\\u\\AppData\\Roaming", "D:\\Known", "C:\\Work",
                    "C:\\Users\\u\\AppData\\Roaming\\kvizor.ini"},
        AppDataCase{"APPDATA ending in a separator", "C:\\Roaming\\", "", "",
                    "C:\\Roaming\\kvizor.ini"},
        AppDataCase{"APPDATA with slashes", "C:/Roaming", "", "", "C:/Roaming\\kvizor.ini"},
        AppDataCase{"APPDATA on a server", "\\\\server\\profiles\\u", "", "",
                    "\\\\server\\profiles\\u\\kvizor.ini"},
        AppDataCase{"APPDATA unset: the user's known folder", "", "D:\\Профили\\u", "C:\\Work",
                    "D:\\Профили\\u\\kvizor.ini"},
        AppDataCase{"APPDATA relative: the known folder", "Roaming", "D:\\Known", "C:\\Work",
                    "D:\\Known\\kvizor.ini"},
        AppDataCase{"neither: the current directory", "", "", "C:\\Program Files\\Kvizor",
                    "C:\\Program Files\\Kvizor\\kvizor.ini"}),
    rowName<AppDataCase>);

// Where the earlier program's file is on Windows: Windows keeps what a program
// writes into its own folder in the user's VirtualStore, which comes first.
struct EarlierFilesCase {
    std::string name;
    std::string localAppData;
    std::string windowsDirectory;
    std::vector<std::string> expected;
};

class EarlierSettingsFiles : public ::testing::TestWithParam<EarlierFilesCase> {};

// The result lists the VirtualStore copy first and the Windows folder's own file second.
TEST_P(EarlierSettingsFiles, AreTheVirtualStoreThenTheWindowsFolder) {
    const EarlierFilesCase &row = GetParam();
    EXPECT_EQ(earlierSettingsFilesFor(row.localAppData, row.windowsDirectory), row.expected);
}

// The VirtualStore path is local application data, then VirtualStore, then the last name of the
// Windows folder (WINNT in the second row), then kvizor.ini. Trailing separators on either input
// are not doubled. Without local application data only the Windows folder's file is listed.
// Without a Windows folder the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Profile, EarlierSettingsFiles,
    ::testing::Values(
        EarlierFilesCase{"the Windows folder and its VirtualStore",
                         "C:\\Users\\u\\AppData\\Local",
                         "C:\\Windows",
                         {"C:\\Users\\u\\AppData\\Local\\VirtualStore\\Windows\\kvizor.ini",
                          "C:\\Windows\\kvizor.ini"}},
        EarlierFilesCase{"a Windows folder of another name on another drive",
                         "C:\\Users\\u\\AppData\\Local\\",
                         "D:\\WINNT\\",
                         {"C:\\Users\\u\\AppData\\Local\\VirtualStore\\WINNT\\kvizor.ini",
                          "D:\\WINNT\\kvizor.ini"}},
        EarlierFilesCase{
            "without local application data", "", "C:\\Windows", {"C:\\Windows\\kvizor.ini"}},
        EarlierFilesCase{"without a Windows folder", "C:\\Users\\u\\AppData\\Local", "", {}}),
    rowName<EarlierFilesCase>);

// ---- Disk ---------------------------------------------------------------------------------

TEST_F(ProfileDisk, MissingFileReadsEmptyAndIsCreatedWithItsDirectories) {
    // Two levels of directories that do not exist yet, so the flush must create both.
    const std::string path = at("a/b/kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    // A missing file is no load error: it reads as empty, and loadError stays 0.
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("FORM1", "k", "d"), "d");
    ASSERT_TRUE(file.writeString("FORM1", "k", "1"));
    const FlushResult result = file.flush();
    ASSERT_TRUE(result.ok) << "errno " << result.error;
    EXPECT_EQ(readFile(path), "[FORM1]\nk=1\n");
    // Only the settings file is left in the new folder, so nothing written beside it during the
    // flush remains.
    EXPECT_EQ(names(m_dir / "a" / "b"), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, RewriteKeepsEveryOtherByte) {
    const std::string path = at("kvizor.ini");
    // A byte-order mark, invalid bytes, a NUL, CR LF and LF line ends mixed, and a last line
    // without an end. All of these must pass through load and flush unchanged.
    const std::string before =
        bytes("\xEF\xBB\xBF; \xFF\xFE junk\0\r\n[FORM1]\r\nk=1\r\n\n[X]\ny=\x80");
    writeFile(path, before);
    ProfileFile file = ProfileFile::load(path);
    // Loading must keep the file byte for byte. This is what lets the later comparison expect only
    // one line to change.
    ASSERT_EQ(file.content(), before);
    EXPECT_EQ(file.readString("X", "y", ""), "\x80");
    ASSERT_TRUE(file.writeString("FORM1", "K", "2"));
    ASSERT_TRUE(file.flush().ok);
    std::string expected = before;
    // Only "k=1" changes, and it takes the caller's spelling "K". Every other byte, line ends
    // included, is expected as it was.
    expected.replace(expected.find("k=1"), 3, "K=2");
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, FileAtTheSizeLimitIsRead) {
    const std::string path = at("kvizor.ini");
    std::string text = "[F]\nk=1\n";
    // Padding with ';' after the last line makes the padding a comment, so the file is exactly
    // kMaxFileSize bytes and still holds k=1.
    text.resize(ProfileFile::kMaxFileSize, ';');
    writeFile(path, text);
    const ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("F", "k", ""), "1");
}

TEST_F(ProfileDisk, FileTooLargeReadsEmptyAndIsNotReplaced) {
    const std::string path = at("kvizor.ini");
    std::string text = "[F]\nk=1\n";
    // One byte over the limit. Loading then gives an empty content, and loadError is fileTooLarge.
    text.resize(ProfileFile::kMaxFileSize + 1, ';');
    writeFile(path, text);
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), systemError::fileTooLarge);
    EXPECT_EQ(file.readString("F", "k", "d"), "d");
    // The write into the empty content succeeds, but the flush must fail with the same error and
    // leave the large file on disk untouched.
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, systemError::fileTooLarge);
    EXPECT_EQ(readFile(path), text);
}

TEST_F(ProfileDisk, DirectoryAtThePathReadsEmptyAndFlushFails) {
    const std::string path = at("kvizor.ini");
    // A directory stands at the path of the settings file.
    fs::create_directory(nativePath(path));
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(file.loadError(), systemError::directoryAsFile);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    EXPECT_FALSE(file.flush().ok);
    // A failed flush must leave the directory in place and add nothing beside it.
    EXPECT_TRUE(fs::is_directory(nativePath(path)));
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, DirectoryMadeBeforeTheWriteStaysAndNothingIsLeft) {
    // The file was missing when read; a directory took its place before the write.
    const std::string path = at("kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_EQ(file.loadError(), 0);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    // The directory appears only after the load, which saw no file and reported no error. This
    // checks that flush itself notices what is at the path.
    fs::create_directory(nativePath(path));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(fs::is_directory(nativePath(path)));
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, PathUnderARegularFileReadsEmptyAndFlushFails) {
    writeFile(at("plain"), "x");
    // The parent "plain" is a regular file, so neither the directory nor the settings file can be
    // created.
    ProfileFile file = ProfileFile::load(at("plain/kvizor.ini"));
    EXPECT_EQ(file.content(), "");
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0);
    // The regular file keeps its one byte, and nothing else appears beside it.
    EXPECT_EQ(readFile(at("plain")), "x");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"plain"});
}

// The new text goes to a new file that takes the old one's name: a reader that
// holds the old file (here a second hard link) never sees a half-written one.
TEST_F(ProfileDisk, FlushPutsANewFileInPlaceOfTheOld) {
    const std::string path = at("kvizor.ini");
    const std::string other = at("other.ini");
    writeFile(path, "[F]\nk=1\n");
    // A second hard link shares the old file's data. If the text were rewritten in place, the link
    // would show the new text too.
    fs::create_hard_link(nativePath(path), nativePath(other));
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    ASSERT_TRUE(file.flush().ok);
    EXPECT_FALSE(fs::equivalent(nativePath(path), nativePath(other)))
        << "written in place, not replaced";
    EXPECT_EQ(readFile(path), "[F]\nk=2\n");
    EXPECT_EQ(readFile(other), "[F]\nk=1\n");
}

TEST_F(ProfileDisk, FlushReplacesTheWholeFile) {
    const std::string path = at("kvizor.ini");
    writeFile(path, "[F]\nk=1\n");
    // The content comes from fromText, not from the disk. Flushing "short" must leave only
    // "short", with no tail of the longer old file.
    const ProfileFile file = ProfileFile::fromText(path, "short");
    ASSERT_TRUE(file.flush().ok);
    EXPECT_EQ(readFile(path), "short");
}

// The settings file in folders named in any script, made by the program.
struct ScriptCase {
    std::string name;
    std::string folders;
};

// Joins the disk fixture with a parameter row, so each row runs in a fresh directory.
class NamesInAnyScript : public ProfileDisk, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(NamesInAnyScript, HoldTheSettingsFile) {
    // Two nested folders whose names are in the row's script. Neither exists yet, so the flush
    // creates them.
    const std::string path = at(GetParam().folders + "/kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.loadError(), 0);
    ASSERT_TRUE(file.writeString("FORM1", "SpinEdit1value", "7"));
    const FlushResult result = file.flush();
    ASSERT_TRUE(result.ok) << "error " << result.error;
    EXPECT_EQ(readFile(path), "[FORM1]\nSpinEdit1value=7\n");
    // A fresh load from the same path must find the value, which checks the name round trip as
    // well as the bytes.
    EXPECT_EQ(ProfileFile::load(path).readString("FORM1", "SpinEdit1value", ""), "7");
    // Only the settings file is left in the innermost folder.
    EXPECT_EQ(names(nativePath(path).parent_path()), std::set<std::string>{"kvizor.ini"});
}

INSTANTIATE_TEST_SUITE_P(Profile, NamesInAnyScript,
                         ::testing::Values(ScriptCase{"Cyrillic", "Пользователь/Настройки"},
                                           ScriptCase{"Greek", "Χρήστης/Ρυθμίσεις"},
                                           ScriptCase{"Japanese", "ユーザー/設定"}),
                         rowName<ScriptCase>);

// ---- Taking over the earlier program's file -----------------------------------------------

// The earlier program kept its settings in Windows-1251; while the program's
// own file is missing, the first of the earlier files that can be read is
// taken over, and writing puts it, in UTF-8, in the program's own place.
struct TakeOverCase {
    std::string name;
    std::optional<std::string> own;          // the program's file
    std::optional<std::string> virtualStore; // the earlier files, in this order
    std::optional<std::string> windowsFolder;
    std::string expected; // the value of SpinEdit1value read
};

class TakeOver : public ProfileDisk, public ::testing::WithParamInterface<TakeOverCase> {};

// The earlier program's text: its stored directory is "C:\Мои документы".
std::string earlierText(const std::string &value) {
    // Lines end in CR LF. The directory value is in Windows-1251 and contains a blank inside it.
    return "[FORM1]\r\nSpinEdit1value=" + value +
           "\r\nDirectoryListBox1Directory=C:\\\xCC\xEE\xE8 "
           "\xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB\r\n";
}

TEST_P(TakeOver, ReadsTheFirstEarlierFileWhileTheOwnIsMissing) {
    const TakeOverCase &row = GetParam();
    // The own file and the two earlier files live in separate folders under the fixture directory,
    // in the order the comment on TakeOverCase gives.
    const std::string own = at("Roaming/kvizor.ini");
    const std::vector<std::string> earlier = {at("VirtualStore/Windows/kvizor.ini"),
                                              at("Windows/kvizor.ini")};
    fs::create_directories(nativePath(at("Roaming")));
    fs::create_directories(nativePath(at("VirtualStore/Windows")));
    fs::create_directories(nativePath(at("Windows")));
    if (row.own) {
        writeFile(own, *row.own);
    }
    for (const auto &[place, text] :
         {std::pair{earlier[0], row.virtualStore}, std::pair{earlier[1], row.windowsFolder}}) {
        // "<folder>" is a marker for a directory in place of the earlier file, which is a file
        // that cannot be read. nullopt leaves the place empty.
        if (text == "<folder>") {
            fs::create_directory(nativePath(place));
        } else if (text) {
            writeFile(place, earlierText(*text));
        }
    }

    // load takes the own path and the earlier paths in order. It must report no error, even when
    // an earlier place is a directory.
    ProfileFile file = ProfileFile::load(own, earlier);
    EXPECT_EQ(file.loadError(), 0);
    EXPECT_EQ(file.readString("FORM1", "SpinEdit1value", "none"), row.expected);
    // A write followed by a flush is what puts a taken-over text into the own place.
    ASSERT_TRUE(file.writeString("FORM1", "label1fontsize", "30"));
    ASSERT_TRUE(file.flush().ok);

    // The own file exists now, so this load reads it. The earlier value must still be there, next
    // to the new key.
    const ProfileFile again = ProfileFile::load(own, earlier);
    EXPECT_EQ(again.readString("FORM1", "SpinEdit1value", "none"), row.expected);
    EXPECT_EQ(again.readString("FORM1", "label1fontsize", ""), "30");
    // Only when an earlier file was taken over: its Windows-1251 directory must read back as that
    // path, and the own file must hold it as UTF-8 text.
    if (!row.own && row.expected != "none") {
        // Taken over as the earlier program stored it, in UTF-8.
        EXPECT_EQ(again.readPath("FORM1", "DirectoryListBox1Directory", PathStyle::Windows),
                  "C:\\Мои документы");
        EXPECT_NE(readFile(own).find("=C:\\Мои документы\r\n"), std::string::npos);
    }
    // The earlier files stay as they were.
    for (const auto &[place, text] :
         {std::pair{earlier[0], row.virtualStore}, std::pair{earlier[1], row.windowsFolder}}) {
        // Rows whose place was left empty or made a directory have no file to compare.
        if (text && text != "<folder>") {
            EXPECT_EQ(readFile(place), earlierText(*text)) << place;
        }
    }
}

// An own file, even an empty one, wins over every earlier file. Without one, the VirtualStore file
// comes before the Windows folder's. A directory in the VirtualStore is skipped in favour of the
// next file. With none there, the read gives the default "none".
INSTANTIATE_TEST_SUITE_P(
    Profile, TakeOver,
    ::testing::Values(
        TakeOverCase{"the Windows folder's", std::nullopt, std::nullopt, "3", "3"},
        TakeOverCase{"the VirtualStore's before the Windows folder's", std::nullopt, "4", "3", "4"},
        TakeOverCase{"a folder in the VirtualStore: the Windows folder's", std::nullopt, "<folder>",
                     "3", "3"},
        TakeOverCase{"none there", std::nullopt, std::nullopt, std::nullopt, "none"},
        TakeOverCase{"the own file once it is there", "[FORM1]\nSpinEdit1value=9\n", "4", "3", "9"},
        TakeOverCase{"an empty own file is the own file", "", "4", "3", "none"}),
    rowName<TakeOverCase>);

TEST_F(ProfileDisk, EarlierFileIsNotTakenOverWhenTheOwnCannotBeRead) {
    const std::string own = at("kvizor.ini");
    // The own path is a directory, so the own file cannot be read and is not simply missing.
    fs::create_directory(nativePath(own));
    writeFile(at("earlier.ini"), earlierText("3"));
    // An earlier file is there and can be read, but loadError must be directoryAsFile, the content
    // empty, and the flush must fail.
    const ProfileFile file = ProfileFile::load(own, {at("earlier.ini")});
    EXPECT_EQ(file.loadError(), systemError::directoryAsFile);
    EXPECT_EQ(file.content(), "");
    EXPECT_FALSE(file.flush().ok);
}

// ---- The steps of writing -------------------------------------------------------------------

// The new file reaches the disk before it takes the old one's place, and the
// folder's names after: a crash at any moment leaves the old file or the new
// one, whole.
TEST_F(ProfileDisk, FlushWritesAndSyncsTheNewFileBeforeItTakesThePlace) {
    const std::string path = at("kvizor.ini");
    writeFile(path, "[F]\nk=1\n");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    WatchedFileSystem watched;
    // flush(watched) does its file work through the WatchedFileSystem, which records each call by
    // name and path.
    ASSERT_TRUE(file.flush(watched).ok);

    const std::vector<std::string> made = watched.namesOf("createBeside");
    ASSERT_EQ(watched.namesOf("write").size(), 1u);
    // The single write call names the new file, which the expected sequence refers to.
    const std::string temporary = watched.namesOf("write").front();
    using Call = WatchedFileSystem::Call;
    const std::string folder = nameOfPath(nativePath(path).parent_path());
    // First the final target is found, folders are made and the replace is checked. Then a new
    // file is created beside the target, written, synced and closed. Only after that does it
    // replace the target, and last the folder is synced.
    const std::vector<Call> expected = {
        {"finalTarget", path},  {"makeFolders", folder}, {"mayReplace", path},
        {"createBeside", path}, {"write", temporary},    {"sync", temporary},
        {"close", temporary},   {"replace", temporary},  {"syncFolder", folder}};
    EXPECT_EQ(watched.calls, expected);
    // The new file lies in the same folder as the settings file.
    EXPECT_EQ(nativePath(temporary).parent_path(), nativePath(path).parent_path());
    EXPECT_EQ(readFile(path), "[F]\nk=2\n");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(ProfileDisk, FailedReplacementRemovesTheNewFileAndKeepsTheOld) {
    const std::string path = at("kvizor.ini");
    writeFile(path, "[F]\nk=1\n");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    WatchedFileSystem watched;
    // replaceFailure supplies the result of each replace call. Here every replace returns
    // deviceError.
    watched.replaceFailure = [] {
        return systemError::deviceError;
    };
    const FlushResult result = file.flush(watched);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, systemError::deviceError);
    // A device error is returned at once, after a single replace.
    EXPECT_EQ(watched.namesOf("replace").size(), 1u) << "a disk's failure is not tried again";
    // Every file that was written is removed again, so the failure leaves only the old file, which
    // still holds its old text.
    EXPECT_EQ(watched.namesOf("remove"), watched.namesOf("write"));
    EXPECT_EQ(readFile(path), "[F]\nk=1\n");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

// A file that another program holds (an editor, a virus scanner) is tried
// again after ever longer pauses, for about two seconds in all.
struct HeldCase {
    std::string name;
    int heldFor; // replacements refused before the file is free; -1: never free
    std::vector<int> pauses;
};

class HeldByAnother : public ProfileDisk, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldByAnother, IsWaitedForAWhile) {
    const HeldCase &row = GetParam();
    // kHeld is set as heldError and returned from replaceFailure, so the flush sees exactly the
    // error it treats as a held file.
    constexpr int kHeld = 1000001;
    const std::string path = at("kvizor.ini");
    writeFile(path, "[F]\nk=1\n");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    WatchedFileSystem watched;
    watched.heldError = kHeld;
    int refused = 0;
    // For each of the first heldFor calls the replace is refused, and then it succeeds. With
    // heldFor below zero the short-circuit skips the counter and every call is refused.
    watched.replaceFailure = [&] {
        return row.heldFor < 0 || refused++ < row.heldFor ? kHeld : 0;
    };
    const FlushResult result = file.flush(watched);

    std::vector<int> pauses;
    for (const std::string &pause : watched.namesOf("pause")) {
        pauses.push_back(std::stoi(pause));
    }
    // The flush records each pause as a call whose name is the pause length, which is parsed back
    // into a number here.
    EXPECT_EQ(pauses, row.pauses);
    EXPECT_EQ(result.ok, row.heldFor >= 0);
    // A flush that succeeds must leave the new text. One that gives up must leave the old text
    // whole.
    EXPECT_EQ(readFile(path), row.heldFor >= 0 ? "[F]\nk=2\n" : "[F]\nk=1\n");
    if (row.heldFor < 0) {
        EXPECT_EQ(result.error, kHeld);
    }
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

// Pauses double from 10 and are capped at 250, with one pause after each refusal. Six refusals
// give 10, 20, 40, 80, 160, 250. A file that is never free gets twelve pauses: 310 + 7 × 250 =
// 2060 in all, after which the held error is returned.
INSTANTIATE_TEST_SUITE_P(
    Profile, HeldByAnother,
    ::testing::Values(
        HeldCase{"free at once", 0, {}}, HeldCase{"free after a moment", 1, {10}},
        HeldCase{"free after a while", 6, {10, 20, 40, 80, 160, 250}},
        HeldCase{"never free", -1, {10, 20, 40, 80, 160, 250, 250, 250, 250, 250, 250, 250}}),
    rowName<HeldCase>);

} // namespace
} // namespace kvizor
