#include "engine/linereader.h"

#include "support/fixtures.h"

#include <cerrno>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

struct LineCase {
    std::string name;
    std::string bytes;
    std::vector<Text> lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

// A line read one unit at a time, or decoded in runs into a text pool (the
// loaders' path).
Text readOneLine(LineReader &reader, bool intoPool) {
    if (!intoPool) {
        return reader.readLine();
    }
    TextPool pool(1);
    reader.readLineInto(pool);
    return Text(pool.view(0, pool.size()));
}

// Every case reads the same through buffers of any size, so line ends split
// across two reads (CR | LF) are covered as well, and the same by both paths.
TEST_P(LineRules, ReadsTheLinesOfAFile) {
    const LineCase &row = GetParam();
    for (const bool intoPool : {false, true}) {
        for (const std::size_t bufferSize :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64 * 1024}}) {
            MemoryFiles files;
            files.add(u"m", row.bytes);
            int error = 0;
            auto source = files.open(u"m", error);
            LineReader reader(*source, bufferSize);
            std::vector<Text> lines;
            while (!reader.atEnd()) {
                lines.push_back(readOneLine(reader, intoPool));
            }
            EXPECT_EQ(lines, row.lines) << "buffer of " << bufferSize << ", pool " << intoPool;
            EXPECT_EQ(readOneLine(reader, intoPool), u"") << "reading at the end";
        }
    }
}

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

TEST(LineReader, KeepsTheErrorOfAFailedRead) {
    MemoryFiles files;
    MemoryFiles::File &file = files.add(u"m", "ab\ncd\nef\n");
    file.failReadAt = 4;
    file.readError = EIO;
    file.chunk = 3;
    int error = 0;
    auto source = files.open(u"m", error);
    LineReader reader(*source, 3);
    EXPECT_EQ(reader.readLine(), u"ab");
    EXPECT_EQ(reader.readLine(), u"");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.error(), EIO);
}

} // namespace
} // namespace kvizor::testing
