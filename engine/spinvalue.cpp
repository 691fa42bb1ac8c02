// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/spinvalue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kvizor {

std::int32_t SpinRange::clamp(std::int32_t value) const {
    // A range with min == max leaves the value as it is.
    return bounded() ? std::clamp(value, min, max) : value;
}

std::int32_t spinValueOf(TextView text, SpinRange range) {
    bool negative = false;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // Empty text or a sign alone is no number.
    if (i == text.size()) {
        return range.min;
    }
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves 32 bits.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < u'0' || unit > u'9') {
            return range.min;
        }
        magnitude = magnitude * 10 + (unit - u'0');
        // The bound is INT32_MAX + 1 so that "-2147483648" passes; checking after each digit keeps
        // long texts from overflowing 64 bits.
        if (magnitude > std::int64_t{INT32_MAX} + 1) {
            return range.min;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only "+2147483648" or "2147483648" can reach here out of range.
    if (value > INT32_MAX) {
        return range.min;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace kvizor
