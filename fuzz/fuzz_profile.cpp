// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as the text of a settings file: keys are read, a few written and
// everything read again.
//
// Every accepted write reads back as written (trimmed, as the reader trims);
// writes whose names or value do not fit the file's form are refused and change
// nothing; every line of the text before a write is still there after it, in
// order, except the one key line that the write replaced; and keys that were
// not written read as before.
//
// Last, whatever bytes are left name a directory, which is stored by its bytes
// and reads back as those bytes; after a drive, as a Windows path, they read
// back with the separators that Windows writes.
//
// The front of the input is the file's text; the operations are drawn from the
// back, so that a plain settings file is a useful seed as it stands.

#include "check.h"

#include "profile/profilefile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kvizor::ProfileFile;

constexpr std::array<std::string_view, 13> kProgramKeys = {
    "CheckBox1Checked",    "RadioButton1Checked",
    "RadioButton2Checked", "RadioButton3Checked",
    "RadioButton4Checked", "SpinEdit1value",
    "SpinEdit3value",      "DirectoryListBox1Directory",
    "label1fontsize",      "label2fontsize",
    "edit1fontsize",       "edit2fontsize",
    "ComboBox1fontsize"};

// What the reader counts as surrounding whitespace.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool hasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// The form of the file, stated on its own: a header name or a key must stand
// on its line unchanged, a value must keep to one line.
bool fitsTheForm(std::string_view section, std::string_view key, std::string_view value) {
    const bool sectionFits = !section.empty() && trimmed(section).size() == section.size() &&
                             !hasLineBreak(section) && section.find(']') == section.npos;
    const bool keyFits = !key.empty() && trimmed(key).size() == key.size() && !hasLineBreak(key) &&
                         key.find('=') == key.npos && key.front() != ';' && key.front() != '#' &&
                         key.front() != '[';
    return sectionFits && keyFits && !hasLineBreak(value);
}

// The lines of a text without their line ends; for this comparison a line's
// trailing CRs do not count, since a last line without a line end may see its
// CR become part of the line end that a write adds after it.
std::vector<std::string_view> lineTexts(std::string_view text) {
    // One block for all of them: each allocation is costly under the sanitizer.
    std::size_t count = 1;
    for (std::size_t lf = text.find('\n'); lf != text.npos; lf = text.find('\n', lf + 1)) {
        ++count;
    }
    std::vector<std::string_view> lines;
    lines.reserve(count);
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    return lines;
}

// `after` is `before` with the one key line of the write replaced, or with the
// key line (and for a new section its header and a blank line) inserted.
void checkLinesKept(const std::string &before, const std::string &after, std::string_view section,
                    std::string_view key, std::string_view value) {
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const std::string header = "[" + std::string(section) + "]";
    const std::vector<std::string_view> old = lineTexts(before);
    const std::vector<std::string_view> now = lineTexts(after);
    if (old.size() == now.size()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (old[i] != now[i]) {
                FUZZ_CHECK(now[i] == keyLine);
                ++changed;
            }
        }
        FUZZ_CHECK(changed <= 1);
        return;
    }
    FUZZ_CHECK(now.size() > old.size());
    std::size_t next = 0;
    std::size_t keyLines = 0;
    for (const std::string_view line : now) {
        if (next < old.size() && line == old[next]) {
            ++next;
            continue;
        }
        const bool isKeyLine = line == keyLine;
        keyLines += isKeyLine;
        FUZZ_CHECK(isKeyLine || line.empty() || line == header);
    }
    FUZZ_CHECK(next == old.size());
    FUZZ_CHECK(keyLines == 1);
}

// What a key reads as, with a default that no value can equal.
constexpr std::string_view kAbsent = "\n";

// `name` with the letter case of its ASCII letters swapped.
std::string swappedCase(std::string_view name) {
    std::string swapped(name);
    for (char &c : swapped) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return swapped;
}

// Names match whatever the letter case of their ASCII letters.
std::string read(const ProfileFile &file, std::string_view section, std::string_view key) {
    std::string value = file.readString(section, key, kAbsent);
    FUZZ_CHECK(file.readString(swappedCase(section), swappedCase(key), kAbsent) == value);
    return value;
}

// UTF-16 code units of a UTF-8 text: a well-formed four-byte letter is two;
// every other well-formed letter, and every byte of a malformed one, is one.
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++units;
            ++at;
            continue;
        }
        std::size_t length = lead >= 0xF0 && lead <= 0xF7   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC0 && lead <= 0xDF ? 2
                                                            : 1;
        for (std::size_t i = 1; i < length; ++i) {
            if (at + i >= text.size() ||
                (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

// A value as the reader hands it back: trimmed and cut to the longest value,
// never inside a letter (so at most one code unit short of the limit).
void checkReadBack(const std::string &got, std::string_view written) {
    const std::string_view expected = trimmed(written);
    // A text never has more code units than bytes.
    if (expected.size() <= ProfileFile::kMaxValueLength ||
        utf16Units(expected) <= ProfileFile::kMaxValueLength) {
        FUZZ_CHECK(got == expected);
        return;
    }
    const std::size_t units = utf16Units(got);
    FUZZ_CHECK(units <= ProfileFile::kMaxValueLength);
    FUZZ_CHECK(units + 1 >= ProfileFile::kMaxValueLength);
    FUZZ_CHECK(expected.starts_with(got));
}

struct Written {
    std::string section;
    std::string key;
    std::string value;
};

// The section and key names that the text itself offers, for reading and
// writing keys that are there. Every section is read with every key, each read
// walks the text, so the first few of each are taken: enough for keys in other
// sections, keys of the same name in two of them and the program's section.
constexpr std::size_t kMaxSections = 4;
constexpr std::size_t kMaxKeys = 6;

struct Names {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
};

Names namesIn(std::string_view text) {
    Names names;
    for (std::string_view line : lineTexts(text)) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            if (close != line.npos && names.sections.size() < kMaxSections) {
                names.sections.emplace_back(trimmed(line.substr(1, close - 1)));
            }
        } else if (const std::size_t equals = line.find('=');
                   equals != line.npos && names.keys.size() < kMaxKeys) {
            names.keys.emplace_back(trimmed(line.substr(0, equals)));
        }
    }
    return names;
}

std::string pick(FuzzedDataProvider &in, const std::vector<std::string> &from,
                 std::string_view fallback) {
    if (from.empty()) {
        return std::string(fallback);
    }
    return from[in.ConsumeIntegralInRange<std::size_t>(0, from.size() - 1)];
}

std::string sectionName(FuzzedDataProvider &in, const Names &names) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return "FORM1";
    case 1:
        return "form1";
    case 2:
        return pick(in, names.sections, "FORM1");
    case 3:
        return in.ConsumeRandomLengthString(16);
    default:
        return "Other";
    }
}

std::string keyName(FuzzedDataProvider &in, const Names &names) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1:
        return std::string(kProgramKeys[in.ConsumeIntegralInRange<std::size_t>(0, 12)]);
    case 2:
        return pick(in, names.keys, "SpinEdit1value");
    default:
        return in.ConsumeRandomLengthString(16);
    }
}

std::string valueText(FuzzedDataProvider &in) {
    std::string value;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        value = kvizor::profileInteger(in.ConsumeIntegral<std::int32_t>());
        break;
    case 1:
        value = std::string(in.ConsumeIntegralInRange<std::size_t>(2040, 2060), 'x') + "\xD0\xAF";
        break;
    default:
        value = in.ConsumeRandomLengthString(64);
        break;
    }
    if (in.ConsumeIntegralInRange(0, 7) == 7) {
        // A line break somewhere in the value: the write must be refused.
        const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, value.size());
        value.insert(at, in.ConsumeBool() ? "\n" : "\r");
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int operations = in.ConsumeIntegralInRange(1, 8);
    ProfileFile file = ProfileFile::fromText("kvizor.ini", in.ConsumeRandomLengthString(size));
    const std::string original = file.content();
    const Names names = namesIn(original);

    // What every name pair of the text reads as, before any write; a value
    // that reads as a number is written the same way back (the program's own
    // keys among them, where the text holds them). The letter case of names
    // is tried on these pairs and on every key just after its write; the
    // other reads are plain.
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> reads;
    for (const std::string &section : names.sections) {
        for (const std::string &key : names.keys) {
            std::string value = read(file, section, key);
            if (value != kAbsent) {
                if (const auto number = kvizor::parseProfileInteger(value)) {
                    FUZZ_CHECK(kvizor::parseProfileInteger(kvizor::profileInteger(*number)) ==
                               number);
                }
            }
            reads.push_back({{section, key}, std::move(value)});
        }
    }

    std::vector<Written> written;
    for (int i = 0; i < operations; ++i) {
        const std::string section = sectionName(in, names);
        const std::string key = keyName(in, names);
        const std::string value = valueText(in);
        const std::string before = file.content();
        const bool accepted = file.writeString(section, key, value);
        FUZZ_CHECK(accepted == fitsTheForm(section, key, value));
        if (!accepted) {
            FUZZ_CHECK(file.content() == before);
            continue;
        }
        checkReadBack(read(file, section, key), value);
        checkLinesKept(before, file.content(), section, key, value);
        written.push_back({section, key, value});
    }

    // The last write of each key holds; every other key reads as it did.
    for (std::size_t i = 0; i < written.size(); ++i) {
        bool overwritten = false;
        for (std::size_t j = i + 1; j < written.size(); ++j) {
            overwritten = overwritten || (sameName(written[i].section, written[j].section) &&
                                          sameName(written[i].key, written[j].key));
        }
        if (!overwritten) {
            checkReadBack(file.readString(written[i].section, written[i].key, kAbsent),
                          written[i].value);
        }
    }
    for (const auto &[name, value] : reads) {
        bool touched = false;
        for (const Written &write : written) {
            touched = touched ||
                      (sameName(write.section, name.first) && sameName(write.key, name.second));
        }
        if (!touched) {
            // The letter case was tried on this pair before the writes.
            FUZZ_CHECK(file.readString(name.first, name.second, kAbsent) == value);
        }
    }

    const std::string directory = "/" + in.ConsumeRemainingBytesAsString();
    const std::string before = file.content();
    const bool stored = file.writePath("FORM1", "DirectoryListBox1Directory", directory);
    FUZZ_CHECK(stored == (directory.find('\0') == std::string::npos));
    if (stored) {
        FUZZ_CHECK(file.readPath("form1", "directorylistbox1directory") == directory);
        const std::string value = kvizor::pathValue(directory);
        FUZZ_CHECK(value == directory || kvizor::pathOfUrl(value) == directory);
        checkLinesKept(before, file.content(), "FORM1", "DirectoryListBox1Directory", value);
    } else {
        FUZZ_CHECK(file.content() == before);
    }

    // The same bytes after a drive, as a Windows path: they read back with
    // '\' for each '/', the separator that Windows writes.
    const std::string windows = "C:\\" + directory.substr(1);
    ProfileFile other = ProfileFile::fromText("kvizor.ini", "");
    constexpr kvizor::PathStyle style = kvizor::PathStyle::Windows;
    FUZZ_CHECK(other.writePath("FORM1", "DirectoryListBox1Directory", windows, style) == stored);
    if (stored) {
        std::string expected = windows;
        std::replace(expected.begin(), expected.end(), '/', '\\');
        FUZZ_CHECK(other.readPath("FORM1", "DirectoryListBox1Directory", style) == expected);
    }
    return 0;
}
