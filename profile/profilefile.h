// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/filesystem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvizor {

// How a system writes a file name from the top: from "/" (POSIX), or from a
// drive ("C:\") or a server ("\\server\share") with '\' between the names (Windows).
enum class PathStyle { Posix, Windows };

// The style of the system the program runs on.
PathStyle systemPathStyle();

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

    // The same; but while `path` is missing, the first of `earlierFiles` that can be read
    // is read in its place, its text taken from Windows-1251 into UTF-8: the settings of
    // an earlier program carry over, and flush() writes them to `path`.
    static ProfileFile load(const std::string &path, const std::vector<std::string> &earlierFiles,
                            FileSystem &fileSystem = systemFileSystem());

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

    // The file name that `key` in `section` holds, as the program holds names (see
    // nativePath()), stored by writePath(): the bytes of a "file:" URL, or else the value as
    // readString() reads it. A URL is "file://", an empty host or "localhost", then the
    // path, in which '%' and two hexadecimal digits stand for one byte and every other byte
    // for itself; it is read whole, whatever its length. In the Windows style the URL's
    // "/C:/..." is "C:\...", its '/' are '\', and another host names a server's share
    // ("file://server/share" is "\\server\share"). Nothing when there is no such key.
    std::optional<std::string> readPath(std::string_view section, std::string_view key,
                                        PathStyle style = systemPathStyle()) const;

    // Sets `key` in `section` to the absolute file name `path`, so that readPath() gives
    // the same name back whatever its bytes: as it stands when it is UTF-8 and
    // readString() reads it back unchanged, else as a "file://" URL (see pathValue()).
    // Returns false, changing nothing, for a path that is not absolute in the style or that
    // holds a NUL, and for names that writeString() refuses.
    bool writePath(std::string_view section, std::string_view key, std::string_view path,
                   PathStyle style = systemPathStyle());

    // Replaces the file at path() with content(), atomically: a temporary file in the
    // directory of the file is written, synced and put in its place in one step, so the
    // previous file stays whole on any failure. The folders on the way to path() are made
    // when missing, each open to its user alone. A symbolic link at path() is written
    // through: the file replaced is the link's final target (a relative link taken from the
    // link's directory, a dangling one giving the path where its target is made, in a
    // folder that must be there), and the links stay as they are. The new file takes the
    // permission bits of the file it replaces, and its owner and group where the process
    // may give them; a new file is readable and writable by its owner only. While another
    // program holds the file so that it cannot be replaced (on Windows), the replacement
    // is tried again for about two seconds. Refuses (with loadError()) when the file
    // existed but could not be read, and with systemError::accessDenied, before anything
    // is written, when an existing file may not be written: it has no write bit or the
    // read-only attribute, or the system does not let this process write it.
    FlushResult flush() const;

    // The same, through `fileSystem`.
    FlushResult flush(FileSystem &fileSystem) const;

    // The path the file was read from and is written to.
    const std::string &path() const { return m_path; }

    // The text as flush() would write it.
    const std::string &content() const { return m_content; }

    // 0, or the system's error number of why an existing file could not be read (see
    // FileSystem::readFile()).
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

// The value that ProfileFile::writePath() stores for the absolute path `path`: `path`
// itself (in the Windows style with each '/' written as '\') when it is well-formed UTF-8
// without CR or LF, ends in no blank and holds at most ProfileFile::kMaxValueLength
// characters; else "file://" and the path with every byte percent-escaped ("%EA") but the
// well-formed UTF-8 letters beyond ASCII, the ASCII letters and digits, '/' and
// "-._~!$&'()*+,;=:@". In the Windows style the URL's path is "/C:/..." for a drive and
// "//server/share/..." for a server, with '/' for each '\'.
std::string pathValue(std::string_view path, PathStyle style = systemPathStyle());

// The path that a "file:" URL value names (see ProfileFile::readPath()); nothing for a
// value that is no such URL.
std::optional<std::string> pathOfUrl(std::string_view value, PathStyle style = systemPathStyle());

// Where the program keeps its settings on a POSIX system, for the given environment:
// "$XDG_CONFIG_HOME/kvizor.ini" when `configHome` is an absolute path, else
// "<home>/.config/kvizor.ini" with `home` ($HOME), or when that is empty `userHome` (the user
// database's). A relative home is taken from `currentDirectory`, which stands in for the home
// when both are empty, and "/" for a current directory that is not absolute; so the path is
// always absolute.
std::string settingsFilePathFor(std::string_view configHome, std::string_view home,
                                std::string_view userHome, std::string_view currentDirectory);

// Where the program keeps its settings on Windows: "%APPDATA%\kvizor.ini" when `appData` is an
// absolute path, else in `roamingFolder` (the system's own roaming application data folder of
// the user) when that is, else in `currentDirectory`.
std::string appDataSettingsFilePathFor(std::string_view appData, std::string_view roamingFolder,
                                       std::string_view currentDirectory);

// The settings files that the earlier program left on Windows, most recent first: the copy in
// `localAppData`'s VirtualStore, where Windows put what a program wrote into the Windows folder
// ("%LOCALAPPDATA%\VirtualStore\Windows\kvizor.ini"), then the one in the Windows folder
// `windowsDirectory` itself. Nothing for a Windows folder that is no absolute path.
std::vector<std::string> earlierSettingsFilesFor(std::string_view localAppData,
                                                 std::string_view windowsDirectory);

// Where this process keeps its settings: settingsFilePathFor() of its environment, its user and
// its current directory on POSIX systems; appDataSettingsFilePathFor() on Windows.
std::string settingsFilePath();

// The earlier program's settings files for this process, taken over while settingsFilePath() is
// missing (see ProfileFile::load()): earlierSettingsFilesFor() on Windows, none elsewhere.
std::vector<std::string> earlierSettingsFiles();

} // namespace kvizor
