// SPDX-License-Identifier: GPL-3.0-or-later

// Modules at and past the limits: more pairs than the table holds, a line of
// 200 MB, binary junk, and CR and Ctrl-Z at every position of a module.

#include "support/fixtures.h"
#include "support/modulemodel.h"
#include "support/scratch.h"

#include "engine/codepage.h"
#include "engine/messages.h"
#include "engine/moduleloader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;
using namespace std::string_literals;

// A file made as it is read: `head`, then `body` repeated until `bodySize`
// bytes, so that a huge file costs no memory in the test.
class RepeatingFile final : public ByteSource {
public:
    RepeatingFile(std::string head, std::string body, std::uint64_t bodySize)
        : m_head(std::move(head))
        , m_body(std::move(body))
        , m_size(m_head.size() + bodySize) {}

    std::size_t read(unsigned char *buffer, std::size_t capacity, int &) override {
        std::size_t count = 0;
        while (count < capacity && m_pos < m_size) {
            const bool inHead = m_pos < m_head.size();
            const std::string &from = inHead ? m_head : m_body;
            const std::size_t at = inHead ? m_pos : (m_pos - m_head.size()) % m_body.size();
            const std::size_t n = std::min(
                {capacity - count, from.size() - at, static_cast<std::size_t>(m_size - m_pos)});
            std::memcpy(buffer + count, from.data() + at, n);
            count += n;
            m_pos += n;
        }
        return count;
    }
    std::optional<std::uint64_t> sizeHint() const override { return m_size; }
    int close() override { return 0; }

private:
    std::string m_head;
    std::string m_body;
    std::uint64_t m_size;
    std::uint64_t m_pos = 0;
};

// Serves one repeating file under every name.
class RepeatingFiles final : public FileOpener {
public:
    RepeatingFiles(std::string head, std::string body, std::uint64_t bodySize)
        : m_head(std::move(head))
        , m_body(std::move(body))
        , m_bodySize(bodySize) {}

    std::unique_ptr<ByteSource> open(TextView, int &) override {
        return std::make_unique<RepeatingFile>(m_head, m_body, m_bodySize);
    }

private:
    std::string m_head;
    std::string m_body;
    std::uint64_t m_bodySize;
};

// The table holds what the model reads, pair for pair.
void expectTableHolds(const PairTable &table, const model::Module &module) {
    ASSERT_EQ(table.PairCount(), static_cast<std::int32_t>(module.pairs.size()));
    for (std::size_t i = 0; i < module.pairs.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i + 1);
        ASSERT_EQ(table.FirstSide(index), module.pairs[i].first) << "pair " << index;
        ASSERT_EQ(table.SecondSide(index), module.pairs[i].second) << "pair " << index;
    }
}

// ---- More pairs than the table holds --------------------------------------

struct OverCapacityCase {
    std::string name;
    Text file;
    std::string (*pairLine)(int n); // the lines of pair n
    std::string head;
};

std::string lrnPair(int n) {
    const std::string number = std::to_string(n);
    return "w" + number + "\n\xF1" + number + "\n"; // "wN", "сN"
}

std::string dicPair(int n) {
    const std::string number = std::to_string(n);
    return "w" + number + "=\xF1" + number + "\n";
}

class OverCapacity : public DrillTest, public ::testing::WithParamInterface<OverCapacityCase> {};

// 1,000,001 pairs: the first 1,000,000 are loaded and asked, the box says the
// rest was left, and the text of the last pair is not stored anywhere.
TEST_P(OverCapacity, LoadsTheFirstMillionPairsAndSaysSo) {
    const OverCapacityCase &row = GetParam();
    std::string bytes = row.head;
    bytes.reserve(20'000'000);
    std::size_t units = 0;
    for (int n = 1; n <= PairTable::Capacity + 1; ++n) {
        bytes += row.pairLine(n);
        if (n <= PairTable::Capacity) {
            units += 2 * (1 + std::to_string(n).size());
        }
    }
    open(row.file, std::move(bytes));

    EXPECT_EQ(drill.table().PairCount(), PairTable::Capacity);
    EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"1000000");
    EXPECT_EQ(window.log.back(), "info:" + utf8(kTruncatedModuleMessage));
    EXPECT_EQ(drill.table().FirstSide(1), u"w1");
    EXPECT_EQ(drill.table().SecondSide(PairTable::Capacity), u"с1000000");
    EXPECT_EQ(drill.table().FirstSide(PairTable::Capacity), u"w1000000");
    EXPECT_EQ(drill.table().pooledUnits(), units) << "only the first million pairs are stored";
    EXPECT_GE(drill.state().CurrentIndex, 1);
    EXPECT_LE(drill.state().CurrentIndex, PairTable::Capacity);
}

INSTANTIATE_TEST_SUITE_P(Modules, OverCapacity,
                         ::testing::Values(OverCapacityCase{"lrn", u"big.lrn", lrnPair,
                                                            "Eng\nRus\n"},
                                           OverCapacityCase{"dic", u"big.dic", dicPair, ""}),
                         rowName<OverCapacityCase>);

// ---- A line of 200 MB --------------------------------------------------------

// A window that keeps of each caption only its length and every 4099th letter,
// so that a huge caption costs the test no copy of its own. Random order, the
// second side asked, run 1 and gap 0, sound off.
class SamplingWindow final : public DrillWindow {
public:
    static constexpr std::size_t kStride = 4099;
    struct Sample {
        std::size_t length = 0;
        Text letters;
    };

    explicit SamplingWindow(Text file)
        : m_file(std::move(file)) {}

    const Sample &caption(Caption caption) const { return m_captions.at(caption); }
    const std::vector<std::string> &errors() const { return m_errors; }

    std::optional<Text> selectedFile() const override { return m_file; }
    Text text(TextField) const override { return {}; }
    void setText(TextField, TextView) override {}
    std::int32_t value(NumberField field) const override {
        return field == NumberField::SpinEdit3 ? 1 : 0;
    }
    void setValue(NumberField, std::int32_t) override {}
    bool isChecked(Toggle toggle) const override {
        return toggle == Toggle::RadioButton2 || toggle == Toggle::RadioButton4;
    }
    void setCaption(Caption caption, TextView text) override {
        Sample &sample = m_captions[caption];
        sample.length = text.size();
        sample.letters.clear();
        for (std::size_t i = 0; i < text.size(); i += kStride) {
            sample.letters.push_back(text[i]);
        }
    }
    void setChoices(const Choices &) override {}
    void showInformation(TextView message) override { m_errors.push_back(utf8(message)); }
    void showError(TextView message) override { m_errors.push_back(utf8(message)); }
    void playSound(std::string_view) override {}

private:
    Text m_file;
    std::map<Caption, Sample> m_captions;
    std::vector<std::string> m_errors;
};

// The line is the second side of the one pair, so it is the prompt: it is
// decoded into the table once and shown, and the table stores the text and
// nothing more.
TEST(LongLine, TwoHundredMegabytesLoadAndShow) {
    constexpr std::uint64_t kLength = 200ull << 20;
    // Letters of both scripts, digits, a tab and a NUL; no line end, no Ctrl-Z.
    const std::string body = "Lorem ipsum \xE4\xEE\xEB\xEE\xF0 sit 0123456789\t\0amet, "s;
    const auto letterAt = [&body](std::uint64_t i) {
        return decodeModuleByte(static_cast<unsigned char>(body[i % body.size()]));
    };
    RepeatingFiles files("Eng\nRus\nx\n", body, kLength);
    SamplingWindow window(u"long.lrn");
    Drill drill(window, files, [] { return 1u; });
    drill.OpenModule();

    EXPECT_EQ(window.errors(), std::vector<std::string>{});
    const PairTable &table = drill.table();
    ASSERT_EQ(table.PairCount(), 1);
    EXPECT_EQ(table.FirstSide(1), u"x");
    const TextView line = table.SecondSide(1);
    ASSERT_EQ(line.size(), kLength);
    EXPECT_EQ(line.back(), letterAt(kLength - 1));
    EXPECT_EQ(table.pooledUnits(), kLength + 1);

    const SamplingWindow::Sample &prompt = window.caption(Caption::Label2);
    ASSERT_EQ(prompt.length, kLength);
    for (std::size_t i = 0; i < prompt.letters.size(); ++i) {
        ASSERT_EQ(prompt.letters[i], letterAt(i * SamplingWindow::kStride)) << "letter " << i;
        ASSERT_EQ(line[i * SamplingWindow::kStride], prompt.letters[i]) << "letter " << i;
    }
    EXPECT_EQ(window.caption(Caption::Label1).letters, u"?");
}

// ---- Binary junk -------------------------------------------------------------

struct JunkCase {
    std::string name;
    std::string bytes;
};

std::string everyByteValue(bool withCtrlZ) {
    std::string bytes;
    for (int round = 0; round < 64; ++round) {
        for (int value = 0; value < 256; ++value) {
            if (value != 26 || withCtrlZ) {
                bytes.push_back(static_cast<char>(value));
            }
        }
    }
    return bytes;
}

class Junk : public DrillTest, public ::testing::WithParamInterface<JunkCase> {};

// Whatever the bytes, both formats load them by the line rules and decode every
// byte as its letter of the code page.
TEST_P(Junk, LoadsByTheLineRulesInBothFormats) {
    const std::string &bytes = GetParam().bytes;
    for (const Text name : {u"junk.lrn", u"junk.dic"}) {
        SCOPED_TRACE(utf8(name));
        open(name, bytes);
        ASSERT_FALSE(window.log.empty());
        EXPECT_FALSE(window.log.back().starts_with("error:")) << window.log.back();
        const model::Module expected =
            formatOfName(name) == ModuleFormat::Lrn ? model::lrn(bytes) : model::dic(bytes);
        EXPECT_EQ(drill.FirstCaption(), expected.firstCaption);
        EXPECT_EQ(drill.SecondCaption(), expected.secondCaption);
        expectTableHolds(drill.table(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, Junk,
                         ::testing::Values(JunkCase{"nul bytes", std::string(1 << 20, '\0')},
                                           JunkCase{"every byte value", everyByteValue(false)},
                                           JunkCase{"every byte value, Ctrl-Z too",
                                                    everyByteValue(true)},
                                           JunkCase{"random bytes", junkBytes(1 << 20)}),
                         rowName<JunkCase>);

// ---- CR and Ctrl-Z at every position -------------------------------------------

struct InsertionCase {
    std::string name;
    ModuleFormat format;
    std::string module;
    std::string inserted;
};

class Insertions : public ::testing::TestWithParam<InsertionCase> {};

// The bytes inserted at each position in turn, read with the whole file at once
// and with the reads cut short, give what the model reads.
TEST_P(Insertions, ReadAsTheModelAtEveryPosition) {
    const InsertionCase &row = GetParam();
    for (std::size_t at = 0; at <= row.module.size(); ++at) {
        std::string bytes = row.module;
        bytes.insert(at, row.inserted);
        const model::Module expected =
            row.format == ModuleFormat::Lrn ? model::lrn(bytes) : model::dic(bytes);
        for (const std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE("at " + std::to_string(at) + ", reads of " + std::to_string(chunk));
            MemoryFiles files;
            files.add(u"m", bytes).chunk = chunk;
            StagedModule module;
            ASSERT_TRUE(loadModule(files, u"m", row.format, module).ok());
            EXPECT_EQ(module.firstCaption, expected.firstCaption);
            EXPECT_EQ(module.secondCaption, expected.secondCaption);
            ASSERT_EQ(module.pairs.size(), expected.pairs.size());
            for (std::size_t i = 0; i < expected.pairs.size(); ++i) {
                EXPECT_EQ(module.first(i), expected.pairs[i].first) << "pair " << i + 1;
                EXPECT_EQ(module.second(i), expected.pairs[i].second) << "pair " << i + 1;
            }
        }
    }
}

const std::string kLrn = "Eng\r\nRus\r\nab\r\ncd\nef\n\ngh";
const std::string kDic = "a=b\tc\r\n=\n\td=e=f\r\n\nlast";

INSTANTIATE_TEST_SUITE_P(
    Modules, Insertions,
    ::testing::Values(InsertionCase{"lrn CR", ModuleFormat::Lrn, kLrn, "\r"},
                      InsertionCase{"lrn two CRs", ModuleFormat::Lrn, kLrn, "\r\r"},
                      InsertionCase{"lrn Ctrl-Z", ModuleFormat::Lrn, kLrn, "\x1a"},
                      InsertionCase{"lrn CR Ctrl-Z", ModuleFormat::Lrn, kLrn, "\r\x1a"},
                      InsertionCase{"lrn Ctrl-Z CR LF", ModuleFormat::Lrn, kLrn, "\x1a\r\n"},
                      InsertionCase{"dic CR", ModuleFormat::Dic, kDic, "\r"},
                      InsertionCase{"dic two CRs", ModuleFormat::Dic, kDic, "\r\r"},
                      InsertionCase{"dic Ctrl-Z", ModuleFormat::Dic, kDic, "\x1a"},
                      InsertionCase{"dic CR Ctrl-Z", ModuleFormat::Dic, kDic, "\r\x1a"},
                      InsertionCase{"dic CR LF", ModuleFormat::Dic, kDic, "\r\n"}),
    rowName<InsertionCase>);

} // namespace
} // namespace kvizor::testing
