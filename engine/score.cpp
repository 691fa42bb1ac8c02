// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/score.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kvizor {

// The percentage must round exactly as an 80-bit x87 extended value does; a
// 53-bit double rounds some quotients to the other side of a half.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the percentage needs a floating-point type with a 64-bit significand");

std::int32_t raisedCount(std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
}

std::optional<std::int64_t> percentOf(std::int32_t right, std::int32_t wrong) {
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(right) +
                                               static_cast<std::uint32_t>(wrong));
    if (sum <= 0) {
        return std::nullopt;
    }
    const long double share = static_cast<long double>(right) / static_cast<long double>(sum);
    // The default rounding mode rounds to nearest, an exact half to even.
    return std::llrint(share * 100.0L);
}

Text percentCaption(std::int64_t percent) {
    return decimal(percent) + u"%";
}

} // namespace kvizor
