// SPDX-License-Identifier: GPL-3.0-or-later

// The drill as a state machine: the input opens a small module of its own
// bytes, then plays a sequence of the user's events on the stand-in window
// (letters, words and picks, the radio buttons - both of a group cleared too -,
// the sound switch, run and gap values in and out of their ranges, edited
// counts, other modules that open or fail, PresentNext). After every event the
// question on screen, the cursor, the table and the score must be consistent.

#include "check.h"

#include "engine/codepage.h"
#include "engine/drill.h"
#include "engine/moduleloader.h"
#include "engine/score.h"
#include "support/fakewindow.h"
#include "support/memoryfiles.h"
#include "support/modulemodel.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kvizor;
using kvizor::testing::FakeWindow;
using kvizor::testing::MemoryFiles;
namespace model = kvizor::testing::model;

constexpr int kMaxEvents = 64;

// Three modules, one of them named in capitals, and a file of another type.
const std::array<Text, 4> kNames = {u"a.lrn", u"b.dic", u"c.LRN", u"d.txt"};

// Texts a spin field may hold besides its range: out of range, signed, not a number.
constexpr std::array<std::u16string_view, 12> kOddNumbers = {
    u"0", u"256", u"300", u"-1", u"-255",        u"abc",
    u"",  u"+7",  u"007", u"1x", u"99999999999", u"-2147483648"};

Text decoded(std::string_view bytes) {
    Text text;
    for (const char byte : bytes) {
        text.push_back(decodeModuleByte(static_cast<unsigned char>(byte)));
    }
    return text;
}

bool sameQuestion(const QuizState &a, const QuizState &b) {
    return a.CurrentIndex == b.CurrentIndex && a.NextIndex == b.NextIndex &&
           a.CurFirst == b.CurFirst && a.CurSecond == b.CurSecond && a.PromptText == b.PromptText &&
           a.AnswerText == b.AnswerText && a.MaskText == b.MaskText &&
           a.HiddenLetters == b.HiddenLetters && a.MaskRun == b.MaskRun && a.MaskGap == b.MaskGap;
}

bool logHas(const std::vector<std::string> &log, std::string_view prefix) {
    return std::any_of(log.begin(), log.end(),
                       [prefix](const std::string &line) { return line.starts_with(prefix); });
}

class Session {
public:
    Session()
        : m_drill(m_window, m_files, [this] { return ++m_seeds; }) {
        m_window.attach(m_drill);
    }

    void run(FuzzedDataProvider &in) {
        open(in);
        settle();
        for (int i = 0; i < kMaxEvents && in.remaining_bytes() > 0; ++i) {
            m_window.log.clear();
            const std::int32_t shown = m_drill.state().CurrentIndex;
            event(in);
            if (m_drill.state().CurrentIndex != shown) {
                m_stale = false;
            }
            settle();
        }
    }

private:
    const QuizState &state() const { return m_drill.state(); }

    void event(FuzzedDataProvider &in) {
        const Text wrongCount = m_window.numberText(NumberField::SpinEdit6);
        switch (in.ConsumeIntegralInRange(0, 12)) {
        case 0:
            open(in);
            break;
        case 1:
            typeLetter(in);
            FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit6) == wrongCount);
            break;
        case 2: {
            Text typed = m_window.text(TextField::Edit1);
            if (!typed.empty()) {
                typed.pop_back();
            }
            m_window.type(TextField::Edit1, typed);
            FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit6) == wrongCount);
            break;
        }
        case 3:
            m_window.type(TextField::Edit2, answerLike(in, m_window.text(TextField::Edit2)));
            FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit6) == wrongCount);
            break;
        case 4: {
            const Choices &choices = m_window.choices();
            m_window.type(TextField::ComboBox1,
                          choices[in.ConsumeIntegralInRange<std::size_t>(0, 5)]);
            break;
        }
        case 5:
            m_window.type(TextField::ComboBox1,
                          answerLike(in, m_window.text(TextField::ComboBox1)));
            break;
        case 6: {
            constexpr std::array<Toggle, 4> buttons = {Toggle::RadioButton1, Toggle::RadioButton2,
                                                       Toggle::RadioButton3, Toggle::RadioButton4};
            m_window.select(buttons[in.ConsumeIntegralInRange<std::size_t>(0, 3)]);
            break;
        }
        case 7:
            // Both buttons of a group cleared, as a settings file can leave them.
            if (in.ConsumeBool()) {
                m_window.setChecked(Toggle::RadioButton1, false);
                m_window.setChecked(Toggle::RadioButton2, false);
            } else {
                m_window.setChecked(Toggle::RadioButton3, false);
                m_window.setChecked(Toggle::RadioButton4, false);
            }
            break;
        case 8:
            m_window.setChecked(Toggle::CheckBox1, !m_window.isChecked(Toggle::CheckBox1));
            break;
        case 9:
            m_window.typeNumber(NumberField::SpinEdit3, spinText(in, 1));
            break;
        case 10:
            m_window.typeNumber(NumberField::SpinEdit1, spinText(in, 0));
            break;
        case 11: {
            const NumberField field =
                in.ConsumeBool() ? NumberField::SpinEdit5 : NumberField::SpinEdit6;
            m_window.typeNumber(
                field, in.ConsumeBool()
                           ? decimal(in.ConsumeIntegral<std::int32_t>())
                           : Text(kOddNumbers[in.ConsumeIntegralInRange<std::size_t>(0, 11)]));
            break;
        }
        default:
            m_drill.PresentNext(static_cast<AnswerField>(in.ConsumeIntegralInRange(0, 3)));
            break;
        }
        if (!m_window.isChecked(Toggle::CheckBox1)) {
            FUZZ_CHECK(!logHas(m_window.log, "sound:"));
        }
    }

    // A letter typed at the end of the letter field: one of the closed letters,
    // one of the answer, any letter, or a pasted text.
    void typeLetter(FuzzedDataProvider &in) {
        Text typed = m_window.text(TextField::Edit1);
        const Text &hidden = state().HiddenLetters;
        const Text &answer = state().AnswerText;
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            typed.push_back(
                hidden.empty()
                    ? u'a'
                    : hidden[in.ConsumeIntegralInRange<std::size_t>(0, hidden.size() - 1)]);
            break;
        case 1:
            typed.push_back(
                answer.empty()
                    ? u'?'
                    : answer[in.ConsumeIntegralInRange<std::size_t>(0, answer.size() - 1)]);
            break;
        case 2:
            typed.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
            break;
        default:
            typed = decoded(in.ConsumeRandomLengthString(8));
            break;
        }
        m_window.type(TextField::Edit1, typed);
    }

    // The answer, a beginning of it, the field's text with a letter more, or any text.
    Text answerLike(FuzzedDataProvider &in, Text current) {
        const Text &answer = state().AnswerText;
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return answer;
        case 1:
            return answer.substr(0, in.ConsumeIntegralInRange<std::size_t>(0, answer.size()));
        case 2:
            current.push_back(decodeModuleByte(in.ConsumeIntegral<unsigned char>()));
            return current;
        default:
            return decoded(in.ConsumeRandomLengthString(12));
        }
    }

    static Text spinText(FuzzedDataProvider &in, std::int32_t minimum) {
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            return Text(kOddNumbers[in.ConsumeIntegralInRange<std::size_t>(0, 11)]);
        }
        return decimal(in.ConsumeIntegralInRange<std::int32_t>(minimum, 255));
    }

    int opens() const {
        return m_files.opens(kNames[0]) + m_files.opens(kNames[1]) + m_files.opens(kNames[2]);
    }

    // Selects a module (or nothing) and opens it, with or without a failure of
    // the file, and checks what the open did.
    void open(FuzzedDataProvider &in) {
        const std::size_t which = in.ConsumeIntegralInRange<std::size_t>(0, kNames.size());
        const std::string bytes = in.ConsumeRandomLengthString(256);
        const int failure = in.ConsumeIntegralInRange(0, 7);
        constexpr std::array<int, 5> errors = {ENOENT, EACCES, EMFILE, EIO, EISDIR};
        const int error = errors[in.ConsumeIntegralInRange<std::size_t>(0, errors.size() - 1)];

        bool mayFail = true;
        bool mustFail = true;
        ModuleFormat format = ModuleFormat::None;
        if (which == kNames.size()) {
            m_window.selectFile(std::nullopt);
        } else {
            const Text &name = kNames[which];
            format = formatOfName(name);
            MemoryFiles::File &file = m_files.add(name, bytes);
            file.chunk = in.ConsumeIntegralInRange<std::size_t>(0, 8);
            switch (failure) {
            case 3:
                file.openError = error;
                break;
            case 4: {
                file.readError = error;
                file.failReadAt = in.ConsumeIntegralInRange<std::size_t>(0, bytes.size());
                // Every byte up to the first Ctrl-Z, that one too, is read, and
                // without one the end of the file.
                const std::size_t stop = bytes.find('\x1a');
                mustFail = file.failReadAt <= (stop == bytes.npos ? bytes.size() : stop + 1);
                break;
            }
            case 5:
                file.closeError = error;
                break;
            case 6:
                // The second open of this one: a dictionary's second pass.
                m_files.failOpenNumber(opens() + 2, error);
                mustFail = format == ModuleFormat::Dic;
                mayFail = mustFail;
                break;
            default:
                mayFail = false;
                mustFail = false;
                break;
            }
            m_window.selectFile(name);
        }

        const QuizState before = state();
        const Choices choices = m_window.choices();
        const Text right = m_window.numberText(NumberField::SpinEdit5);
        const Text first = m_drill.FirstCaption();
        const Text second = m_drill.SecondCaption();
        m_window.log.clear();
        m_drill.OpenModule();
        m_files.failOpenNumber(0, 0);

        if (which == kNames.size() || format == ModuleFormat::None) {
            // Nothing selected: only the box. Another type: nothing at all.
            if (which == kNames.size()) {
                FUZZ_CHECK(m_window.log == std::vector<std::string>{"info:Файл не выбран"});
            } else {
                FUZZ_CHECK(m_window.log.empty());
            }
            FUZZ_CHECK(sameQuestion(before, state()));
            FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit5) == right);
            return;
        }
        FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit5) == u"0");
        FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit6) == u"0");
        const bool failed = logHas(m_window.log, "error:");
        if (failed) {
            // The error box, and the previous module and question as they were.
            FUZZ_CHECK(mayFail);
            FUZZ_CHECK(m_window.log.back() == "error:" + testing::utf8(ioErrorText(error)) + ".");
            FUZZ_CHECK(sameQuestion(before, state()));
            FUZZ_CHECK(m_window.choices() == choices);
            FUZZ_CHECK(m_drill.FirstCaption() == first && m_drill.SecondCaption() == second);
            return;
        }
        FUZZ_CHECK(!mustFail);
        const model::Module expected =
            format == ModuleFormat::Lrn ? model::lrn(bytes) : model::dic(bytes);
        FUZZ_CHECK(m_drill.FirstCaption() == expected.firstCaption);
        FUZZ_CHECK(m_drill.SecondCaption() == expected.secondCaption);
        if (m_shadow.size() < expected.pairs.size()) {
            m_shadow.resize(expected.pairs.size());
        }
        std::copy(expected.pairs.begin(), expected.pairs.end(), m_shadow.begin());
        m_count = static_cast<std::int32_t>(expected.pairs.size());
        if (!m_window.isChecked(Toggle::RadioButton3) &&
            !m_window.isChecked(Toggle::RadioButton4)) {
            // Nothing was presented: the pair on screen is one of the previous module.
            m_stale = true;
        }
    }

    // The invariants that hold between any two events.
    void settle() {
        const QuizState &s = state();
        const PairTable &table = m_drill.table();

        // The table: the pairs of the module opened last, and above them what
        // earlier modules left.
        FUZZ_CHECK(table.PairCount() == m_count);
        FUZZ_CHECK(table.PairCount() >= 0 && table.PairCount() <= PairTable::Capacity);
        for (std::size_t i = 0; i < m_shadow.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i + 1);
            FUZZ_CHECK(sameText(table.FirstSide(index), m_shadow[i].first));
            FUZZ_CHECK(sameText(table.SecondSide(index), m_shadow[i].second));
        }
        const std::int32_t top = std::max(table.PairCount(), 1);

        // The cursor and the pair on screen.
        FUZZ_CHECK(s.NextIndex >= 0 && s.NextIndex <= top);
        FUZZ_CHECK(!m_cursorSet || s.NextIndex != 0);
        m_cursorSet = m_cursorSet || s.NextIndex != 0;
        FUZZ_CHECK(s.CurrentIndex >= 0 && s.CurrentIndex <= PairTable::Capacity);
        FUZZ_CHECK(!m_presented || s.CurrentIndex != 0);
        m_presented = m_presented || s.CurrentIndex != 0;
        if (m_presented && !m_stale) {
            FUZZ_CHECK(s.CurrentIndex <= top);
            FUZZ_CHECK(s.CurFirst == table.FirstSide(s.CurrentIndex));
            FUZZ_CHECK(s.CurSecond == table.SecondSide(s.CurrentIndex));
        }

        // The mask: as long as the answer, its open letters the answer's, its
        // closed ones "?" or the letter opened there; the closed letters in order.
        if (s.MaskRun >= 1) {
            FUZZ_CHECK(s.MaskText.size() == s.AnswerText.size());
            const std::size_t period = std::size_t{s.MaskRun} + s.MaskGap;
            Text hidden;
            for (std::size_t p = 0; p < s.AnswerText.size(); ++p) {
                if (p % period < s.MaskRun) {
                    hidden.push_back(s.AnswerText[p]);
                    FUZZ_CHECK(s.MaskText[p] == u'?' || s.MaskText[p] == s.AnswerText[p]);
                } else {
                    FUZZ_CHECK(s.MaskText[p] == s.AnswerText[p]);
                }
            }
            FUZZ_CHECK(hidden == s.HiddenLetters);
        } else {
            FUZZ_CHECK(s.HiddenLetters.empty());
            FUZZ_CHECK(s.MaskText == (s.MaskGap > 0 ? s.AnswerText : Text()));
        }

        // The answer stands in the list at a place from the second to the sixth.
        const Choices &choices = m_window.choices();
        FUZZ_CHECK(std::find(choices.begin() + 1, choices.end(), s.AnswerText) != choices.end());

        // The window shows what the engine holds.
        m_shown = m_shown || logHas(m_window.log, "Label2=");
        if (m_shown) {
            FUZZ_CHECK(m_window.caption(Caption::Label2) == s.PromptText);
            FUZZ_CHECK(m_window.caption(Caption::Label1) == s.MaskText);
        }
        FUZZ_CHECK(m_window.caption(Caption::RadioButton1) == m_drill.FirstCaption());
        FUZZ_CHECK(m_window.caption(Caption::RadioButton2) == m_drill.SecondCaption());
        FUZZ_CHECK(m_window.numberText(NumberField::SpinEdit2) == decimal(table.PairCount()));
        const std::optional<std::int64_t> percent = percentOf(
            m_window.value(NumberField::SpinEdit5), m_window.value(NumberField::SpinEdit6));
        if (percent) {
            FUZZ_CHECK(m_window.caption(Caption::Label3) == percentCaption(*percent));
        }
    }

    FakeWindow m_window;
    MemoryFiles m_files;
    std::uint64_t m_seeds = 0;
    Drill m_drill;
    std::vector<model::Pair> m_shadow; // the table as the model has it, entry i + 1 at i
    std::int32_t m_count = 0;          // and its PairCount
    bool m_stale = false;              // the pair on screen may be one of a module opened before
    bool m_presented = false;          // a pair has been presented
    bool m_cursorSet = false;          // the sequential cursor has been set
    bool m_shown = false;              // the prompt and the mask have been shown
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Session session;
    session.run(in);
    return 0;
}
