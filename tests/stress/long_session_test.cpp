// SPDX-License-Identifier: GPL-3.0-or-later

// A long drill: 100,000 questions answered in turn in the word field, the
// choice list and the letter field, on a module of 3,000 pairs. The engine's
// storage stays what the module needs, the score counts every answer, and the
// sequential order goes round the module again and again.

#include "support/fixtures.h"

#include <algorithm>
#include <cstddef>

namespace kvizor::testing {
namespace {

using LongSession = DrillTest;

TEST_F(LongSession, HundredThousandAnswersKeepTheStorageFlat) {
    constexpr int kPairs = 3000;
    constexpr int kAnswers = 100'000;
    window.select(Toggle::RadioButton3);
    open(u"words.lrn", lrnModule(u"Eng", u"Rus", numberedPairs(kPairs)));
    const std::size_t units = drill.table().pooledUnits();
    ASSERT_GT(units, 0u);

    for (int answer = 0; answer < kAnswers; ++answer) {
        ASSERT_EQ(drill.state().CurrentIndex, answer % kPairs + 1);
        const Text expected = drill.state().AnswerText;
        switch (answer % 3) {
        case 0:
            window.type(TextField::Edit2, expected);
            break;
        case 1: {
            const Choices &choices = window.choices();
            const auto place = std::find(choices.begin() + 1, choices.end(), expected);
            ASSERT_NE(place, choices.end());
            window.type(TextField::ComboBox1, Text(*place));
            break;
        }
        default:
            // Run 1 and gap 0 close every letter; the field is emptied once the
            // mask is complete.
            for (const char16_t letter : expected) {
                window.type(TextField::Edit1, window.text(TextField::Edit1) + letter);
                if (window.text(TextField::Edit1).empty()) {
                    break;
                }
            }
            ASSERT_EQ(window.text(TextField::Edit1), u"");
            break;
        }
        if (answer % 1000 == 999) {
            window.log.clear();
            ASSERT_EQ(drill.table().pooledUnits(), units) << "after " << answer + 1 << " answers";
        }
    }
    EXPECT_EQ(drill.state().CurrentIndex, kAnswers % kPairs + 1);
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"100000");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit6), u"0");
    EXPECT_EQ(window.caption(Caption::Label3), u"100%");
    EXPECT_EQ(drill.table().PairCount(), kPairs);
    EXPECT_EQ(drill.table().pooledUnits(), units);
}

} // namespace
} // namespace kvizor::testing
