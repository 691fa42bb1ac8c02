// SPDX-License-Identifier: GPL-3.0-or-later

// File names on POSIX systems: bytes, which need not be UTF-8.
#include "ui/systemname.h"

#include "engine/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <system_error>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

SystemName systemName(const std::filesystem::path &path) {
    return QByteArray::fromStdString(path.native());
}

std::filesystem::path systemPath(const SystemName &name) {
    return std::filesystem::path(name.toStdString());
}

SystemName nameOfText(const QString &text) {
    return QFile::encodeName(text);
}

QString losslessText(const SystemName &name) {
    // A name that is not valid UTF-8 decodes to replacement characters, so encoding it back
    // differs from the bytes; only an exact round trip keeps the decoded letters. A lone 0xE9
    // gives U+FFFD, which encodes as EF BF BD, not E9.
    QString text = QString::fromUtf8(name);
    if (text.toUtf8() == name) {
        return text;
    }
    text.clear();
    for (const char byte : name) {
        const auto code = static_cast<unsigned char>(byte);
        // ASCII bytes stay as themselves and every other byte becomes a lone surrogate, so 0xE9
        // becomes U+DCE9 and no two byte strings give the same text.
        text.push_back(code < 0x80 ? QChar(code) : QChar(0xDC00 + code));
    }
    return text;
}

QString showName(const SystemName &name) {
    // Stateless decoding with hasError() tells whether the whole name was valid UTF-8.
    // ConvertInitialBom keeps a leading BOM as a character instead of dropping it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString shown = utf8(name);
    if (!utf8.hasError()) {
        return shown;
    }
    // In the fallback each byte gives exactly one character, so the shown length equals the byte
    // count.
    shown.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        shown[i] = QChar(decodeModuleByte(static_cast<unsigned char>(name[i])));
    }
    return shown;
}

QString showPath(const SystemName &path) {
    QString shown;
    qsizetype start = 0;
    for (;;) {
        // Each name between slashes is decoded on its own, so a UTF-8 folder can hold a non-UTF-8
        // file and both show right. For "/a/" the names are "", "a" and "", giving "/a/".
        const qsizetype slash = path.indexOf('/', start);
        shown += showName(path.sliced(start, (slash < 0 ? path.size() : slash) - start));
        if (slash < 0) {
            return shown;
        }
        shown += u'/';
        start = slash + 1;
    }
}

SystemName absolutePath(const SystemName &file) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // When the current directory cannot be read, the relative name is returned unchanged.
    if (file.startsWith('/') || error) {
        return file;
    }
    return systemName(current) + '/' + file;
}

SystemName currentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? SystemName() : systemName(current);
}

bool enterDirectory(const SystemName &path) {
    std::error_code error;
    std::filesystem::current_path(systemPath(path), error);
    // An empty path is always reported as failure, even if the system call raised no error.
    return !path.isEmpty() && !error;
}

bool isHiddenEntry(const std::filesystem::path &path) {
    // "." and ".." begin with a dot too, so they count as hidden.
    return path.filename().native().starts_with('.');
}

QStringList driveRoots() {
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots.push_back(volume.rootPath());
        }
    }
    return roots;
}

QString fileSystemRoot() {
    return u"/"_s;
}

QString driveCaption(const QString &root) {
    return root;
}

SystemName driveDirectory(const QString &root) {
    return nameOfText(root);
}

std::optional<SystemName> localFileOf(const QUrl &url) {
    // A "file:" URL with no host or with host "localhost" names this machine.
    if (!url.isLocalFile() || (!url.host().isEmpty() && url.host() != u"localhost"_s)) {
        return std::nullopt;
    }
    // The path as the URL spells it, every byte that is not plain ASCII escaped,
    // then unescaped into the bytes of the name, whatever they are.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // System calls take names as NUL-terminated strings, so a NUL would cut the name short.
    if (path.isEmpty() || path.contains('\0')) {
        return std::nullopt;
    }
    return path;
}

QList<SystemName> systemArguments(int argc, const char *const argv[]) {
    QList<SystemName> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(QByteArray(argv[i]));
    }
    return arguments;
}

} // namespace kvizor::ui
