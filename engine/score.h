// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <cstdint>
#include <optional>

namespace kvizor {

// `count` + 1 in 32 bits, wrapping from the largest value to the smallest.
std::int32_t raisedCount(std::int32_t count);

// The percentage of right answers: right / (right + wrong) in 64-bit-significand
// floating point, times 100, rounded half to even. Nothing when the 32-bit
// (wrapping) sum is not positive.
std::optional<std::int64_t> percentOf(std::int32_t right, std::int32_t wrong);

// The caption of the percentage label: "38%".
Text percentCaption(std::int64_t percent);

} // namespace kvizor
