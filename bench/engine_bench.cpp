// SPDX-License-Identifier: GPL-3.0-or-later

// In-process benchmarks of the drill's hot paths: loading a module, building
// the mask of a long answer, and presenting the next question.

#include "engine/drill.h"
#include "engine/mask.h"
#include "engine/moduleloader.h"

#include <benchmark/benchmark.h>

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

namespace {

using namespace kvizor;

// A module held in memory, so that the benchmark measures decoding and
// storing rather than the disk.
class MemoryModule final : public FileOpener {
public:
    explicit MemoryModule(std::string bytes)
        : m_bytes(std::move(bytes)) {}

    // Ignores the name and the error slot, and each call returns a fresh Source that starts at the
    // first byte, so every benchmark iteration reads the whole module again.
    std::unique_ptr<ByteSource> open(TextView, int &) override {
        return std::make_unique<Source>(m_bytes);
    }

private:
    // Source keeps a reference to the owning MemoryModule's string, so it must not outlive the
    // MemoryModule that opened it.
    class Source final : public ByteSource {
    public:
        explicit Source(const std::string &bytes)
            : m_bytes(bytes) {}
        std::size_t read(unsigned char *buffer, std::size_t capacity, int &) override {
            // Gives out at most what is left; once m_offset reaches the end it returns 0 and
            // leaves the error slot untouched.
            const std::size_t count = std::min(capacity, m_bytes.size() - m_offset);
            std::memcpy(buffer, m_bytes.data() + m_offset, count);
            m_offset += count;
            return count;
        }
        // Reports the full size whatever has been read so far.
        std::optional<std::uint64_t> sizeHint() const override { return m_bytes.size(); }
        int close() override { return 0; }

    private:
        const std::string &m_bytes;
        std::size_t m_offset = 0;
    };

    std::string m_bytes;
};

// A window that only keeps what the engine writes.
class QuietWindow final : public DrillWindow {
public:
    std::optional<Text> selectedFile() const override { return m_selected; }
    Text text(TextField field) const override { return m_texts.at(field); }
    void setText(TextField field, TextView text) override { m_texts[field] = text; }
    std::int32_t value(NumberField field) const override { return m_numbers.at(field); }
    void setValue(NumberField field, std::int32_t value) override { m_numbers[field] = value; }
    // RadioButton2 always counts as checked, so ApplyDirection asks the second side; m_order picks
    // the order, and RadioButton4 makes PresentNext draw pairs at random.
    bool isChecked(Toggle toggle) const override {
        return toggle == Toggle::RadioButton2 || toggle == m_order;
    }
    void setCaption(Caption, TextView text) override { benchmark::DoNotOptimize(text.data()); }
    void setChoices(const Choices &choices) override { benchmark::DoNotOptimize(&choices); }
    void showInformation(TextView) override {}
    void showError(TextView) override {}
    void playSound(std::string_view) override {}

    Toggle m_order = Toggle::RadioButton4;
    std::optional<Text> m_selected;
    // The maps are filled in advance because text() and value() use at(), which throws for a
    // missing key; SpinEdit3 and SpinEdit1 are the two values that Drill::BuildMask passes on to
    // kvizor::BuildMask.
    std::map<TextField, Text> m_texts{
        {TextField::Edit1, {}}, {TextField::Edit2, {}}, {TextField::ComboBox1, {}}};
    std::map<NumberField, std::int32_t> m_numbers{{NumberField::SpinEdit1, 0},
                                                  {NumberField::SpinEdit2, 0},
                                                  {NumberField::SpinEdit3, 1},
                                                  {NumberField::SpinEdit5, 0},
                                                  {NumberField::SpinEdit6, 0}};
};

// Writes n in base 26, least significant digit first, each digit added to base: n = 27 with 'a'
// gives 27 % 26 = 1, then 1, so "bb"; n = 0 gives the single character base.
std::string word(std::uint32_t n, char base) {
    std::string text;
    do {
        text.push_back(static_cast<char>(base + static_cast<char>(n % 26)));
        n /= 26;
    } while (n != 0);
    return text;
}

// `pairs` lines "latin=cyrillic" in the module code page.
std::string dictionary(std::uint32_t pairs) {
    std::string bytes;
    for (std::uint32_t i = 0; i < pairs; ++i) {
        // The second word uses the bytes 0xE0 to 0xF9, and each line ends in CR LF.
        bytes += word(i, 'a') + "=" + word(i, static_cast<char>(0xE0)) + "\r\n";
    }
    return bytes;
}

void LoadDictionary(benchmark::State &state) {
    // The module text is built once, outside the timed loop.
    MemoryModule files(dictionary(static_cast<std::uint32_t>(state.range(0))));
    for (auto _ : state) {
        // Each iteration stages and commits a new table, so the time covers both decoding and
        // commit.
        StagedModule module;
        LoadStatus status = loadModule(files, u"m.dic", ModuleFormat::Dic, module);
        benchmark::DoNotOptimize(status);
        PairTable table;
        table.commit(std::move(module));
        benchmark::DoNotOptimize(table.PairCount());
    }
    // Items are iterations times pairs, so the report gives pairs per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadDictionary)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BuildMaskOfALongAnswer(benchmark::State &state) {
    const Text answer(300, u'ж');
    for (auto _ : state) {
        Mask mask = BuildMask(answer, 2, 1);
        benchmark::DoNotOptimize(mask.maskText.data());
    }
}
BENCHMARK(BuildMaskOfALongAnswer);

void PresentNextInRandomOrder(benchmark::State &state) {
    QuietWindow window;
    MemoryModule files(dictionary(1'000'000));
    // A fixed seed makes every run draw the same sequence of pairs and choices.
    Drill drill(window, files, [] { return 42; });
    // OpenModule reads the selection through selectedFile(), so it must be set first; opening
    // loads the module and presents its first pair.
    window.m_selected = u"m.dic";
    drill.OpenModule();
    for (auto _ : state) {
        // With AnswerField::None no field is emptied, so each iteration costs one draw,
        // presentation, choice list and mask.
        drill.PresentNext(AnswerField::None);
    }
}
BENCHMARK(PresentNextInRandomOrder);

} // namespace
