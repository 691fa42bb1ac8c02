// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/profilefile.h"

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/systemerror.h"
#include "engine/text.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\v':
    case '\f':
        return true;
    default:
        return false;
    }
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

char asciiLower(char c) {
    // 'A' to 'Z' are the 26 codes from 'A' on; anything else wraps past them.
    return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool hasLineBreak(std::string_view text) {
    // Two whole-text searches for one byte each; find_first_of would test the
    // text byte by byte against both.
    return text.find('\n') != text.npos || text.find('\r') != text.npos;
}

// One line of the text: [begin, textEnd) is its text, [textEnd, end) its line end.
struct LineSpan {
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end;
};

// The line that starts at `begin`, or nothing at the end of the text.
std::optional<LineSpan> lineAt(const std::string &text, std::size_t begin) {
    if (begin >= text.size()) {
        return std::nullopt;
    }
    const std::size_t lf = text.find('\n', begin);
    if (lf == text.npos) {
        return LineSpan{begin, text.size(), text.size()};
    }
    const std::size_t textEnd = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
    return LineSpan{begin, textEnd, lf + 1};
}

// The last line of the text, or nothing for an empty text.
std::optional<LineSpan> lastLine(const std::string &text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The line end of the last line, if it has one, is not where it begins.
    const std::size_t searchEnd = text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t lf = searchEnd == 0 ? text.npos : text.rfind('\n', searchEnd - 1);
    return lineAt(text, lf == text.npos ? 0 : lf + 1);
}

enum class LineKind { Other, Header, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;  // the header's section name or the key
    std::string_view value; // the key's value
};

ParsedLine parseLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return {};
    }
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == text.npos) {
            return {};
        }
        return {LineKind::Header, trimmed(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == text.npos) {
        return {};
    }
    const std::string_view key = trimmed(text.substr(0, equals));
    if (key.empty()) {
        return {};
    }
    return {LineKind::Key, key, trimmed(text.substr(equals + 1))};
}

// Whether a line can be a header: its first non-blank byte is '['. Lines
// ahead of the section looked for are only tested for this.
bool mayBeHeader(std::string_view line) {
    for (const char c : line) {
        if (!isBlank(c)) {
            return c == '[';
        }
    }
    return false;
}

// Where a key of a section is, or would go.
struct Location {
    bool sectionFound = false;
    LineSpan lastLine{}; // the section's last key line, or its header
    std::optional<LineSpan> keyLine;
    std::string_view value; // the value on keyLine
};

// Walks the lines one by one, without holding them: reading a key costs no
// memory for the lines of the file.
Location locate(const std::string &text, std::string_view section, std::string_view key) {
    Location where;
    for (auto span = lineAt(text, 0); span; span = lineAt(text, span->end)) {
        std::string_view line(text.data() + span->begin, span->textEnd - span->begin);
        if (span->begin == 0 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (!where.sectionFound && !mayBeHeader(line)) {
            continue;
        }
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Header) {
            if (where.sectionFound) {
                break;
            }
            if (sameName(parsed.name, section)) {
                where.sectionFound = true;
                where.lastLine = *span;
            }
        } else if (parsed.kind == LineKind::Key && where.sectionFound) {
            where.lastLine = *span;
            if (!where.keyLine && sameName(parsed.name, key)) {
                where.keyLine = span;
                where.value = parsed.value;
            }
        }
    }
    return where;
}

// The line end new lines get: that of the first line, LF when no line has one.
std::string_view newLineEnd(const std::string &text) {
    const std::optional<LineSpan> first = lineAt(text, 0);
    if (!first || first->textEnd == first->end) {
        return "\n";
    }
    return std::string_view(text).substr(first->textEnd, first->end - first->textEnd);
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that `c` starts (1 for anything that starts none).
std::size_t sequenceLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xF0 && byte <= 0xF7) {
        return 4;
    }
    if (byte >= 0xE0) {
        return byte <= 0xEF ? 3 : 1;
    }
    return byte >= 0xC0 ? 2 : 1;
}

// The bytes of the letter that starts at `at`: a whole UTF-8 sequence, or one
// byte that starts none (a stray or cut-off byte).
std::size_t letterLength(std::string_view text, std::size_t at) {
    const std::size_t length = sequenceLength(text[at]);
    if (length > text.size() - at) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuationByte(text[at + i])) {
            return 1;
        }
    }
    return length;
}

// The longest start of `value` that holds at most `limit` characters, counted
// as UTF-16 code units (a letter of four UTF-8 bytes is two), never ending
// inside a letter.
std::string_view cutValue(std::string_view value, std::size_t limit) {
    // No letter has more code units than bytes, so a short value fits whole.
    if (value.size() <= limit) {
        return value;
    }
    // A run of ASCII letters is one unit a byte.
    const auto ascii = std::find_if(value.begin(), value.begin() + limit,
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    std::size_t units = static_cast<std::size_t>(ascii - value.begin());
    std::size_t at = units;
    while (at < value.size()) {
        const std::size_t length = letterLength(value, at);
        const std::size_t width = length == 4 ? 2 : 1;
        if (units + width > limit) {
            break;
        }
        units += width;
        at += length;
    }
    return value.substr(0, at);
}

// The length of the well-formed UTF-8 sequence at `at` (no overlong form, no
// surrogate, nothing beyond U+10FFFF); 0 when none starts there.
std::size_t wellFormedLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const auto lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (length > text.size() - at || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuationByte(text[at + i])) {
            return 0;
        }
    }
    return length;
}

bool isWellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = wellFormedLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

constexpr std::string_view kFileUrl = "file://";

// The bytes that a path in a "file:" URL holds as they are: ASCII letters and
// digits, the separator and the signs that a URL's path may hold unescaped.
bool staysInUrl(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

bool isSeparator(char c, PathStyle style) {
    return c == '/' || (style == PathStyle::Windows && c == '\\');
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `path` names a file from the top: from "/" on POSIX systems; on
// Windows from a drive's root ("C:\") or from a server ("\\server\share").
bool isAbsolutePath(std::string_view path, PathStyle style) {
    if (style == PathStyle::Posix) {
        return path.starts_with('/');
    }
    const bool drive =
        path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && isSeparator(path[2], style);
    const bool server =
        path.size() >= 2 && isSeparator(path[0], style) && isSeparator(path[1], style);
    return drive || server;
}

// `path` with the separators that the style writes: '\' on Windows, where '/'
// separates names as well and no name holds either.
std::string withSeparators(std::string_view path, PathStyle style) {
    std::string written(path);
    if (style == PathStyle::Windows) {
        std::replace(written.begin(), written.end(), '/', '\\');
    }
    return written;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The text of an earlier program's settings file, in Windows-1251, as UTF-8.
std::string windows1251ToUtf8(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(decodeModuleByte(static_cast<unsigned char>(byte)));
    }
    return toUtf8(text);
}

// How long a file that another program holds is waited for.
constexpr std::chrono::milliseconds kHoldPatience{2000};

// Puts `from` in the place of `to`; while another program holds `to`, tries
// again after ever longer pauses until kHoldPatience has passed.
int replacePatiently(FileSystem &fileSystem, const std::string &from, const std::string &to) {
    std::chrono::milliseconds waited{0};
    std::chrono::milliseconds pause{10};
    for (;;) {
        const int error = fileSystem.replace(from, to);
        if (error == 0 || !fileSystem.mayBeHeldByAnother(error) || waited >= kHoldPatience) {
            return error;
        }
        fileSystem.pause(pause);
        waited += pause;
        pause = std::min(2 * pause, std::chrono::milliseconds{250});
    }
}

} // namespace

ProfileFile::ProfileFile(std::string path, std::string content, int loadError)
    : m_path(std::move(path))
    , m_content(std::move(content))
    , m_loadError(loadError) {}

ProfileFile ProfileFile::load(const std::string &path) {
    return load(path, {});
}

ProfileFile ProfileFile::load(const std::string &path, const std::vector<std::string> &earlierFiles,
                              FileSystem &fileSystem) {
    std::string content;
    const int error = fileSystem.readFile(path, kMaxFileSize, content);
    if (error == 0) {
        return ProfileFile(path, std::move(content), 0);
    }
    if (!systemError::isMissing(error)) {
        return ProfileFile(path, {}, error);
    }
    for (const std::string &earlier : earlierFiles) {
        std::string text;
        if (fileSystem.readFile(earlier, kMaxFileSize, text) == 0) {
            return ProfileFile(path, windows1251ToUtf8(text), 0);
        }
    }
    return ProfileFile(path, {}, 0);
}

ProfileFile ProfileFile::fromText(std::string path, std::string text) {
    return ProfileFile(std::move(path), std::move(text), 0);
}

bool ProfileFile::isValidSection(std::string_view section) {
    return !section.empty() && trimmed(section).size() == section.size() &&
           !hasLineBreak(section) && section.find(']') == section.npos;
}

bool ProfileFile::isValidKey(std::string_view key) {
    return !key.empty() && trimmed(key).size() == key.size() && !hasLineBreak(key) &&
           key.find('=') == key.npos && key.front() != ';' && key.front() != '#' &&
           key.front() != '[';
}

bool ProfileFile::isValidValue(std::string_view value) {
    return !hasLineBreak(value);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    if (!isValidSection(section) || !isValidKey(key)) {
        return std::string(defaultValue);
    }
    const Location where = locate(m_content, section, key);
    if (!where.keyLine) {
        return std::string(defaultValue);
    }
    return std::string(cutValue(where.value, kMaxValueLength));
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (!isValidSection(section) || !isValidKey(key) || !isValidValue(value)) {
        return false;
    }
    const Location where = locate(m_content, section, key);
    const std::string_view lineEnd = newLineEnd(m_content);
    std::string keyLine;
    keyLine.append(key).append("=").append(value);

    if (where.keyLine) {
        const LineSpan &line = *where.keyLine;
        m_content.replace(line.begin, line.textEnd - line.begin, keyLine);
        return true;
    }
    if (where.sectionFound) {
        const LineSpan &after = where.lastLine;
        if (after.textEnd == after.end) {
            // The last line of the file, without a line end: the new line takes its place
            // as the last one and likewise goes without.
            m_content.insert(after.end, std::string(lineEnd) + keyLine);
        } else {
            m_content.insert(after.end, keyLine + std::string(lineEnd));
        }
        return true;
    }

    std::string added;
    const std::optional<LineSpan> last = lastLine(m_content);
    const bool endsOpen = last && last->textEnd == last->end;
    if (last) {
        if (endsOpen) {
            added.append(lineEnd);
        }
        const std::string_view lastText(m_content.data() + last->begin,
                                        last->textEnd - last->begin);
        if (!trimmed(lastText).empty()) {
            added.append(lineEnd);
        }
    }
    added.append("[").append(section).append("]").append(lineEnd).append(keyLine);
    if (!endsOpen) {
        added.append(lineEnd);
    }
    m_content.append(added);
    return true;
}

std::optional<std::string> ProfileFile::readPath(std::string_view section, std::string_view key,
                                                 PathStyle style) const {
    if (!isValidSection(section) || !isValidKey(key)) {
        return std::nullopt;
    }
    const Location where = locate(m_content, section, key);
    if (!where.keyLine) {
        return std::nullopt;
    }
    if (std::optional<std::string> path = pathOfUrl(where.value, style)) {
        return path;
    }
    return std::string(cutValue(where.value, kMaxValueLength));
}

bool ProfileFile::writePath(std::string_view section, std::string_view key, std::string_view path,
                            PathStyle style) {
    if (!isAbsolutePath(path, style) || path.find('\0') != path.npos) {
        return false;
    }
    return writeString(section, key, pathValue(path, style));
}

FlushResult ProfileFile::flush() const {
    return flush(systemFileSystem());
}

FlushResult ProfileFile::flush(FileSystem &fileSystem) const {
    if (m_loadError != 0) {
        return {false, m_loadError};
    }
    std::string target;
    bool throughLink = false;
    if (const int error = fileSystem.finalTarget(m_path, target, throughLink); error != 0) {
        return {false, error};
    }
    const std::filesystem::path targetPath = nativePath(target);
    // A link that ends in a separator leads to a folder, which no file replaces.
    if (!targetPath.has_filename()) {
        return {false, systemError::directoryAsFile};
    }
    const std::string folder = nameOfPath(targetPath.parent_path());
    // Folders are made on the program's own path only: where a link leads
    // into folders that are not there (a drive of dotfiles not mounted),
    // nothing is made in their place.
    if (!throughLink && !folder.empty()) {
        if (const int error = fileSystem.makeFolders(folder); error != 0) {
            return {false, error};
        }
    }
    // A file that may not be written is left alone, as its user asked.
    if (const int error = fileSystem.mayReplace(target); error != 0) {
        return {false, error};
    }

    std::unique_ptr<NewFile> file;
    if (const int error = fileSystem.createBeside(target, file); error != 0) {
        return {false, error};
    }
    const std::string name = file->name();
    int error = file->write(m_content);
    if (error == 0) {
        error = file->sync();
    }
    if (error == 0) {
        error = file->close();
    }
    file.reset();
    if (error == 0) {
        error = replacePatiently(fileSystem, name, target);
    }
    if (error != 0) {
        fileSystem.remove(name);
        return {false, error};
    }
    // Make the replacement itself durable; the file is already in place if this fails.
    fileSystem.syncFolder(folder);
    return {};
}

std::optional<std::int32_t> parseProfileInteger(std::string_view text) {
    text = trimmed(text);
    constexpr std::uint64_t kMaxHex = std::numeric_limits<std::uint32_t>::max();
    constexpr std::uint64_t kMaxNegative = std::uint64_t{1} << 31;
    std::size_t hexPrefix = 0;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        hexPrefix = 2;
    } else if (text.starts_with("$")) {
        hexPrefix = 1;
    }
    if (hexPrefix != 0) {
        const std::string_view digits = text.substr(hexPrefix);
        if (digits.empty()) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (const char c : digits) {
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
            value = value * 16 + digit;
            if (value > kMaxHex) {
                return std::nullopt;
            }
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const std::uint64_t limit = negative ? kMaxNegative : kMaxNegative - 1;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        // -2^31 has no positive counterpart in 32 bits; go through the unsigned pattern.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(0u - magnitude));
    }
    return static_cast<std::int32_t>(magnitude);
}

std::string profileInteger(std::int32_t value) {
    return std::to_string(value);
}

std::string pathValue(std::string_view path, PathStyle style) {
    const std::string written = withSeparators(path, style);
    const std::string_view native = written;
    const bool plain = isAbsolutePath(native, style) && !isBlank(native.back()) &&
                       !hasLineBreak(native) && isWellFormed(native) &&
                       cutValue(native, ProfileFile::kMaxValueLength).size() == native.size();
    if (plain) {
        return written;
    }
    // The URL's path: from "/" on POSIX; on Windows "/C:/..." for a drive and
    // "//server/share/..." for a server, each '\' written as '/'.
    std::string urlPath = written;
    if (style == PathStyle::Windows) {
        std::replace(urlPath.begin(), urlPath.end(), '\\', '/');
        if (!urlPath.starts_with('/')) {
            urlPath.insert(0, 1, '/');
        }
    }
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string value(kFileUrl);
    value.reserve(kFileUrl.size() + 3 * urlPath.size());
    const std::string_view from = urlPath;
    for (std::size_t at = 0; at < from.size();) {
        const char c = from[at];
        // A byte that stays is ASCII, a sequence of one byte.
        const std::size_t length = wellFormedLength(from, at);
        if (staysInUrl(c) || length > 1) {
            value.append(from.substr(at, length));
            at += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        value.push_back('%');
        value.push_back(kHex[byte >> 4]);
        value.push_back(kHex[byte & 0x0F]);
        ++at;
    }
    return value;
}

std::optional<std::string> pathOfUrl(std::string_view value, PathStyle style) {
    if (!value.starts_with(kFileUrl)) {
        return std::nullopt;
    }
    value.remove_prefix(kFileUrl.size());
    const std::size_t slash = value.find('/');
    if (slash == value.npos) {
        return std::nullopt;
    }
    const std::string_view host = value.substr(0, slash);
    const bool local = host.empty() || sameName(host, "localhost");
    // Another host is a server's share on Windows, and no file here elsewhere.
    if (!local && style != PathStyle::Windows) {
        return std::nullopt;
    }
    value.remove_prefix(slash);
    std::string path;
    if (!local) {
        path.append("//").append(host);
    }
    path.reserve(value.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] != '%') {
            path.push_back(value[at]);
            continue;
        }
        const int high = at + 2 < value.size() ? hexDigit(value[at + 1]) : -1;
        const int low = high >= 0 ? hexDigit(value[at + 2]) : -1;
        // A NUL ends a name for the system: no file is named by one.
        if (low < 0 || (high | low) == 0) {
            return std::nullopt;
        }
        path.push_back(static_cast<char>(high * 16 + low));
        at += 2;
    }
    if (style == PathStyle::Windows) {
        // "/C:/..." is the drive's path "C:\...".
        if (path.size() >= 3 && path[0] == '/' && isAsciiLetter(path[1]) && path[2] == ':') {
            path.erase(0, 1);
        }
        return withSeparators(path, style);
    }
    return path;
}

namespace {

// `name` in the folder `folder`, with the separator between them that the
// style writes; a `name` that is an absolute path stands for itself.
std::string joined(std::string_view folder, std::string_view name, PathStyle style) {
    if (isAbsolutePath(name, style) || folder.empty()) {
        return std::string(name);
    }
    const char separator = style == PathStyle::Windows ? '\\' : '/';
    std::string path(folder);
    if (!isSeparator(path.back(), style)) {
        path.push_back(separator);
    }
    return path.append(name);
}

constexpr std::string_view kSettingsFileName = "kvizor.ini";

} // namespace

std::string settingsFilePathFor(std::string_view configHome, std::string_view home,
                                std::string_view userHome, std::string_view currentDirectory) {
    constexpr PathStyle posix = PathStyle::Posix;
    if (isAbsolutePath(configHome, posix)) {
        return joined(configHome, kSettingsFileName, posix);
    }
    const std::string_view known = !home.empty() ? home : userHome;
    const std::string_view start = isAbsolutePath(currentDirectory, posix) ? currentDirectory : "/";
    // A relative home is taken from where the program started, and so is the
    // home of a user that has none.
    const std::string config = joined(joined(start, known, posix), ".config", posix);
    return joined(config, kSettingsFileName, posix);
}

std::string appDataSettingsFilePathFor(std::string_view appData, std::string_view roamingFolder,
                                       std::string_view currentDirectory) {
    constexpr PathStyle windows = PathStyle::Windows;
    for (const std::string_view folder : {appData, roamingFolder}) {
        if (isAbsolutePath(folder, windows)) {
            return joined(folder, kSettingsFileName, windows);
        }
    }
    return joined(currentDirectory, kSettingsFileName, windows);
}

std::vector<std::string> earlierSettingsFilesFor(std::string_view localAppData,
                                                 std::string_view windowsDirectory) {
    constexpr PathStyle windows = PathStyle::Windows;
    std::vector<std::string> files;
    if (!isAbsolutePath(windowsDirectory, windows)) {
        return files;
    }
    // Windows keeps what a program writes into the Windows folder of the
    // system's drive in the user's VirtualStore, under the same folders.
    const bool onADrive = windowsDirectory[1] == ':';
    if (onADrive && isAbsolutePath(localAppData, windows)) {
        std::string_view folders = windowsDirectory.substr(2);
        while (!folders.empty() && isSeparator(folders.front(), windows)) {
            folders.remove_prefix(1);
        }
        const std::string store = joined(localAppData, "VirtualStore", windows);
        files.push_back(joined(joined(store, folders, windows), kSettingsFileName, windows));
    }
    files.push_back(joined(windowsDirectory, kSettingsFileName, windows));
    return files;
}

} // namespace kvizor
