// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/messages.h"
#include "engine/moduleloader.h"
#include "engine/systemerror.h"

#include "support/fixtures.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

// One loader row: the file bytes and the captions and pairs expected from loading it.
struct ModuleCase {
    std::string name;
    std::string bytes;
    Text firstCaption;
    Text secondCaption;
    std::vector<Pair> pairs;
};

// Rebuilds plain pairs from the staged module index by index through `first(i)` and `second(i)`,
// so the whole result compares with one `EXPECT_EQ`.
std::vector<Pair> pairsOf(const StagedModule &module) {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < module.pairs.size(); ++i) {
        pairs.emplace_back(module.first(i), module.second(i));
    }
    return pairs;
}

// Loads one row in the given format and checks captions, pairs and the truncation flag. Every row
// here is far below the table's capacity, so the flag must stay false.
void expectLoads(ModuleFormat format, const ModuleCase &row) {
    MemoryFiles files;
    files.add(u"m", row.bytes);
    StagedModule module;
    const LoadStatus status = loadModule(files, u"m", format, module);
    // Loading stops at a failed status and prints its message, because the later checks would only
    // repeat the failure.
    ASSERT_TRUE(status.ok()) << utf8(status.message());
    EXPECT_EQ(utf8(module.firstCaption), utf8(row.firstCaption));
    EXPECT_EQ(utf8(module.secondCaption), utf8(row.secondCaption));
    EXPECT_EQ(pairsOf(module), row.pairs);
    EXPECT_FALSE(module.truncated);
}

class LrnModules : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(LrnModules, ReadsCaptionsAndPairs) {
    expectLoads(ModuleFormat::Lrn, GetParam());
}

// In LRN the first two lines are the captions and the rest alternate between first and second
// sides. Five data lines give (1,2), (3,4) and (5,""). A blank line is a side, so "x", "", "y",
// "z" give (x,"") and (y,z). An empty file gives empty captions. Text is kept as it stands:
// spaces, tabs and '=' are not special. Byte 0x1A ends the module.
INSTANTIATE_TEST_SUITE_P(
    Lrn, LrnModules,
    ::testing::Values(
        ModuleCase{"empty file", "", u"", u"", {}},
        ModuleCase{"one header line", "Eng", u"Eng", u"", {}},
        ModuleCase{"header only", "Eng\nRus\n", u"Eng", u"Rus", {}},
        ModuleCase{"two pairs",
                   cp1251(u"Eng\nRus\ndog\nсобака\ncat\nкошка\n"),
                   u"Eng",
                   u"Rus",
                   {{u"dog", u"собака"}, {u"cat", u"кошка"}}},
        ModuleCase{"seven lines",
                   "A\nB\n1\n2\n3\n4\n5\n",
                   u"A",
                   u"B",
                   {{u"1", u"2"}, {u"3", u"4"}, {u"5", u""}}},
        ModuleCase{"blank line shifts the pairing",
                   "A\nB\nx\n\ny\nz\n",
                   u"A",
                   u"B",
                   {{u"x", u""}, {u"y", u"z"}}},
        ModuleCase{"blank last line forms a pair",
                   "A\nB\nx\ny\n\n",
                   u"A",
                   u"B",
                   {{u"x", u"y"}, {u"", u""}}},
        ModuleCase{"spaces and tabs kept", "A\nB\n a\t\n\tb \n", u"A", u"B", {{u" a\t", u"\tb "}}},
        ModuleCase{"equals sign is text", "A\nB\na=b\nc\n", u"A", u"B", {{u"a=b", u"c"}}},
        ModuleCase{"CR LF line ends", "A\r\nB\r\nx\r\ny\r\n", u"A", u"B", {{u"x", u"y"}}},
        ModuleCase{"Ctrl-Z ends the module",
                   "A\nB\nx\ny\n\x1a"
                   "u\nv\n",
                   u"A",
                   u"B",
                   {{u"x", u"y"}}},
        ModuleCase{"byte-order mark is part of the first caption",
                   "\xEF\xBB\xBF"
                   "A\nB\n",
                   u"п»їA",
                   u"B",
                   {}}),
    rowName<ModuleCase>);

// The two caption texts that a dictionary gets from script detection. Its file never names its own
// captions.
constexpr TextView kEng = kEnglishCaption;
constexpr TextView kRus = kRussianCaption;

// Joins `times` copies of a line into one block of file bytes.
std::string repeated(const std::string &line, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) {
        bytes += line;
    }
    return bytes;
}

// Builds the expected pairs for a block made by `repeated`.
std::vector<Pair> repeatedPairs(const Pair &pair, int times) {
    return std::vector<Pair>(static_cast<std::size_t>(times), pair);
}

// Takes `a` by value, so appending `b` leaves the caller's vector unchanged.
std::vector<Pair> concat(std::vector<Pair> a, const std::vector<Pair> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class DicModules : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(DicModules, ReadsCaptionsAndPairs) {
    expectLoads(ModuleFormat::Dic, GetParam());
}

// A dictionary line splits at its first '=', and the rest goes to the second side. A line without
// '=' has an empty first side and the whole line as its second side. Each tab on the second side
// becomes ", ", so "c\td\t\te" gives "c, d, , e". The first side keeps its tabs. Each side's
// caption comes from the script of that side. A tie goes to kEng on the first side and kRus on the
// second, as "1=2" and "=" show.
INSTANTIATE_TEST_SUITE_P(
    Dic, DicModules,
    ::testing::Values(
        ModuleCase{"empty file", "", Text(kEng), Text(kRus), {}},
        ModuleCase{"Latin left Cyrillic right",
                   cp1251(u"dog=собака\n"),
                   Text(kEng),
                   Text(kRus),
                   {{u"dog", u"собака"}}},
        ModuleCase{"Cyrillic left Latin right",
                   cp1251(u"собака=dog\n"),
                   Text(kRus),
                   Text(kEng),
                   {{u"собака", u"dog"}}},
        ModuleCase{
            "no letters gives the tie captions", "1=2\n", Text(kEng), Text(kRus), {{u"1", u"2"}}},
        ModuleCase{
            "split at the first equals sign", "a=b=c\n", Text(kEng), Text(kEng), {{u"a", u"b=c"}}},
        ModuleCase{"line without equals sign is the second side",
                   "dog\n",
                   Text(kEng),
                   Text(kEng),
                   {{u"", u"dog"}}},
        ModuleCase{"only an equals sign", "=\n", Text(kEng), Text(kRus), {{u"", u""}}},
        ModuleCase{"empty line is a pair",
                   "\n\nx=y",
                   Text(kEng),
                   Text(kEng),
                   {{u"", u""}, {u"", u""}, {u"x", u"y"}}},
        ModuleCase{
            "spaces around the equals sign", "a = b\n", Text(kEng), Text(kEng), {{u"a ", u" b"}}},
        ModuleCase{"tabs replaced on the second side only",
                   "a\tb=c\td\t\te\n",
                   Text(kEng),
                   Text(kEng),
                   {{u"a\tb", u"c, d, , e"}}},
        ModuleCase{"tabs of a line without equals sign",
                   "\tx\ty\t\n",
                   Text(kEng),
                   Text(kEng),
                   {{u"", u", x, y, "}}},
        ModuleCase{
            "captions from the first 100 lines only",
            repeated("1=2\n", 100) + repeated(cp1251(u"собака=dog\n"), 50), Text(kEng), Text(kRus),
            concat(repeatedPairs({u"1", u"2"}, 100), repeatedPairs({u"собака", u"dog"}, 50))},
        ModuleCase{
            "majority decides each side",
            repeated(cp1251(u"dog=собака\n"), 3) + repeated(cp1251(u"кот=cat\n"), 2), Text(kEng),
            Text(kRus),
            concat(repeatedPairs({u"dog", u"собака"}, 3), repeatedPairs({u"кот", u"cat"}, 2))},
        ModuleCase{
            "mirror majority",
            repeated(cp1251(u"кот=cat\n"), 3) + repeated(cp1251(u"dog=собака\n"), 2), Text(kRus),
            Text(kEng),
            concat(repeatedPairs({u"кот", u"cat"}, 3), repeatedPairs({u"dog", u"собака"}, 2))},
        ModuleCase{"equal counts",
                   cp1251(u"dog=собака\nкот=cat\n"),
                   Text(kEng),
                   Text(kRus),
                   {{u"dog", u"собака"}, {u"кот", u"cat"}}}),
    rowName<ModuleCase>);

// One detection row: the text and the script string `DetectScript` must return for it.
struct ScriptCase {
    std::string name;
    Text text;
    std::u16string_view script;
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

// Both sides are turned into UTF-8, so a failure prints readable text.
TEST_P(Scripts, CountsLatinAgainstRussianLetters) {
    EXPECT_EQ(utf8(DetectScript(GetParam().text)), utf8(GetParam().script));
}

// Detection counts Latin A–Z and a–z against Cyrillic U+0410–U+044F plus ё and Ё. The more
// frequent side wins, and equal counts, zero included, give "ruseng". Й and й are not counted, so
// "йЙ" is a tie. Letters just outside either set count for neither side. For example, "@[`{абв" is
// 0 Latin against 3 Cyrillic, which gives "rus".
INSTANTIATE_TEST_SUITE_P(
    DetectScript, Scripts,
    ::testing::Values(ScriptCase{"empty", u"", u"ruseng"},
                      ScriptCase{"three Latin three Cyrillic", u"abcабв", u"ruseng"},
                      ScriptCase{"digits and punctuation", u"12, 3.!? -", u"ruseng"},
                      ScriptCase{"more Latin", u"dogс", u"eng"},
                      ScriptCase{"more Cyrillic", u"кошкаcat", u"rus"},
                      ScriptCase{"short i with another letter", u"й и", u"rus"},
                      ScriptCase{"short i alone", u"йЙ", u"ruseng"},
                      ScriptCase{"capitals count", u"АБВab", u"rus"},
                      ScriptCase{"yo in both cases", u"ёЁa", u"rus"},
                      ScriptCase{"edges of the set", u"\u0410\u042F\u0430\u044Fabc", u"rus"},
                      ScriptCase{"letters next to the set", u"\u0400\u0450\u0452\u040Ea", u"eng"},
                      ScriptCase{"accented Latin does not count", u"éèa", u"eng"},
                      ScriptCase{"Latin edges", u"AZazабв", u"eng"},
                      ScriptCase{"neighbours of Latin", u"@[`{абв", u"rus"}),
    rowName<ScriptCase>);

// One extension row: a file name and the format it must map to.
struct FormatCase {
    std::string name;
    Text fileName;
    ModuleFormat format;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, ComesFromTheLastExtension) {
    EXPECT_EQ(formatOfName(GetParam().fileName), GetParam().format);
}

// Only the text after the last dot decides. It matches lrn or dic in any letter case. A name that
// is only ".lrn" still counts. An empty suffix, another suffix, or Cyrillic look-alike letters
// give `None`.
INSTANTIATE_TEST_SUITE_P(
    Extension, Formats,
    ::testing::Values(
        FormatCase{"lrn", u"words.lrn", ModuleFormat::Lrn},
        FormatCase{"dic", u"words.dic", ModuleFormat::Dic},
        FormatCase{"capital LRN", u"ANIMALS.LRN", ModuleFormat::Lrn},
        FormatCase{"capital DIC", u"VERBS.DIC", ModuleFormat::Dic},
        FormatCase{"mixed case Lrn", u"Mixed.Lrn", ModuleFormat::Lrn},
        FormatCase{"mixed case dIc", u"words.dIc", ModuleFormat::Dic},
        FormatCase{"a capital beside the extension's letters", u"words.LRM", ModuleFormat::None},
        FormatCase{"Cyrillic letters that look Latin", u"words.\u0441ic", ModuleFormat::None},
        FormatCase{"other extension", u"words.txt", ModuleFormat::None},
        FormatCase{"no extension", u"words", ModuleFormat::None},
        FormatCase{"last extension decides", u"words.lrn.bak", ModuleFormat::None},
        FormatCase{"two extensions", u"words.txt.dic", ModuleFormat::Dic},
        FormatCase{"name is only the extension", u".lrn", ModuleFormat::Lrn},
        FormatCase{"trailing dot", u"words.", ModuleFormat::None}),
    rowName<FormatCase>);

// Pairs beyond the table's capacity are never read; the module says so. A
// module of exactly the capacity is whole.
TEST(Capacity, LoadsTheFirstMillionPairs) {
    // Each row gives a format, file bytes sized around the table's capacity, and whether the load
    // must be flagged as truncated.
    struct Row {
        ModuleFormat format;
        std::string bytes;
        bool truncated;
    };
    // In a dictionary each empty line is one ("","") pair, so this string alone fills the table
    // exactly. LRN needs two lines per pair, so it uses two copies after its headers.
    const std::string million(PairTable::Capacity, '\n');
    // The truncated rows add one real pair after a full table, and the others stop exactly at
    // capacity.
    const Row rows[] = {
        {ModuleFormat::Dic, million + "x=y\n", true},
        {ModuleFormat::Lrn, "A\nB\n" + million + million + "x\ny\n", true},
        {ModuleFormat::Dic, million, false},
        {ModuleFormat::Lrn, "A\nB\n" + million + million, false},
    };
    for (const Row &row : rows) {
        MemoryFiles files;
        files.add(u"m", row.bytes);
        StagedModule module;
        ASSERT_TRUE(loadModule(files, u"m", row.format, module).ok());
        EXPECT_EQ(module.pairs.size(), std::size_t{PairTable::Capacity});
        EXPECT_EQ(module.truncated, row.truncated);
        // The last stored pair is a blank one. This proves that the extra x=y or x,y pair was left
        // out rather than stored in place of a blank.
        EXPECT_EQ(module.second(module.pairs.size() - 1), u"");
    }
}

// One failure row. `failOpenNumber` picks which open call fails with `error`. Read and close
// errors are injected into the file itself. `error` is the code the status must carry.
struct FailureCase {
    std::string name;
    ModuleFormat format;
    int failOpenNumber; // 0: none
    int readError;
    int closeError;
    int error;
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, ReportTheSystemError) {
    const FailureCase &row = GetParam();
    MemoryFiles files;
    MemoryFiles::File &file = files.add(u"m", "Eng\nRus\na\nb\n");
    file.readError = row.readError;
    // The file hands out 4 bytes per read and fails part way through the bytes, after the headers
    // have begun.
    file.failReadAt = 6;
    file.chunk = 4;
    file.closeError = row.closeError;
    if (row.failOpenNumber != 0) {
        files.failOpenNumber(row.failOpenNumber, row.error);
    }
    StagedModule module;
    const LoadStatus status = loadModule(files, u"m", row.format, module);
    EXPECT_EQ(status.kind, LoadStatus::IoError);
    EXPECT_EQ(status.error, row.error);
}

// A dictionary load opens its file twice, so each of its opens gets its own row. When both a read
// and a close fail, the status keeps the read's error.
INSTANTIATE_TEST_SUITE_P(
    Load, Failures,
    ::testing::Values(FailureCase{"lrn open", ModuleFormat::Lrn, 1, 0, 0, EACCES},
                      FailureCase{"lrn read", ModuleFormat::Lrn, 0, EIO, 0, EIO},
                      FailureCase{"lrn close", ModuleFormat::Lrn, 0, 0, EIO, EIO},
                      FailureCase{"dic first open", ModuleFormat::Dic, 1, 0, 0, EMFILE},
                      FailureCase{"dic second open", ModuleFormat::Dic, 2, 0, 0, ENOENT},
                      FailureCase{"dic read", ModuleFormat::Dic, 0, EISDIR, 0, EISDIR},
                      FailureCase{"read error beats close error", ModuleFormat::Lrn, 0, EIO, EBADF,
                                  EIO}),
    rowName<FailureCase>);

TEST(Failures, MissingFileIsNotFound) {
    MemoryFiles files;
    StagedModule module;
    // An absent file fails at open, and its status message is the system's not-found text.
    const LoadStatus status = LoadLrnModule(files, u"gone.lrn", module);
    EXPECT_EQ(utf8(status.message()), "The specified file was not found.");
}

TEST(Dictionary, IsReadTwice) {
    MemoryFiles files;
    files.add(u"m", "a=b\n");
    StagedModule module;
    ASSERT_TRUE(LoadDicModule(files, u"m", module).ok());
    // One dictionary load opens its file two times.
    EXPECT_EQ(files.opens(u"m"), 2);
}

// The error box's text for a failed load: the system's text and a full stop.
TEST(ErrorText, EndsInAFullStop) {
    // A known code gives the system text with a full stop added. An unknown code like 1000003
    // falls back to "I/O error N.".
    EXPECT_EQ(utf8(LoadStatus{LoadStatus::IoError, systemError::notFound}.message()),
              "The specified file was not found.");
    EXPECT_EQ(utf8(LoadStatus{LoadStatus::IoError, 1000003}.message()), "I/O error 1000003.");
}

} // namespace
} // namespace kvizor::testing
