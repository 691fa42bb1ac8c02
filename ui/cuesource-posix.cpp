// SPDX-License-Identifier: GPL-3.0-or-later

// The cue files on POSIX systems, found by the bytes of their names.
#include "ui/cuesource.h"

#include "ui/systemname.h"

#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kvizor::ui {

namespace {

// The smallest WAV file: the RIFF header, a format chunk and a data chunk's
// header. The sound decoder waits forever for the rest of a shorter file.
constexpr qint64 kSmallestWave = 44;

bool sameFile(const QByteArray &path, const struct stat &file) {
    struct stat found = {};
    return ::stat(path.constData(), &found) == 0 && found.st_dev == file.st_dev &&
           found.st_ino == file.st_ino;
}

} // namespace

// The URL by which the sound output reads the file: its absolute path, when
// the current directory's path is one that the toolkit can name (UTF-8). Any
// other path the system alone can name: the file is then read through the
// process's own link to its current directory, with the file's identity as
// the fragment, so that the cue of another such directory is never taken for
// one already read. Nothing when the file cannot be named so. The file is
// looked up by the bytes of its name relative to the current directory,
// whatever the bytes of that directory's own name.
std::optional<QUrl> cueSource(const QString &relativePath) {
    const QByteArray relative = QFile::encodeName(relativePath);
    struct stat file = {};
    if (::stat(relative.constData(), &file) != 0 || !S_ISREG(file.st_mode) ||
        file.st_size < kSmallestWave) {
        return std::nullopt;
    }
    const SystemName current = currentDirectory();
    const QString absolute = QFile::decodeName(current) + u'/' + relativePath;
    if (!current.isEmpty() && sameFile(QFile::encodeName(absolute), file)) {
        return QUrl::fromLocalFile(absolute);
    }
    const QString throughLink = u"/proc/self/cwd/"_s + relativePath;
    if (!sameFile(QFile::encodeName(throughLink), file)) {
        return std::nullopt;
    }
    QUrl source = QUrl::fromLocalFile(throughLink);
    source.setFragment(u"%1:%2"_s.arg(file.st_dev).arg(file.st_ino));
    return source;
}

} // namespace kvizor::ui
