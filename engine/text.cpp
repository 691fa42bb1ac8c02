// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvizor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point as one to four UTF-8 bytes by its range; a surrogate value gets the
// three-byte form, which encode relies on for WTF-8.
void appendCodePoint(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A code point above U+FFFF becomes a pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D then
// 0xDE00.
void appendUtf16(Text &out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// UTF-8 to UTF-16, with or without the three-byte forms of surrogates.
Text decode(std::string_view utf8, bool surrogates) {
    Text out;
    // No byte yields more than one unit (four bytes give two), so the input's length is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07u, least = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = 1;
        // Stops at the end of the input or at the first byte that continues nothing; j then counts
        // the bytes taken, lead included.
        for (; j <= extra && i + j < utf8.size(); ++j) {
            const auto next = static_cast<unsigned char>(utf8[i + j]);
            if ((next & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        // j <= extra means the sequence was cut short; cp < least rejects overlong forms such as
        // C0 80, which yields 0. Only the j bytes taken are skipped, so a breaking byte is read
        // again as a new lead.
        if (j <= extra || cp < least || cp > 0x10FFFF || (surrogate && !surrogates)) {
            out.push_back(kReplacement);
            i += j;
            continue;
        }
        appendUtf16(out, cp);
        i += j;
    }
    return out;
}

// UTF-16 to UTF-8; an unpaired surrogate is written as the three bytes of its
// code point when `keepUnpaired`, else as U+FFFD.
void encode(std::string &out, TextView text, bool keepUnpaired) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendCodePoint(out, unit);
        } else if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            // A lone low surrogate, or a high one not followed by a low one.
            appendCodePoint(out, keepUnpaired ? unit : kReplacement);
        }
    }
}

} // namespace

Text fromUtf8(std::string_view utf8) {
    return decode(utf8, false);
}

Text fromWtf8(std::string_view wtf8) {
    return decode(wtf8, true);
}

void appendUtf8(std::string &out, TextView text) {
    encode(out, text, false);
}

std::string toWtf8(TextView text) {
    std::string out;
    // The length in units is a lower bound on the bytes written.
    out.reserve(text.size());
    encode(out, text, true);
    return out;
}

std::string toUtf8(TextView text) {
    std::string out;
    out.reserve(text.size());
    appendUtf8(out, text);
    return out;
}

Text decimal(long long value) {
    const std::string digits = std::to_string(value);
    // The digits of to_string are ASCII, so each byte widens to one unit.
    return Text(digits.begin(), digits.end());
}

} // namespace kvizor
