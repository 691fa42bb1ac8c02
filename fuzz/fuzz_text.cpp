// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes through the engine's UTF-8 reader and writer, both ways.
//
// Read as UTF-8, the bytes give a text without unpaired surrogates that is
// written as well-formed UTF-8 and reads back the same; well-formed bytes read
// as the letters they encode and are written back byte for byte; malformed
// ones leave a U+FFFD. Read as UTF-16 code units (two bytes each, low byte
// first), the text is written as well-formed UTF-8 that reads back as the text
// with each unpaired surrogate replaced by U+FFFD; appending writes the same.
//
// The judge of well-formed UTF-8 below is the table of well-formed byte
// sequences of the Unicode standard, written out on its own.

#include "check.h"

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using kvizor::Text;

constexpr char16_t kReplacement = 0xFFFD;

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The code points of `bytes` when they are well-formed UTF-8 (Unicode's
// table 3-7), as UTF-16; nothing otherwise.
std::optional<Text> wellFormed(std::string_view bytes) {
    Text text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = [&](std::size_t i) -> unsigned char {
            return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
        };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead <= 0x7F) {
            length = 1;
        } else if (inRange(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3, low = 0xA0;
        } else if (inRange(lead, 0xE1, 0xEC) || inRange(lead, 0xEE, 0xEF)) {
            length = 3;
        } else if (lead == 0xED) {
            length = 3, high = 0x9F;
        } else if (lead == 0xF0) {
            length = 4, low = 0x90;
        } else if (inRange(lead, 0xF1, 0xF3)) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4, high = 0x8F;
        } else {
            return std::nullopt;
        }
        if (at + length > bytes.size() || (length > 1 && !inRange(byte(1), low, high))) {
            return std::nullopt;
        }
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            if (!inRange(byte(i), 0x80, 0xBF)) {
                return std::nullopt;
            }
            code = (code << 6) | (byte(i) & 0x3Fu);
        }
        if (code >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
        at += length;
    }
    return text;
}

bool isHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// `text` with each surrogate that is not half of a pair replaced.
Text paired(const Text &text) {
    Text out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isHigh(out[i]) && i + 1 < out.size() && isLow(out[i + 1])) {
            ++i;
        } else if (isHigh(out[i]) || isLow(out[i])) {
            out[i] = kReplacement;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const Text read = kvizor::fromUtf8(bytes);
    FUZZ_CHECK(read.size() <= bytes.size());
    FUZZ_CHECK(sameText(paired(read), read));
    const std::string written = kvizor::toUtf8(read);
    FUZZ_CHECK(wellFormed(written).has_value());
    FUZZ_CHECK(sameText(kvizor::fromUtf8(written), read));
    if (const std::optional<Text> letters = wellFormed(bytes)) {
        FUZZ_CHECK(sameText(read, *letters));
        FUZZ_CHECK(written == bytes);
    } else {
        FUZZ_CHECK(read.find(kReplacement) != Text::npos);
    }

    Text units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const std::string encoded = kvizor::toUtf8(units);
    const std::optional<Text> back = wellFormed(encoded);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(sameText(*back, paired(units)));
    FUZZ_CHECK(sameText(kvizor::fromUtf8(encoded), paired(units)));
    std::string appended(bytes.substr(0, size % 7));
    kvizor::appendUtf8(appended, units);
    FUZZ_CHECK(appended.size() == size % 7 + encoded.size());
    FUZZ_CHECK(std::string_view(appended).substr(size % 7) == encoded);
    return 0;
}
