// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvizor {

// The outcome of writing a profile file back to disk.
struct FlushResult {
    bool ok = true; // the file now holds content() in full
    int error = 0;  // 0, or the system's error number of the step that failed
};

// A profile file ("kvizor.ini"): "[Section]" header lines and "key=value" lines, read and
// written the way the classic profile-string functions do.
//
// The text is kept as UTF-8 bytes, exactly as read. Lines end in LF or CR LF. A header is a
// line whose first non-blank byte is '[' and which holds a ']'; its name is the text
// between them with the surrounding whitespace removed (anything after ']' is ignored). A
// line whose first non-blank byte is ';' or '#' is a comment. A key line holds '='; its key
// and value are the text before and after the first '=', with the surrounding whitespace
// (space, tab, CR, VT, FF) removed. Any other line is kept and ignored, and so are key lines
// before the first header. Section and key names match with ASCII case folding only
// ("FORM1" matches "form1"; letters outside ASCII must match exactly). A UTF-8 byte-order
// mark at the start of the file is kept and does not hide the first line.
//
// When a section or a key appears more than once, only the first occurrence counts: the
// first matching header opens the section, which runs to the next header, and within it
// the first matching key line holds the value. Later occurrences are kept untouched.
class ProfileFile {
public:
    // The longest value readString() hands out, in characters counted as UTF-16 code
    // units (the classic 2048-character buffer with its terminating NUL).
    static constexpr std::size_t kMaxValueLength = 2047;

    // Files larger than this are not read; a settings file is a few hundred bytes.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    // Reads the file at `path`; never fails. A missing file (or one under a missing
    // directory) reads as empty and may be created by flush(). A path that exists but
    // cannot be read - not a regular file, unreadable, or larger than kMaxFileSize - also
    // reads as empty, and loadError() keeps the reason so that flush() refuses to replace
    // content it never saw.
    static ProfileFile load(const std::string &path);

    // A profile file with the given text, as if read from `path` (for tests and fuzzers).
    static ProfileFile fromText(std::string path, std::string text);

    // The value of `key` in `section`, trimmed and cut to kMaxValueLength characters
    // (never in the middle of a letter); `defaultValue` when there is no such key.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Sets `key` in `section` to `value` in memory; returns false, changing nothing, when
    // the names or the value cannot be stored in the file's form (see isValidSection(),
    // isValidKey(), isValidValue()). The first matching key line is rewritten as
    // "key=value" with the key spelt as given here, keeping its line end; a new key goes
    // right after the last key line of its section (after the header when it has none), so
    // blank lines and comments ahead of the next header stay where they are; a new section
    // goes at the end of the file, after a blank line when the file has text. New lines
    // end like the file's first line (LF when it has none), and a file whose last line has
    // no line end still ends that way. Surrounding whitespace of `value` is written as
    // given but, like in the classic functions, does not survive reading.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file at path() with content(), atomically: a temporary file in the same
    // directory (created with the directories leading to it) is written, synced and
    // renamed over the target, so the previous file stays whole on any failure. Refuses
    // (with loadError()) when the file existed but could not be read. A symbolic link at
    // path() is replaced by a regular file; the file it pointed to stays as it was. The new
    // file is readable and writable by its owner only.
    FlushResult flush() const;

    // The path the file was read from and is written to.
    const std::string &path() const { return m_path; }

    // The text as flush() would write it.
    const std::string &content() const { return m_content; }

    // 0, or the system's error number of why an existing file could not be read (EISDIR
    // for a directory, EINVAL for another non-regular file, EFBIG for a file too large).
    int loadError() const { return m_loadError; }

    // True when `section` can be a header name: not empty, no surrounding whitespace, no
    // CR, LF or ']'.
    static bool isValidSection(std::string_view section);

    // True when `key` can start a key line: not empty, no surrounding whitespace, no CR,
    // LF or '=', and not starting with ';', '#' or '['.
    static bool isValidKey(std::string_view key);

    // True when `value` fits on one line: no CR and no LF.
    static bool isValidValue(std::string_view value);

private:
    ProfileFile(std::string path, std::string content, int loadError);

    std::string m_path;
    std::string m_content;
    int m_loadError = 0;
};

// Decodes a profile integer: decimal with an optional '+' or '-', or hexadecimal after
// "0x", "0X" or "$" (no sign; up to 32 bits taken as a two's complement pattern, so
// "0xFFFFFFFF" is -1). Surrounding whitespace is ignored; anything else, or a value out of
// range, gives nullopt.
std::optional<std::int32_t> parseProfileInteger(std::string_view text);

// The decimal text of `value`, as parseProfileInteger() reads it back.
std::string profileInteger(std::int32_t value);

// Where the program keeps its settings, for the given environment: "$XDG_CONFIG_HOME/kvizor.ini"
// when `configHome` is an absolute path, else "<home>/.config/kvizor.ini" with `home` ($HOME), or
// when that is empty `userHome` (the user database's). A relative home is taken from
// `currentDirectory`, which stands in for the home when both are empty, and "/" for a current
// directory that is not absolute; so the path is always absolute.
std::string settingsFilePathFor(std::string_view configHome, std::string_view home,
                                std::string_view userHome, std::string_view currentDirectory);

// The same for this process: its environment, its user and its current directory now.
std::string settingsFilePath();

} // namespace kvizor
