// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/mask.h"

#include "support/fixtures.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

// One mask row: the answer, the run and gap lengths, the expected mask with '?' for each closed
// letter, and the closed letters in order.
struct MaskCase {
    std::string name;
    Text answer;
    std::int32_t run;
    std::int32_t gap;
    Text mask;
    Text hidden;
};

class Masks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Masks, ClosesRunsSeparatedByGaps) {
    const MaskCase &row = GetParam();
    const Mask mask = BuildMask(row.answer, row.run, row.gap);
    EXPECT_EQ(utf8(mask.maskText), utf8(row.mask));
    EXPECT_EQ(utf8(mask.hiddenLetters), utf8(row.hidden));
    // The closed letters stand where the position rule puts them.
    if (mask.run > 0) {
        for (std::size_t i = 0; i < mask.hiddenLetters.size(); ++i) {
            const std::size_t at = closedPosition(i, mask.run, mask.gap);
            ASSERT_LT(at, mask.maskText.size());
            EXPECT_EQ(mask.maskText[at], u'?');
            EXPECT_EQ(mask.hiddenLetters[i], row.answer[at]);
        }
    }
}

// Builds "?b?b…", the expected mask for an all-'b' answer with run 1 and gap 1.
Text alternating(std::size_t length) {
    Text text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(i % 2 == 0 ? u'?' : u'b');
    }
    return text;
}

// Run and gap wrap at 256, so 257 acts as 1. Gap 0 closes every letter. Run 0 with a gap leaves
// the answer open, and run 0 with gap 0 gives an empty mask. In "a?b" the middle '?' is the
// answer's own open letter, so it is not among the hidden ones.
INSTANTIATE_TEST_SUITE_P(
    BuildMask, Masks,
    ::testing::Values(MaskCase{"run 2 gap 1", u"abcdefghij", 2, 1, u"??c??f??i?", u"abdeghj"},
                      MaskCase{"run 3 gap 2", u"abcdefghij", 3, 2, u"???de???ij", u"abcfgh"},
                      MaskCase{"run 2 gap 2", u"abcdefgh", 2, 2, u"??cd??gh", u"abef"},
                      MaskCase{"answer shorter than the run", u"ab", 5, 3, u"??", u"ab"},
                      MaskCase{"gap 0 closes every letter", u"кошка", 2, 0, u"?????", u"кошка"},
                      MaskCase{"empty answer", u"", 1, 1, u"", u""},
                      MaskCase{"run 0 with a gap shows the answer", u"abc", 0, 2, u"abc", u""},
                      MaskCase{"run 0 gap 0 gives nothing", u"abc", 0, 0, u"", u""},
                      MaskCase{"run 256 wraps to 0", u"abc", 256, 1, u"abc", u""},
                      MaskCase{"run 257 wraps to 1", u"abcd", 257, 1, u"?b?d", u"ac"},
                      MaskCase{"gap 256 wraps to 0", u"abcd", 1, 256, u"????", u"abcd"},
                      MaskCase{"open question mark", u"a?b", 1, 1, u"???", u"ab"},
                      MaskCase{"300 letters run 1 gap 1", Text(300, u'b'), 1, 1, alternating(300),
                               Text(150, u'b')},
                      MaskCase{"spaces are letters", u"a b", 1, 0, u"???", u"a b"}),
    rowName<MaskCase>);

} // namespace
} // namespace kvizor::testing
