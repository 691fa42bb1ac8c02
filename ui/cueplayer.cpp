// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cueplayer.h"

#include "ui/cuesound.h"

#include <QApplication>
#include <QFile>
#include <QPluginLoader>

#include <filesystem>
#include <optional>
#include <system_error>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kvizor::ui {

namespace {

// The smallest WAV file: the RIFF header, a format chunk and a data chunk's
// header. The sound decoder waits forever for the rest of a shorter file.
constexpr qint64 kSmallestWave = 44;

// The sound output's plugin lies beside the program in the build tree, and in
// the program's library directory once installed (given relative to the
// directory of the program).
QStringList soundPluginPaths() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program + u"/kvizor2-sound"_s,
            program + u"/" KVIZOR_SOUND_PLUGIN_DIR u"/kvizor2-sound"_s};
}

bool sameFile(const QByteArray &path, const struct stat &file) {
    struct stat found = {};
    return ::stat(path.constData(), &found) == 0 && found.st_dev == file.st_dev &&
           found.st_ino == file.st_ino;
}

// The URL by which the sound output reads `file`, found at `relativePath`: its
// absolute path, when the current directory's path is one that the toolkit can
// name (UTF-8). Any other path the system alone can name: the file is then read
// through the process's own link to its current directory, with the file's
// identity as the fragment, so that the cue of another such directory is never
// taken for one already read. Nothing when the file cannot be named so.
std::optional<QUrl> sourceOf(const QString &relativePath, const struct stat &file) {
    std::error_code error;
    const QByteArray current =
        QByteArray::fromStdString(std::filesystem::current_path(error).native());
    const QString absolute = QFile::decodeName(current) + u'/' + relativePath;
    if (!error && sameFile(QFile::encodeName(absolute), file)) {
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

} // namespace

CuePlayer::CuePlayer(QObject *parent)
    : QObject(parent) {}

void CuePlayer::prepare() {
    if (m_prepared) {
        return;
    }
    m_prepared = true;
    for (const QString &path : soundPluginPaths()) {
        QPluginLoader plugin(path);
        if (auto *factory = qobject_cast<CueSoundFactory *>(plugin.instance())) {
            m_sound = factory->create(*this, [this] { beep(); });
            return;
        }
    }
}

// Every cue starts by cutting off the one before, the beep that stands in for
// a missing file too. The file is looked up by the bytes of its name relative
// to the current directory, whatever the bytes of that directory's own name.
void CuePlayer::play(const QString &relativePath) {
    if (m_sound != nullptr) {
        m_sound->stop();
    }
    const QByteArray relative = QFile::encodeName(relativePath);
    struct stat file = {};
    if (::stat(relative.constData(), &file) != 0 || !S_ISREG(file.st_mode) ||
        file.st_size < kSmallestWave) {
        beep();
        return;
    }
    const std::optional<QUrl> source = sourceOf(relativePath, file);
    prepare();
    if (m_sound == nullptr || !source) {
        beep();
        return;
    }
    m_sound->play(*source);
    emit started(*source);
}

void CuePlayer::beep() {
    QApplication::beep();
    emit beeped();
}

} // namespace kvizor::ui
