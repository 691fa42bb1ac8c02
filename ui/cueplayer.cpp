// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cueplayer.h"

#include "ui/cuesound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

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
// a missing file too.
void CuePlayer::play(const QString &relativePath) {
    if (m_sound != nullptr) {
        m_sound->stop();
    }
    const QFileInfo file(QDir::current(), relativePath);
    if (!file.isFile() || file.size() < kSmallestWave) {
        beep();
        return;
    }
    prepare();
    if (m_sound == nullptr) {
        beep();
        return;
    }
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    m_sound->play(source);
    emit started(source);
}

void CuePlayer::beep() {
    QApplication::beep();
    emit beeped();
}

} // namespace kvizor::ui
