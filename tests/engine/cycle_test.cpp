// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fixtures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvizor::testing {
namespace {

using Cycle = DrillTest;

// All six list entries are empty: the list after presenting from a table with no pairs.
const Choices kSixEmpty{};

// Start-up settings may select a button before any module is open: its handler
// presents the empty entry 1. A direction button also empties the word field,
// whose empty text then equals the empty answer: it counts as right at once and
// the next pair (entry 1 again) is presented.
TEST_F(Cycle, HandlersOnTheEmptyTablePresentEntryOne) {
    for (const Toggle button : {Toggle::RadioButton1, Toggle::RadioButton3}) {
        FakeWindow fresh;
        MemoryFiles noFiles;
        // A fresh drill with no files and a random source that always returns 1, so each button is
        // tried on an untouched empty table.
        Drill emptyDrill(fresh, noFiles, [] { return 1; });
        fresh.attach(emptyDrill);
        // Edit2 holds text so that a direction button's emptying of it can be seen.
        fresh.setText(TextField::Edit2, u"typed");
        fresh.select(button);
        EXPECT_EQ(fresh.caption(Caption::Label2), u"");
        EXPECT_EQ(fresh.caption(Caption::Label1), u"");
        EXPECT_EQ(fresh.choices(), kSixEmpty);
        EXPECT_EQ(emptyDrill.state().CurrentIndex, 1);
        if (button == Toggle::RadioButton1) {
            EXPECT_EQ(fresh.text(TextField::Edit2), u"");
            EXPECT_EQ(fresh.numberText(NumberField::SpinEdit5), u"1");
        } else {
            // An order button presents without emptying Edit2. Nothing counts, and with no pairs
            // the cursor stays on 1.
            EXPECT_EQ(emptyDrill.state().NextIndex, 1);
            EXPECT_EQ(fresh.text(TextField::Edit2), u"typed");
            EXPECT_EQ(fresh.numberText(NumberField::SpinEdit5), u"0");
        }
    }
}

// Random order draws the pair, then the five candidates in list order, then
// the place of the answer.
TEST_F(Cycle, RandomOrderDrawsPairCandidatesThenPlace) {
    const auto pairs = numberedPairs(1000);
    open(u"m.lrn", lrnModule(u"A", u"B", pairs));
    // A Random seeded with 1 replays the draws in the drill's order. First the pair (0-based,
    // hence +1), then five candidates from all 1000 pairs, then the place.
    Random expected(1);
    const std::uint32_t pair = expected(1000) + 1;
    Choices choices;
    for (int i = 0; i < 5; ++i) {
        choices[static_cast<std::size_t>(i)] = pairs[expected(1000)].first;
    }
    // expected(5) yields 0 to 4, so the place is 1 to 5 and never the first entry.
    const std::size_t place = std::size_t{expected(5)} + 1;
    // Rotating moves the empty sixth entry to place and shifts the candidates from place on by
    // one. For place 2 this gives c0 c1 _ c2 c3 c4, and the answer fills the gap.
    std::rotate(choices.begin() + static_cast<std::ptrdiff_t>(place), choices.begin() + 5,
                choices.end());
    choices[place] = pairs[pair - 1].first;

    EXPECT_EQ(drill.state().CurrentIndex, static_cast<std::int32_t>(pair));
    EXPECT_EQ(window.choices(), choices);
    EXPECT_EQ(window.caption(Caption::Label2), pairs[pair - 1].second);
    EXPECT_EQ(drill.state().AnswerText, pairs[pair - 1].first);
}

TEST_F(Cycle, AnswerIsNeverFirstAndTakesEveryOtherPlace) {
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(100'000)));
    std::array<int, 6> places{}; // by the first place from the second on
    // 3000 draws over five places average 600 each. 450 per place allows for chance while still
    // catching a place never used.
    for (int i = 0; i < 3000; ++i) {
        drill.RadioButton4Click();
        const Choices &choices = window.choices();
        ASSERT_NE(choices[0], drill.state().AnswerText);
        const auto answer = std::find(choices.begin() + 1, choices.end(), drill.state().AnswerText);
        ASSERT_NE(answer, choices.end());
        ++places[static_cast<std::size_t>(answer - choices.begin())];
    }
    for (std::size_t place = 1; place < 6; ++place) {
        EXPECT_GT(places[place], 450) << "place " << place;
    }
}

TEST_F(Cycle, SequentialOrderRunsThroughThePairsAndWraps) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(3)));
    std::vector<std::int32_t> asked{drill.state().CurrentIndex};
    // Opening presents pair 1, and four steps give 2, 3, 1, 2. After pair 2 the cursor stands on
    // 3.
    for (int i = 0; i < 4; ++i) {
        drill.PresentNext(AnswerField::Edit1);
        asked.push_back(drill.state().CurrentIndex);
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(drill.state().NextIndex, 3);

    window.select(Toggle::RadioButton4);
    EXPECT_EQ(drill.state().NextIndex, 3) << "random order leaves the cursor";
    // Reselecting sequential order starts again from pair 1, whatever the cursor was.
    window.select(Toggle::RadioButton3);
    EXPECT_EQ(drill.state().CurrentIndex, 1);
    EXPECT_EQ(drill.state().NextIndex, 2);
}

TEST_F(Cycle, OnePairFillsTheListWithTheAnswer) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"one", u"один"}}));
    Choices six;
    // With one pair the answer is also every candidate, so all six entries are "one". The cursor
    // wraps to 1 at once.
    six.fill(u"one");
    EXPECT_EQ(window.choices(), six);
    EXPECT_EQ(drill.state().NextIndex, 1);
    drill.PresentNext(AnswerField::None);
    EXPECT_EQ(drill.state().CurrentIndex, 1);
    EXPECT_EQ(drill.state().NextIndex, 1);
}

TEST_F(Cycle, DirectionSwitchKeepsThePairAndEmptiesTheWordField) {
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(20)));
    const QuizState before = drill.state();
    window.setText(TextField::Edit1, u"w");
    window.setText(TextField::Edit2, u"word");
    window.setText(TextField::ComboBox1, u"pick");

    // RadioButton1 swaps the sides of the same pair. The indexes stay, and only the word field is
    // emptied.
    window.select(Toggle::RadioButton1);
    EXPECT_EQ(drill.state().PromptText, before.CurFirst);
    EXPECT_EQ(drill.state().AnswerText, before.CurSecond);
    EXPECT_EQ(window.caption(Caption::Label2), before.CurFirst);
    EXPECT_EQ(drill.state().CurrentIndex, before.CurrentIndex);
    EXPECT_EQ(drill.state().NextIndex, before.NextIndex);
    for (const Text &choice : window.choices()) {
        EXPECT_EQ(choice.substr(0, 1), u"с") << "candidates come from the answer's side";
    }
    EXPECT_EQ(window.text(TextField::Edit1), u"w");
    EXPECT_EQ(window.text(TextField::Edit2), u"");
    EXPECT_EQ(window.text(TextField::ComboBox1), u"pick");

    // Switching back restores prompt, answer and mask exactly.
    window.select(Toggle::RadioButton2);
    EXPECT_EQ(drill.state().PromptText, before.PromptText);
    EXPECT_EQ(drill.state().AnswerText, before.AnswerText);
    EXPECT_EQ(drill.state().MaskText, before.MaskText);
}

TEST_F(Cycle, MaskUsesTheRunAndGapFieldsAtBuildTime) {
    window.select(Toggle::RadioButton3);
    window.typeNumber(NumberField::SpinEdit3, u"2");
    window.typeNumber(NumberField::SpinEdit1, u"1");
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"abcdefghij", u"x"}, {u"kl", u"y"}}));
    EXPECT_EQ(window.caption(Caption::Label1), u"??c??f??i?");
    EXPECT_EQ(drill.state().HiddenLetters, u"abdeghj");
}

// A settings file can leave both direction buttons clear: the new pair becomes
// current, but prompt, answer and list stay, and the mask is rebuilt.
TEST_F(Cycle, NeitherDirectionKeepsPromptAnswerAndList) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"abcd", u"x"}, {u"efgh", u"y"}}));
    const QuizState before = drill.state();
    const Choices list = window.choices();
    // After the first pair is shown, RadioButton2 is cleared and the gap changed to 1. The next
    // step moves to pair 2 but rebuilds the mask from the kept answer "abcd".
    window.setChecked(Toggle::RadioButton2, false);
    window.typeNumber(NumberField::SpinEdit1, u"1");

    drill.PresentNext(AnswerField::None);
    EXPECT_EQ(drill.state().CurrentIndex, 2);
    EXPECT_EQ(drill.state().CurFirst, u"efgh");
    EXPECT_EQ(drill.state().PromptText, before.PromptText);
    EXPECT_EQ(drill.state().AnswerText, u"abcd");
    EXPECT_EQ(window.choices(), list);
    EXPECT_EQ(window.caption(Caption::Label1), u"?b?d");
}

TEST_F(Cycle, NeitherOrderPresentsNothing) {
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(5)));
    window.setChecked(Toggle::RadioButton4, false);
    window.setText(TextField::Edit1, u"typed");
    window.log.clear();
    const QuizState before = drill.state();
    // With neither order button, PresentNext logs nothing, keeps the pair and leaves Edit1's text.
    drill.PresentNext(AnswerField::Edit1);
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(drill.state().CurrentIndex, before.CurrentIndex);
    EXPECT_EQ(window.text(TextField::Edit1), u"typed");
}

TEST_F(Cycle, PresentationShowsListThenPromptThenMask) {
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"ab", u"cd"}}));
    window.log.clear();
    drill.RadioButton4Click();
    EXPECT_EQ(window.log, (std::vector<std::string>{"choices", "Label2=cd", "Label1=??"}));
}

// Emptying the answering field runs its change handler inside the step: the
// handler sees the new question and, in sequential order, the cursor not yet
// advanced. Emptying the choice list's text runs nothing.
TEST_F(Cycle, EmptyingAFieldRunsItsHandlerBeforeTheCursorMoves) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(3)));
    struct Seen {
        TextField field;
        std::int32_t current;
        std::int32_t next;
        Text label2;
    };
    std::vector<Seen> seen;
    // Records, at each text change, the field and what the handler can see of the drill.
    window.onTextChange = [&](TextField field) {
        seen.push_back({field, drill.state().CurrentIndex, drill.state().NextIndex,
                        window.caption(Caption::Label2)});
    };
    // Filling all three fields makes their later emptying a real change. The records of this setup
    // are then dropped.
    for (const TextField field : {TextField::Edit1, TextField::Edit2, TextField::ComboBox1}) {
        window.setText(field, u"typed");
    }
    seen.clear();

    drill.PresentNext(AnswerField::Edit2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].field, TextField::Edit2);
    // Pair 2 is already current and its prompt is on screen, but the cursor is still 2. It becomes
    // 3 only after the handler returns.
    EXPECT_EQ(seen[0].current, 2);
    EXPECT_EQ(seen[0].next, 2);
    EXPECT_EQ(seen[0].label2, u"с2");
    EXPECT_EQ(drill.state().NextIndex, 3);

    drill.PresentNext(AnswerField::ComboBox1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(window.text(TextField::ComboBox1), u"");

    drill.PresentNext(AnswerField::Edit1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].field, TextField::Edit1);

    drill.PresentNext(AnswerField::Edit1);
    EXPECT_EQ(seen.size(), 2u) << "emptying an empty field runs nothing";
}

} // namespace
} // namespace kvizor::testing
