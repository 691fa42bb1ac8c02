// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/codepage.h"
#include "engine/text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor::testing::model {

// A plain, slow model of how module files read, written straight from the file
// rules and sharing no code with the loaders, so that the loaders can be held
// against it on arbitrary bytes (the stress tests and the fuzzers use it).

using Pair = std::pair<Text, Text>;

struct Module {
    Text firstCaption;
    Text secondCaption;
    std::vector<Pair> pairs;
    bool truncated = false;
};

// The lines of a file: the first Ctrl-Z and everything after it are gone; a
// line runs up to the next LF, which is not part of it; whatever follows the
// last LF is one more line, even when it is only CRs; CRs are dropped; each
// byte stands for its letter of the module code page.
inline std::vector<Text> lines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::vector<Text> result;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        Text line;
        for (const char byte : bytes.substr(0, lf)) {
            if (byte != '\r') {
                line.push_back(decodeModuleByte(static_cast<unsigned char>(byte)));
            }
        }
        result.push_back(std::move(line));
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return result;
}

// A ".lrn" module of the given lines: two captions, then two lines a pair, a
// missing line empty.
inline Module lrn(const std::vector<Text> &all, std::size_t capacity = 1'000'000) {
    const auto line = [&all](std::size_t i) {
        return i < all.size() ? all[i] : Text();
    };
    Module module;
    module.firstCaption = line(0);
    module.secondCaption = line(1);
    for (std::size_t i = 2; i < all.size(); i += 2) {
        if (module.pairs.size() == capacity) {
            module.truncated = true;
            break;
        }
        module.pairs.emplace_back(line(i), line(i + 1));
    }
    return module;
}

// A ".lrn" module file.
inline Module lrn(std::string_view bytes, std::size_t capacity = 1'000'000) {
    return lrn(lines(bytes), capacity);
}

// "eng", "rus" or "ruseng" by the count of Latin against Russian letters.
inline std::u16string_view script(TextView text) {
    long balance = 0;
    for (const char16_t c : text) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
            ++balance;
        } else if ((c >= u'А' && c <= u'я' && c != u'Й' && c != u'й') || c == u'Ё' || c == u'ё') {
            --balance;
        }
    }
    return balance > 0 ? u"eng" : balance < 0 ? u"rus" : u"ruseng";
}

// A ".dic" dictionary of the given lines: every line a pair, split at its first
// "="; the second side's tabs read as ", "; captions by the scripts of the
// first 100 lines.
inline Module dic(const std::vector<Text> &all, std::size_t capacity = 1'000'000) {
    Module module;
    module.pairs.reserve(std::min(all.size(), capacity));
    int firstRus = 0, firstEng = 0, secondRus = 0, secondEng = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TextView line = all[i];
        const std::size_t equals = line.find(u'=');
        const TextView first = equals == TextView::npos ? TextView() : line.substr(0, equals);
        const TextView rest = equals == TextView::npos ? line : line.substr(equals + 1);
        if (i < 100) {
            const std::u16string_view firstScript = script(first);
            const std::u16string_view secondScript = script(rest);
            firstRus += firstScript == u"rus";
            firstEng += firstScript == u"eng";
            secondRus += secondScript == u"rus";
            secondEng += secondScript == u"eng";
        }
        if (module.pairs.size() == capacity) {
            module.truncated = true;
            continue;
        }
        Text second;
        for (const char16_t c : rest) {
            if (c == u'\t') {
                second += u", ";
            } else {
                second.push_back(c);
            }
        }
        module.pairs.emplace_back(Text(first), std::move(second));
    }
    module.firstCaption =
        firstEng < firstRus ? u"Русские слова (кирилица)" : u"Английские слова (латиница)";
    module.secondCaption =
        secondRus < secondEng ? u"Английские слова (латиница)" : u"Русские слова (кирилица)";
    return module;
}

// A ".dic" dictionary file.
inline Module dic(std::string_view bytes, std::size_t capacity = 1'000'000) {
    return dic(lines(bytes), capacity);
}

} // namespace kvizor::testing::model
