// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/linereader.h"

#include "support/fixtures.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

// One row of the line-reading table: a name that `rowName` turns into the test's name, the raw
// file bytes, and the lines expected back with their line ends removed.
struct LineCase {
    std::string name;
    std::string bytes;
    std::vector<Text> lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

// A line read one unit at a time, or decoded in runs into a text pool (the
// loaders' path).
Text readOneLine(LineReader &reader, bool intoPool) {
    // There are two ways to read a line. `readLine` returns the line as a `Text`. `readLineInto`
    // appends the line's units to a pool, and the loaders use that path.
    if (!intoPool) {
        return reader.readLine();
    }
    // A new pool is made for each call, so `view(0, pool.size())` covers only the units of this
    // one line.
    TextPool pool(1);
    reader.readLineInto(pool);
    return Text(pool.view(0, pool.size()));
}

// Every case reads the same through buffers of any size, so line ends split
// across two reads (CR | LF) are covered as well, and the same by both paths.
TEST_P(LineRules, ReadsTheLinesOfAFile) {
    const LineCase &row = GetParam();
    // Both reading paths must give the same lines for every row.
    for (const bool intoPool : {false, true}) {
        // A buffer of 1 byte makes each byte a separate fill, so a CR and its LF always arrive in
        // different reads. The 64 KiB buffer holds every row at once except the 100,000-unit long
        // line, which still spans several fills.
        for (const std::size_t bufferSize :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64 * 1024}}) {
            // Each combination gets a new file and a new reader, so no buffered bytes or end state
            // carry over from the previous run.
            MemoryFiles files;
            files.add(u"m", row.bytes);
            int error = 0;
            auto source = files.open(u"m", error);
            LineReader reader(*source, bufferSize);
            std::vector<Text> lines;
            // `atEnd` must turn true right after the last line is taken. For example, "ab\ncd\n"
            // gives exactly two lines, not a third empty one.
            while (!reader.atEnd()) {
                lines.push_back(readOneLine(reader, intoPool));
            }
            EXPECT_EQ(lines, row.lines) << "buffer of " << bufferSize << ", pool " << intoPool;
            // Reading past the end gives empty text rather than a failure.
            EXPECT_EQ(readOneLine(reader, intoPool), u"") << "reading at the end";
        }
    }
}

// Cases traced through the table: a lone CR is dropped rather than ending a line, so "a\rb\n"
// gives "ab". In "a\r\r\nb" the first CR is dropped and CR LF ends "a". Byte 0x1A ends the data
// even in the middle of a line, and everything after it is ignored. NUL bytes are kept as letters.
// Each byte maps to one unit through the module code page, so the three byte-order-mark bytes
// become three letters of the first line.
INSTANTIATE_TEST_SUITE_P(
    Module, LineRules,
    ::testing::Values(
        LineCase{"empty file", "", {}}, LineCase{"LF ends a line", "ab\ncd\n", {u"ab", u"cd"}},
        LineCase{"CR LF ends a line", "ab\r\ncd\r\n", {u"ab", u"cd"}},
        LineCase{"mixed line ends", "ab\r\ncd\nef", {u"ab", u"cd", u"ef"}},
        LineCase{"last line without a line end", "ab\ncd", {u"ab", u"cd"}},
        LineCase{"blank lines count", "\n\nx\n", {u"", u"", u"x"}},
        LineCase{"lone CR vanishes", "a\rb\n", {u"ab"}},
        LineCase{"CR CR LF", "a\r\r\nb", {u"a", u"b"}},
        LineCase{"CR at the end of the file", "ab\r", {u"ab"}},
        LineCase{"Ctrl-Z ends the file",
                 "ab\ncd\x1a"
                 "ef\ngh\n",
                 {u"ab", u"cd"}},
        LineCase{"Ctrl-Z first",
                 "\x1a"
                 "ab\n",
                 {}},
        LineCase{"Ctrl-Z after a line end", "ab\n\x1a\n", {u"ab"}},
        LineCase{"CR before Ctrl-Z",
                 "ab\r\x1a"
                 "cd",
                 {u"ab"}},
        LineCase{"NUL bytes are letters", std::string("a\0b\n", 4), {Text(u"a\0b", 3)}},
        LineCase{"module code page", "\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xA8\n", {u"Привет ёЁ"}},
        LineCase{"byte-order mark is not recognised",
                 "\xEF\xBB\xBF"
                 "ab\n",
                 {u"п»їab"}},
        LineCase{"long line", std::string(100'000, 'x') + "\ny", {Text(100'000, u'x'), u"y"}}),
    rowName<LineCase>);

// The reader sizes its buffer by the size the file reports in advance, which
// may be wrong (the file grew since) or missing: the file still reads in full.
TEST(LineReader, ReadsTheWholeFileWhateverItsReportedSize) {
    // The file is 10,000 + 1 + 300,000 + 1 + 1 = 310,003 bytes. The reported sizes 0, 3 and 5,000
    // are all smaller than that, and the fourth case reports no size at all.
    const std::string bytes = std::string(10'000, 'a') + "\n" + std::string(300'000, 'b') + "\nc";
    const std::vector<Text> expected = {Text(10'000, u'a'), Text(300'000, u'b'), u"c"};
    for (const std::optional<std::uint64_t> reported :
         {std::optional<std::uint64_t>{0}, std::optional<std::uint64_t>{3},
          std::optional<std::uint64_t>{5'000}, std::optional<std::uint64_t>{}}) {
        for (const bool intoPool : {false, true}) {
            MemoryFiles files;
            MemoryFiles::File &file = files.add(u"m", bytes);
            // An empty optional stands for a file that cannot report its size.
            file.sizeKnown = reported.has_value();
            file.reportedSize = reported;
            int error = 0;
            auto source = files.open(u"m", error);
            // No buffer size is given here, so the reader sizes its buffer itself from what the
            // file reports.
            LineReader reader(*source);
            std::vector<Text> lines;
            while (!reader.atEnd()) {
                lines.push_back(readOneLine(reader, intoPool));
            }
            EXPECT_EQ(lines, expected)
                << "reported size " << (reported ? std::to_string(*reported) : "none") << ", pool "
                << intoPool;
        }
    }
}

TEST(LineReader, KeepsTheErrorOfAFailedRead) {
    MemoryFiles files;
    MemoryFiles::File &file = files.add(u"m", "ab\ncd\nef\n");
    // Reads hand back at most 3 bytes each, and the injected EIO strikes part way into the second
    // line.
    file.failReadAt = 4;
    file.readError = EIO;
    file.chunk = 3;
    int error = 0;
    auto source = files.open(u"m", error);
    LineReader reader(*source, 3);
    // The first fill holds "ab\n" whole, so the first line arrives before the failure.
    EXPECT_EQ(reader.readLine(), u"ab");
    // No partial line comes back for the line being read when the read fails. The reader then
    // reports the end and keeps the error code.
    EXPECT_EQ(reader.readLine(), u"");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.error(), EIO);
}

} // namespace
} // namespace kvizor::testing
