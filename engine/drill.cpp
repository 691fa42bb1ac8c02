// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/drill.h"

#include "engine/mask.h"
#include "engine/messages.h"
#include "engine/moduleloader.h"
#include "engine/score.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace kvizor {

namespace {

// Paths passed to playSound, relative to the current directory.
constexpr std::string_view kRightCue = "speech/right.wav";
constexpr std::string_view kWrongCue = "speech/wrong.wav";

// Maps the field that took a right answer to the field to empty; None empties nothing, and the
// final return covers values outside the enumeration.
std::optional<TextField> textFieldOf(AnswerField field) {
    switch (field) {
    case AnswerField::None:
        return std::nullopt;
    case AnswerField::Edit1:
        return TextField::Edit1;
    case AnswerField::Edit2:
        return TextField::Edit2;
    case AnswerField::ComboBox1:
        return TextField::ComboBox1;
    }
    return std::nullopt;
}

} // namespace

// The seed source is only stored; the generator is seeded in seedRandom, which OpenModule calls.
Drill::Drill(DrillWindow &window, FileOpener &files, SeedSource seeds)
    : m_window(window)
    , m_files(files)
    , m_seeds(std::move(seeds)) {}

void Drill::seedRandom() {
    m_random.seed(m_seeds());
}

// A failed open or read changes nothing that the previous module showed: the
// module is read in full before any of it reaches the table or the window.
void Drill::OpenModule() {
    const std::optional<Text> selected = m_window.selectedFile();
    if (!selected) {
        m_window.showInformation(kNoFileSelected);
        return;
    }
    const ModuleFormat format = formatOfName(*selected);
    if (format == ModuleFormat::None) {
        return;
    }
    // Both counts are zeroed and the generator reseeded before the load is tried; each setValue
    // runs SpinEdit5Change or SpinEdit6Change and so UpdatePercent.
    m_window.setValue(NumberField::SpinEdit5, 0);
    m_window.setValue(NumberField::SpinEdit6, 0);
    seedRandom();
    m_moduleFileName = *selected;

    StagedModule module;
    const LoadStatus status = loadModule(m_files, m_moduleFileName, format, module);
    if (!status.ok()) {
        m_window.showError(status.message());
        return;
    }
    // Read before the module is moved into the table.
    const bool truncated = module.truncated;
    m_firstCaption = std::move(module.firstCaption);
    m_secondCaption = std::move(module.secondCaption);
    m_window.setCaption(Caption::RadioButton1, m_firstCaption);
    m_window.setCaption(Caption::RadioButton2, m_secondCaption);
    m_table.commit(std::move(module));

    m_window.setValue(NumberField::SpinEdit2, m_table.PairCount());
    // Sequential order starts at pair 1; the first question is shown before any truncation notice
    // appears.
    m_state.NextIndex = 1;
    PresentNext(AnswerField::None);
    if (truncated) {
        m_window.showInformation(kTruncatedModuleMessage);
    }
}

// The draw plus one gives a 1-based index into the table.
std::int32_t Drill::randomPair() {
    return static_cast<std::int32_t>(m_random(static_cast<std::uint32_t>(m_table.PairCount()))) + 1;
}

// The sides are copied first because ApplyDirection, the choice list and the mask all build on
// them; then the screen is updated.
void Drill::PresentPair(std::int32_t index) {
    m_state.CurrentIndex = index;
    m_state.CurSecond = m_table.SecondSide(index);
    m_state.CurFirst = m_table.FirstSide(index);
    ApplyDirection();
    BuildMask();
    show();
}

void Drill::show() {
    m_window.setCaption(Caption::Label2, m_state.PromptText);
    m_window.setCaption(Caption::Label1, m_state.MaskText);
}

void Drill::askFirstSide() {
    m_state.PromptText = m_state.CurFirst;
    m_state.AnswerText = m_state.CurSecond;
    BuildChoices(Side::Second);
}

void Drill::askSecondSide() {
    m_state.PromptText = m_state.CurSecond;
    m_state.AnswerText = m_state.CurFirst;
    BuildChoices(Side::First);
}

// When neither direction button is checked, the prompt and the answer keep their previous values.
void Drill::ApplyDirection() {
    if (m_window.isChecked(Toggle::RadioButton2)) {
        askSecondSide();
    } else if (m_window.isChecked(Toggle::RadioButton1)) {
        askFirstSide();
    }
}

// Five candidates drawn with replacement from the answer's side, then the answer
// inserted after one to five of them: never first.
void Drill::BuildChoices(Side side) {
    Choices choices;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int32_t pair = randomPair();
        choices[i] = side == Side::First ? m_table.FirstSide(pair) : m_table.SecondSide(pair);
    }
    // With place 2 the loop moves candidates 4, 3 and 2 into slots 5, 4 and 3, and the answer
    // takes slot 2; with place 5 the loop does nothing and the answer fills the empty slot 5.
    const std::size_t place = std::size_t{m_random(5)} + 1;
    for (std::size_t i = 5; i > place; --i) {
        choices[i] = std::move(choices[i - 1]);
    }
    choices[place] = m_state.AnswerText;
    m_window.setChoices(choices);
}

// The mask values are read when the pair is built, and run and gap are kept for Edit1Change.
void Drill::BuildMask() {
    Mask mask = kvizor::BuildMask(m_state.AnswerText, m_window.value(NumberField::SpinEdit3),
                                  m_window.value(NumberField::SpinEdit1));
    m_state.MaskText = std::move(mask.maskText);
    m_state.HiddenLetters = std::move(mask.hiddenLetters);
    m_state.MaskRun = mask.run;
    m_state.MaskGap = mask.gap;
}

// Wraps around: with 3 pairs the cursor goes 3, then 1.
void Drill::AdvanceCursor() {
    m_state.NextIndex = m_state.NextIndex + 1;
    if (m_state.NextIndex > m_table.PairCount()) {
        m_state.NextIndex = 1;
    }
}

// When neither order button is checked, nothing is presented and no field is emptied; the field is
// emptied only after the new pair is on screen.
void Drill::PresentNext(AnswerField field) {
    const std::optional<TextField> emptied = textFieldOf(field);
    if (m_window.isChecked(Toggle::RadioButton4)) {
        PresentPair(randomPair());
        if (emptied) {
            m_window.setText(*emptied, u"");
        }
    } else if (m_window.isChecked(Toggle::RadioButton3)) {
        PresentPair(m_state.NextIndex);
        if (emptied) {
            m_window.setText(*emptied, u"");
        }
        AdvanceCursor();
    }
}

// The same pair is asked the other way round without a new draw; emptying Edit2 runs Edit2Change
// against the new answer.
void Drill::RadioButton1Click() {
    askFirstSide();
    BuildMask();
    show();
    m_window.setText(TextField::Edit2, u"");
}

void Drill::RadioButton2Click() {
    askSecondSide();
    BuildMask();
    show();
    m_window.setText(TextField::Edit2, u"");
}

// Pair 1 is shown and the cursor moves to 2, or back to 1 when the table holds a single pair.
void Drill::RadioButton3Click() {
    m_state.NextIndex = 1;
    PresentPair(1);
    AdvanceCursor();
}

void Drill::RadioButton4Click() {
    PresentPair(randomPair());
}

// Opens every closed occurrence of the field's last letter; the answer counts
// once the mask shows all of it. Letters that are not closed do nothing.
void Drill::Edit1Change() {
    const Text typed = m_window.text(TextField::Edit1);
    if (typed.empty()) {
        return;
    }
    // Only the last character typed counts: for an answer "kitten" whose hidden letters are "tt",
    // typing "t" opens both places.
    const char16_t letter = typed.back();
    const Text &hidden = m_state.HiddenLetters;
    if (hidden.find(letter) == Text::npos) {
        return;
    }
    Text &mask = m_state.MaskText;
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i] != letter) {
            continue;
        }
        // Positions follow the run and gap that built the mask on screen, not
        // what the fields show now.
        const std::size_t position = closedPosition(i, m_state.MaskRun, m_state.MaskGap);
        // Positions beyond the mask's length are skipped.
        if (position < mask.size()) {
            mask[position] = letter;
        }
    }
    m_window.setCaption(Caption::Label1, mask);
    if (mask == m_state.AnswerText) {
        CountRight();
        PresentNext(AnswerField::Edit1);
    }
}

void Drill::Edit2Change() {
    if (m_window.text(TextField::Edit2) == m_state.AnswerText) {
        CountRight();
        PresentNext(AnswerField::Edit2);
    }
}

// The list runs this only for the user's own changes, so any pick that differs from the answer
// counts as wrong.
void Drill::ComboBox1Change() {
    if (m_window.text(TextField::ComboBox1) == m_state.AnswerText) {
        CountRight();
        PresentNext(AnswerField::ComboBox1);
    } else {
        CountWrong();
    }
}

void Drill::SpinEdit5Change() {
    UpdatePercent();
}

void Drill::SpinEdit6Change() {
    UpdatePercent();
}

void Drill::CountRight() {
    // CountRight raises the count before the cue plays, while CountWrong plays the cue first; each
    // setValue runs the count's change handler.
    m_window.setValue(NumberField::SpinEdit5, raisedCount(m_window.value(NumberField::SpinEdit5)));
    PlayCue(true);
}

void Drill::CountWrong() {
    PlayCue(false);
    m_window.setValue(NumberField::SpinEdit6, raisedCount(m_window.value(NumberField::SpinEdit6)));
}

void Drill::UpdatePercent() {
    // When percentOf yields nothing, Label3 keeps its old text.
    const std::optional<std::int64_t> percent =
        percentOf(m_window.value(NumberField::SpinEdit5), m_window.value(NumberField::SpinEdit6));
    if (percent) {
        m_window.setCaption(Caption::Label3, percentCaption(*percent));
    }
}

void Drill::PlayCue(bool right) {
    if (m_window.isChecked(Toggle::CheckBox1)) {
        m_window.playSound(right ? kRightCue : kWrongCue);
    }
}

} // namespace kvizor
