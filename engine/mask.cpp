// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/mask.h"

#include <cstdint>

namespace kvizor {

Mask BuildMask(TextView answer, std::int32_t run, std::int32_t gap) {
    Mask mask;
    mask.run = static_cast<std::uint8_t>(run);
    mask.gap = static_cast<std::uint8_t>(gap);
    mask.maskText.reserve(answer.size());
    std::uint8_t closeCount = mask.run;
    std::uint8_t gapCount = mask.gap;
    for (const char16_t letter : answer) {
        if (closeCount > 0) {
            mask.maskText.push_back(u'?');
            mask.hiddenLetters.push_back(letter);
        }
        // This is tested before the decrement, so the last closed letter of a run is not also
        // shown.
        if (closeCount == 0 && gapCount > 0) {
            mask.maskText.push_back(letter);
            --gapCount;
        }
        if (closeCount > 0) {
            --closeCount;
        }
        // With run 0 this resets after every letter, so all letters stay open.
        if (closeCount == 0 && gapCount == 0) {
            closeCount = mask.run;
            gapCount = mask.gap;
        }
    }
    return mask;
}

} // namespace kvizor
