// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <cstdint>

namespace kvizor {

// The rules of a numeric spin field, shared by the window's field and the
// engine's tests: a range with min == max means "no range".
struct SpinRange {
    std::int32_t min = 0;
    std::int32_t max = 0;

    bool bounded() const { return min != max; }
    // `value` brought into the range.
    std::int32_t clamp(std::int32_t value) const;
};

// The value a spin field's text stands for: the whole 32-bit decimal number it
// holds ("-12", "+7"), or the range's minimum when it holds anything else.
std::int32_t spinValueOf(TextView text, SpinRange range);

} // namespace kvizor
