// SPDX-License-Identifier: GPL-3.0-or-later

// File names on Windows: UTF-16, through the system's wide calls, with drive
// letters and a current directory for each drive.
#include "ui/systemname.h"

#include <QDir>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

#include <shellapi.h>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

// The result of a wide call that fills a buffer of `size` units and returns
// the length it wrote, or the size it needs (with the terminating NUL) when the
// buffer is too small; empty on failure.
template <typename Call> QString filledBuffer(Call call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return QString::fromStdWString(buffer);
        }
        buffer.resize(length);
    }
}

// The full path of `name` as the system takes it from the current directory
// (of its drive, for "D:" or "D:lessons"); empty when there is none.
QString fullPath(const QString &name) {
    const std::wstring wide = name.toStdWString();
    return filledBuffer([&wide](wchar_t *buffer, DWORD size) {
        return ::GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
}

// The drive letter that `path` begins with ("C:"), if it begins with one.
std::optional<QString> driveOf(const QString &path) {
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80) {
        return path.left(2).toUpper();
    }
    return std::nullopt;
}

} // namespace

SystemName systemName(const std::filesystem::path &path) {
    return QString::fromStdWString(path.native());
}

std::filesystem::path systemPath(const SystemName &name) {
    return std::filesystem::path(name.toStdWString());
}

SystemName nameOfText(const QString &text) {
    return QDir::toNativeSeparators(text);
}

QString losslessText(const SystemName &name) {
    return name;
}

QString showName(const SystemName &name) {
    return name;
}

QString showPath(const SystemName &path) {
    return QDir::toNativeSeparators(path);
}

SystemName absolutePath(const SystemName &file) {
    const QString full = file.isEmpty() ? QString() : fullPath(file);
    return full.isEmpty() ? file : full;
}

SystemName currentDirectory() {
    return filledBuffer(
        [](wchar_t *buffer, DWORD size) { return ::GetCurrentDirectoryW(size, buffer); });
}

// The current directory of each drive lives in the environment, as "=C:",
// where the system's full-path call finds it for a path such as "D:"; the
// command interpreter and the C runtime's own change of directory keep it so.
bool enterDirectory(const SystemName &path) {
    if (path.isEmpty() || path.contains(QChar(0)) ||
        !::SetCurrentDirectoryW(path.toStdWString().c_str())) {
        return false;
    }
    const QString current = currentDirectory();
    if (const std::optional<QString> drive = driveOf(current)) {
        ::SetEnvironmentVariableW((u'=' + *drive).toStdWString().c_str(),
                                  current.toStdWString().c_str());
    }
    return true;
}

bool isHiddenEntry(const std::filesystem::path &path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

QStringList driveRoots() {
    QStringList roots;
    const DWORD drives = ::GetLogicalDrives();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if ((drives & (DWORD{1} << (letter - u'A'))) != 0) {
            roots.push_back(QChar(letter) + u":\\"_s);
        }
    }
    return roots;
}

QString fileSystemRoot() {
    return {};
}

QString driveCaption(const QString &root) {
    return driveOf(root).value_or(root);
}

SystemName driveDirectory(const QString &root) {
    const std::optional<QString> drive = driveOf(root);
    if (!drive) {
        return root;
    }
    const QString current = fullPath(*drive);
    return current.isEmpty() ? root : current;
}

std::optional<SystemName> localFileOf(const QUrl &url) {
    if (!url.isLocalFile()) {
        return std::nullopt;
    }
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (path.isEmpty() || path.contains(QChar(0)) || !systemPath(path).is_absolute()) {
        return std::nullopt;
    }
    return path;
}

QList<SystemName> systemArguments(int argc, const char *const argv[]) {
    QList<SystemName> arguments;
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            arguments.push_back(QString::fromWCharArray(wide[i]));
        }
        ::LocalFree(wide);
        return arguments;
    }
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace kvizor::ui
