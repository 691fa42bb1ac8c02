// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <cstddef>
#include <cstdint>

namespace kvizor {

// The answer with runs of closed letters: `run` closed, `gap` open, `run` closed, ...
struct Mask {
    Text maskText;        // the answer with each closed letter shown as "?"
    Text hiddenLetters;   // the closed letters in answer order
    std::uint8_t run = 0; // the run and gap lengths the mask was built with
    std::uint8_t gap = 0;
};

// Builds the mask of `answer`. The run and gap counters are 8 bits wide, so the
// field values are taken modulo 256; a run of 0 closes nothing (and with a gap
// of 0 as well, the mask is empty).
Mask BuildMask(TextView answer, std::int32_t run, std::int32_t gap);

// The 0-based mask position of the closed letter `index` (0-based) of a mask
// built with `run` >= 1 and `gap`.
inline std::size_t closedPosition(std::size_t index, std::uint8_t run, std::uint8_t gap) {
    return index + std::size_t{gap} * (index / run);
}

} // namespace kvizor
