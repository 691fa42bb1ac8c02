// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/drillwindow.h"
#include "engine/files.h"
#include "engine/pairtable.h"
#include "engine/random.h"

#include <cstdint>

namespace kvizor {

// The question on screen.
struct QuizState {
    std::int32_t CurrentIndex = 0; // the pair on screen; 0 until the first presentation
    std::int32_t NextIndex = 0;    // the pair that sequential order presents next
    Text CurFirst;                 // copies of the current pair's sides
    Text CurSecond;
    Text PromptText;          // the side asked, shown in Label2
    Text AnswerText;          // the side expected
    Text MaskText;            // the answer with its closed letters as "?", shown in Label1
    Text HiddenLetters;       // the closed letters, in answer order
    std::uint8_t MaskRun = 0; // the run and gap lengths the mask was built with
    std::uint8_t MaskGap = 0;
};

// The field in which a right answer was given.
enum class AnswerField { None, Edit1, Edit2, ComboBox1 };

// The drill: the pair table of the module opened last, the question cycle and
// the checks of the answers. It works on the window through DrillWindow; every
// operation runs to its end inside one window event.
//
// The handlers call each other back through the window, and the order of these
// nested runs is part of the drill's behaviour. DrillWindow's setters raise a
// field's change handler at once, inside the setter, whenever the text really
// changes (the choice list excepted), so one typed letter that completes the
// mask runs, each step finished before its caller goes on:
//
//   Edit1Change                    the letter opens the last closed places
//     CountRight
//       setValue(SpinEdit5)        the right count rises, and inside it
//         SpinEdit5Change
//           UpdatePercent          Label3 shows the new share
//       PlayCue                    the right cue
//     PresentNext(Edit1)           the next pair, prompt, list and mask
//       setText(Edit1, "")         inside it:
//         Edit1Change              an empty text: stops at once
//       AdvanceCursor              sequential order only, after the emptying
//
// A right answer in the word field goes the same way, but emptying Edit2 runs
// Edit2Change with an empty text against the new answer: when that answer is
// empty too, the new pair counts as right at once and PresentNext(Edit2) runs
// again from inside the first one, before the first one advances the cursor. In
// sequential order the inner run presents the same pair again, and both runs
// then advance the cursor, so the pair after the empty one is passed over. A wrong
// pick in the choice list runs CountWrong, whose setValue(SpinEdit6) runs
// SpinEdit6Change and UpdatePercent. Emptying or refilling the choice list runs
// nothing. Tests: EmptyingAFieldRunsItsHandlerBeforeTheCursorMoves,
// CompletedMaskCountsThenPresentsThenEmptiesTheLetterField and the
// EmptyNextAnswerIsCountedAtOnce... cases.
class Drill {
public:
    Drill(DrillWindow &window, FileOpener &files, SeedSource seeds = clockSeed);

    const PairTable &table() const { return m_table; }
    const QuizState &state() const { return m_state; }
    const Text &FirstCaption() const { return m_firstCaption; }
    const Text &SecondCaption() const { return m_secondCaption; }
    const Text &ModuleFileName() const { return m_moduleFileName; }

    // Seeds the random generator from the seed source.
    void seedRandom();

    // Opens the module selected in the file list (the click on "Открыть модуль").
    void OpenModule();

    // The direction and order buttons, run when their button becomes selected.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

    // Presents the next pair in the selected order and empties `field`.
    void PresentNext(AnswerField field);

    // The answer fields' change handlers: the letter check, the whole-word check
    // and the choice check.
    void Edit1Change();
    void Edit2Change();
    void ComboBox1Change();

    // The count fields' change handlers: both bring the percentage up to date.
    void SpinEdit5Change();
    void SpinEdit6Change();

    // Raise the right or the wrong count by one, through its field.
    void CountRight();
    void CountWrong();
    // Shows the share of right answers in Label3.
    void UpdatePercent();
    // Plays the right or the wrong cue when sound is on.
    void PlayCue(bool right);

private:
    enum class Side { First, Second };

    void PresentPair(std::int32_t index);
    void ApplyDirection();
    void BuildChoices(Side side);
    void BuildMask();
    void AdvanceCursor();
    void show();
    void askFirstSide();
    void askSecondSide();
    std::int32_t randomPair();

    DrillWindow &m_window;
    FileOpener &m_files;
    SeedSource m_seeds;
    Random m_random;
    PairTable m_table;
    QuizState m_state;
    Text m_firstCaption;
    Text m_secondCaption;
    Text m_moduleFileName;
};

} // namespace kvizor
