// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/score.h"

#include "support/fixtures.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

using Answers = DrillTest;

// What a right answer shows, in order: the count, the percentage, the cue, then
// the next pair (list, prompt, mask).
std::vector<std::string> rightAnswerLog(int right, const std::string &percent,
                                        const std::string &prompt, const std::string &mask) {
    // Callers put the answering field's own echo in front and its emptying at the end, since those
    // lines come from the field and not from the counting.
    return {"SpinEdit5=" + std::to_string(right),
            "Label3=" + percent,
            "sound:speech/right.wav",
            "choices",
            "Label2=" + prompt,
            "Label1=" + mask};
}

// One row of letter mode. Run and gap are typed into SpinEdit3 and SpinEdit1 before the module
// opens, so the first mask is built from them. Typed and masks advance together, one entry per
// keystroke.
struct LetterCase {
    std::string name;
    Text answer;
    int run;
    int gap;
    std::vector<Text> typed; // the letter field's text after each keystroke
    std::vector<Text> masks; // Label1 after each keystroke
    int right;               // the right count at the end
};

class Letters : public Answers, public ::testing::WithParamInterface<LetterCase> {};

// The answer is followed by a pair with an empty answer, so a completed mask
// shows as the next, empty mask.
TEST_P(Letters, OpenClosedLettersAndCountTheCompletedMask) {
    const LetterCase &row = GetParam();
    // RadioButton3 is sequential order, so the row's pair is the first one asked.
    window.select(Toggle::RadioButton3);
    window.typeNumber(NumberField::SpinEdit3, decimal(row.run));
    window.typeNumber(NumberField::SpinEdit1, decimal(row.gap));
    // The second pair's answer is empty, so a completed first mask is seen as Label1 turning
    // empty.
    open(u"m.lrn", lrnModule(u"A", u"B", {{row.answer, u"q"}, {u"", u"q2"}}));
    // Rows of unequal length fail here, before anything is typed.
    ASSERT_EQ(row.typed.size(), row.masks.size());
    for (std::size_t i = 0; i < row.typed.size(); ++i) {
        // Each step replaces the whole field text, as a keystroke or a deletion would. The mask is
        // checked after every step.
        window.type(TextField::Edit1, row.typed[i]);
        EXPECT_EQ(utf8(window.caption(Caption::Label1)), utf8(row.masks[i]))
            << "after " << utf8(row.typed[i]);
    }
    // Only completed masks raise the right count, so it is 1 just where a row's last mask is
    // empty.
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), decimal(row.right));
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"0") << "letters never count wrong";
}

INSTANTIATE_TEST_SUITE_P(
    Edit1Change, Letters,
    ::testing::Values(
        LetterCase{"run 2 gap 2",
                   u"abcdefgh",
                   2,
                   2,
                   {u"b", u"ba", u"bae", u"baef"},
                   {u"?bcd??gh", u"abcd??gh", u"abcde?gh", u""},
                   1},
        LetterCase{"run 3 gap 2", u"abcdefghij", 3, 2, {u"c"}, {u"??cde???ij"}, 0},
        LetterCase{"one key opens every closed occurrence",
                   u"banana",
                   1,
                   0,
                   {u"a", u"an"},
                   {u"?a?a?a", u"?anana"},
                   0},
        LetterCase{
            "a letter shown open elsewhere opens where closed", u"aab", 1, 1, {u"a"}, {u"aa?"}, 0},
        LetterCase{
            "a letter only at open positions does nothing", u"abcd", 1, 1, {u"b"}, {u"?b?d"}, 0},
        LetterCase{"a letter not in the answer does nothing", u"abc", 1, 0, {u"z"}, {u"???"}, 0},
        LetterCase{"the other letter case does nothing", u"Abc", 1, 0, {u"a"}, {u"???"}, 0},
        LetterCase{"only the last character is tested",
                   u"abc",
                   1,
                   0,
                   {u"cxb", u"xa"},
                   {u"?b?", u"ab?"},
                   0},
        LetterCase{"a deletion tests the new last character",
                   u"ab",
                   1,
                   0,
                   {u"a", u"ax", u"a"},
                   {u"a?", u"a?", u"a?"},
                   0},
        LetterCase{"an emptied field does nothing", u"ab", 1, 0, {u"a", u""}, {u"a?", u"a?"}, 0},
        LetterCase{
            "closed question marks need no key", u"a?b", 3, 0, {u"a", u"ab"}, {u"a??", u""}, 1},
        LetterCase{
            "an answer of question marks counts on a question mark", u"??", 1, 0, {u"?"}, {u""}, 1},
        LetterCase{"an empty answer has nothing to type", u"", 1, 0, {u"a", u"?"}, {u"", u""}, 0}),
    rowName<LetterCase>);

TEST_F(Answers, LettersOpenWhereTheMaskOnScreenClosedThem) {
    window.select(Toggle::RadioButton3);
    window.typeNumber(NumberField::SpinEdit3, u"2");
    window.typeNumber(NumberField::SpinEdit1, u"2");
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"abcdefgh", u"q"}, {u"xy", u"q2"}}));
    window.typeNumber(NumberField::SpinEdit3, u"1");
    window.typeNumber(NumberField::SpinEdit1, u"0");
    window.type(TextField::Edit1, u"f");
    EXPECT_EQ(window.caption(Caption::Label1), u"??cd?fgh");
    // Each Text is built from its literal, and each assignment is one keystroke.
    for (const Text typed : {u"fa", u"fab", u"fabe"}) {
        window.type(TextField::Edit1, typed);
    }
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"1");
    EXPECT_EQ(window.caption(Caption::Label1), u"??") << "the next mask uses the new fields";
    // Completing the mask empties the letter field as well.
    EXPECT_EQ(window.text(TextField::Edit1), u"");
}

TEST_F(Answers, CompletedMaskCountsThenPresentsThenEmptiesTheLetterField) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"ab", u"q1"}, {u"cd", u"q2"}, {u"ef", u"q3"}}));
    // The first key opens only 'a'. The log is cleared so that just the completing key's lines are
    // compared.
    window.type(TextField::Edit1, u"a");
    window.log.clear();
    window.type(TextField::Edit1, u"ab");
    auto expected = rightAnswerLog(1, "100%", "q2", "??");
    // Before the counting, the field echo and the fully opened mask "ab" appear. With 1 right and
    // 0 wrong the share is 100%.
    expected.insert(expected.begin(), {"Edit1=ab", "Label1=ab"});
    expected.push_back("Edit1=");
    EXPECT_EQ(window.log, expected);
    // In sequential order, presenting pair 2 leaves the cursor on pair 3.
    EXPECT_EQ(drill.state().NextIndex, 3);
}

TEST_F(Answers, WholeWordCountsTheMomentItMatches) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"Big cat", u"q1"}, {u"dog", u"q2"}}));
    window.type(TextField::Edit1, u"B");
    // The word must match exactly. Partial text, the other letter case ("big cat") and a trailing
    // space neither count as right nor, as the check on SpinEdit6 shows, as wrong.
    for (const Text text : {u"B", u"Big", u"big cat", u"Big cat "}) {
        window.type(TextField::Edit2, text);
    }
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"0");
    window.log.clear();
    window.type(TextField::Edit2, u"Big cat");
    auto expected = rightAnswerLog(1, "100%", "q2", "???");
    expected.insert(expected.begin(), "Edit2=Big cat");
    expected.push_back("Edit2=");
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.text(TextField::Edit1), u"B") << "the letter field keeps its text";
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"0");
}

TEST_F(Answers, ChoiceCountsWrongTextsAndPresentsOnTheAnswer) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"cat", u"q1"}, {u"dog", u"q2"}}));
    window.log.clear();
    // In the choice list every change to a non-matching text counts as wrong at once. It plays the
    // wrong cue, and with 0 right the share is 0%.
    window.type(TextField::ComboBox1, u"dog");
    EXPECT_EQ(window.log, (std::vector<std::string>{"ComboBox1=dog", "sound:speech/wrong.wav",
                                                    "SpinEdit6=1", "Label3=0%"}));
    window.type(TextField::ComboBox1, u"do");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"2") << "a deletion is judged too";

    window.log.clear();
    window.type(TextField::ComboBox1, u"cat");
    // Now 1 right and 2 wrong: 1/3 is 33.3%, shown as 33%.
    auto expected = rightAnswerLog(1, "33%", "q2", "???");
    expected.insert(expected.begin(), "ComboBox1=cat");
    expected.push_back("ComboBox1=");
    EXPECT_EQ(window.log, expected) << "emptying the text judges nothing";

    window.log.clear();
    // RadioButton4Click refills the list. setText is a change made by the program, not typing, so
    // neither is judged.
    drill.RadioButton4Click();
    window.setText(TextField::ComboBox1, u"set by the program");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"2");
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "sound:speech/wrong.wav"), 0)
        << "refilling the list and setting its text judge nothing";
}

TEST_F(Answers, EmptyAnswerCountsWhenAFieldBecomesEmpty) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"", u"q1"}, {u"x", u"q2"}, {u"", u"q3"}}));
    // "a" does not match the empty answer. Deleting it leaves an empty field, which does match,
    // and pair 2 is presented.
    window.type(TextField::Edit2, u"a");
    window.type(TextField::Edit2, u"");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"1");
    EXPECT_EQ(drill.state().CurrentIndex, 2);

    // "x" is pair 2's answer, which presents pair 3, whose answer is empty again. There "z" counts
    // as wrong, and emptying the box counts right: 3 right and 1 wrong in all.
    window.type(TextField::ComboBox1, u"x");
    EXPECT_EQ(drill.state().CurrentIndex, 3);
    window.type(TextField::ComboBox1, u"z");
    window.type(TextField::ComboBox1, u"");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"3");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"1");
}

// A right word whose next pair has an empty answer: emptying the word field
// matches that answer at once. In sequential order the inner presentation shows
// the same pair again and both advance the cursor, passing over the pair after it.
TEST_F(Answers, EmptyNextAnswerIsCountedAtOnceInSequentialOrder) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn",
         lrnModule(u"A", u"B", {{u"a1", u"q1"}, {u"", u"q2"}, {u"a3", u"q3"}, {u"a4", u"q4"}}));
    window.log.clear();
    window.type(TextField::Edit2, u"a1");
    // Pair 2's answer is empty, so its mask is empty too. Emptying Edit2 after the right word
    // matches that answer with no key pressed.
    auto expected = rightAnswerLog(1, "100%", "q2", "");
    expected.insert(expected.begin(), "Edit2=a1");
    expected.push_back("Edit2=");
    // The inner right answer has no field lines around it, because the field is already empty and
    // does not change again.
    const auto inner = rightAnswerLog(2, "100%", "q2", "");
    expected.insert(expected.end(), inner.begin(), inner.end());
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(drill.state().CurrentIndex, 2);
    // Both presentations advanced the cursor, so pair 3 is never asked and the cursor stands on
    // pair 4.
    EXPECT_EQ(drill.state().NextIndex, 4) << "pair 3 is passed over";
}

// In random order the inner presentation is another random pair; the nesting
// goes no deeper, since the emptied field is already empty.
TEST_F(Answers, EmptyNextAnswerIsCountedAtOnceInRandomOrder) {
    // No order button is selected here, so the drill keeps its random order.
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"a", u"full"}, {u"", u"empty"}}));
    int nested = 0;
    for (int i = 0; i < 60; ++i) {
        // Read before typing, since a right answer presents a new pair.
        const bool emptyOnScreen = drill.state().AnswerText.empty();
        const std::int32_t before = window.value(NumberField::SpinEdit5);
        window.log.clear();
        // Typing "x" first makes sure the next change is a real change. That change is "" when the
        // answer on screen is empty and "a" otherwise, so each round is right.
        window.type(TextField::Edit2, u"x");
        window.type(TextField::Edit2, emptyOnScreen ? u"" : u"a");
        std::vector<std::string> prompts;
        for (const std::string &line : window.log) {
            if (line.starts_with("Label2=")) {
                // Dropping the 7 characters of "Label2=" leaves the prompt text.
                prompts.push_back(line.substr(7));
            }
        }
        ASSERT_GE(prompts.size(), 1u);
        ASSERT_LE(prompts.size(), 2u);
        // A chain happens only when the answer "a" was typed and the drawn pair is the empty one.
        // After an empty answer the field is already empty, so emptying it runs nothing.
        const bool chained = prompts[0] == "empty" && !emptyOnScreen;
        nested += chained;
        EXPECT_EQ(prompts.size(), chained ? 2u : 1u);
        EXPECT_EQ(window.value(NumberField::SpinEdit5), before + (chained ? 2 : 1));
    }
    // Over 60 rounds the empty pair is expected to follow a typed "a" at least once.
    EXPECT_GT(nested, 0) << "the chain must have been exercised";
}

TEST_F(Answers, NeitherOrderCountsButPresentsNothing) {
    window.select(Toggle::RadioButton3);
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"aba", u"q1"}, {u"c", u"q2"}}));
    // Clearing RadioButton3 leaves neither order selected. Right answers still count, but nothing
    // is presented, so the fields keep their text and the prompt stays q1.
    window.setChecked(Toggle::RadioButton3, false);
    window.type(TextField::Edit1, u"b");
    window.type(TextField::Edit1, u"ba");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"1");
    // The repeated "b" counts again, while "z", which is not in the answer, adds nothing.
    window.type(TextField::Edit1, u"bab");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"2") << "a closed letter counts again";
    window.type(TextField::Edit1, u"babz");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"2");
    EXPECT_EQ(window.text(TextField::Edit1), u"babz");
    EXPECT_EQ(window.caption(Caption::Label2), u"q1");

    // "aba" counts, "ab" adds no right answer, and "aba" again counts. That makes two letter and
    // two word answers, each with its right cue.
    window.type(TextField::Edit2, u"aba");
    window.type(TextField::Edit2, u"ab");
    window.type(TextField::Edit2, u"aba");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"4");
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "sound:speech/right.wav"), 4);
}

TEST_F(Answers, SoundOffChangesOnlyTheCues) {
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"a", u"q"}}));
    // Unchecking CheckBox1 leaves counts and share unchanged. 1 right and 1 wrong still show 50%,
    // only the sound lines go.
    window.setChecked(Toggle::CheckBox1, false);
    window.type(TextField::ComboBox1, u"b");
    window.type(TextField::Edit2, u"a");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"1");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"1");
    EXPECT_EQ(window.caption(Caption::Label3), u"50%");
    for (const std::string &line : window.log) {
        EXPECT_FALSE(line.starts_with("sound:")) << line;
    }
}

TEST_F(Answers, CountsAreReadBackFromTheirFields) {
    open(u"m.lrn", lrnModule(u"A", u"B", {{u"a", u"q"}}));
    // Counts are read back from the field text each time. "many" reads as 0, so the right answer
    // makes it 1.
    window.typeNumber(NumberField::SpinEdit5, u"many");
    window.type(TextField::Edit2, u"a");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"1") << "not a number reads as 0";
    window.typeNumber(NumberField::SpinEdit6, u"2147483647");
    window.type(TextField::ComboBox1, u"b");
    // 2147483647 plus one wraps to the lowest 32-bit number, and the next wrong answer reads it
    // back and adds one.
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"-2147483648") << "the count wraps";
    window.type(TextField::ComboBox1, u"c");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"-2147483647")
        << "the wrapped count reads back as the lowest 32-bit number";
}

struct PercentCase {
    std::string name;
    Text right;
    Text wrong;
    Text label; // Label3 afterwards; it starts as "0%"
};

class Percent : public Answers, public ::testing::WithParamInterface<PercentCase> {};

// The counts are typed into their fields, right count first; each change runs
// UpdatePercent. Rows marked "double" come out differently with a 53-bit double.
TEST_P(Percent, ShowsTheShareOfRightAnswers) {
    // Each typed count runs UpdatePercent, so the label is set once after the right count and
    // again after the wrong one.
    const PercentCase &row = GetParam();
    window.typeNumber(NumberField::SpinEdit5, row.right);
    window.typeNumber(NumberField::SpinEdit6, row.wrong);
    EXPECT_EQ(window.caption(Caption::Label3), row.label);
}

// Worked examples: 1 of 3 is 33.3% and shows 33%, 2 of 3 is 66.7% and shows 67%. 5 and -1 sum to
// 4, giving 125%. -1 and 2 sum to 1, giving -100%. 2147483646 of 2147483647 rounds to 100%, and
// "x" reads as 0, giving 0%.
INSTANTIATE_TEST_SUITE_P(
    UpdatePercent, Percent,
    ::testing::Values(PercentCase{"1 and 1", u"1", u"1", u"50%"},
                      PercentCase{"1 and 2", u"1", u"2", u"33%"},
                      PercentCase{"2 and 1", u"2", u"1", u"67%"},
                      PercentCase{"1 and 7 half to even", u"1", u"7", u"12%"},
                      PercentCase{"3 and 5 half to even", u"3", u"5", u"38%"},
                      PercentCase{"5 and 3 half to even", u"5", u"3", u"62%"},
                      PercentCase{"1 and 0", u"1", u"0", u"100%"},
                      PercentCase{"0 and 4", u"0", u"4", u"0%"},
                      PercentCase{"23 and 17 double gives 57", u"23", u"17", u"58%"},
                      PercentCase{"109 and 91 double gives 55", u"109", u"91", u"54%"},
                      PercentCase{"59 and 141 double gives 30", u"59", u"141", u"29%"},
                      PercentCase{"edited counts 5 and -1", u"5", u"-1", u"125%"},
                      PercentCase{"edited counts -1 and 2", u"-1", u"2", u"-100%"},
                      PercentCase{"sum of 0 keeps the label", u"-3", u"3", u"0%"},
                      PercentCase{"wrapped sum keeps the label", u"2147483647", u"1", u"100%"},
                      PercentCase{"large counts", u"2147483646", u"1", u"100%"},
                      PercentCase{"not a number reads as 0", u"x", u"3", u"0%"}),
    rowName<PercentCase>);

TEST(Score, RaisingACountWrapsIn32Bits) {
    // raisedCount adds one in 32 bits: -1 becomes 0, and INT_MAX becomes INT_MIN.
    EXPECT_EQ(raisedCount(0), 1);
    EXPECT_EQ(raisedCount(-1), 0);
    EXPECT_EQ(raisedCount(INT_MAX), INT_MIN);
    // percentOf gives no value for these pairs; then the label keeps its old text. INT_MAX +
    // INT_MAX wraps to -2.
    EXPECT_EQ(percentOf(INT_MAX, INT_MAX), std::nullopt);
    EXPECT_EQ(percentOf(INT_MIN, 0), std::nullopt);
    // INT_MIN + -1 wraps to INT_MAX, and INT_MIN / INT_MAX is just below -1, so the result is
    // -100.
    EXPECT_EQ(percentOf(INT_MIN, -1), -100) << "the sum wraps to the largest count";
}

} // namespace
} // namespace kvizor::testing
