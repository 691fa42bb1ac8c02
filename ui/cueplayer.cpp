#include "ui/cueplayer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>

namespace kvizor::ui {

namespace {

// The smallest WAV file: the RIFF header, a format chunk and a data chunk's
// header. The sound decoder waits forever for the rest of a shorter file.
constexpr qint64 kSmallestWave = 44;

} // namespace

CuePlayer::CuePlayer(QObject *parent)
    : QObject(parent) {}

// Every cue starts by cutting off the one before, the beep that stands in for
// a missing file too. A file that failed before is read again: it may have
// been mended since.
void CuePlayer::play(const QString &relativePath) {
    if (m_effect != nullptr) {
        m_effect->stop();
    }
    const QFileInfo file(QDir::current(), relativePath);
    if (!file.isFile() || file.size() < kSmallestWave) {
        beep();
        return;
    }
    QSoundEffect &sound = effect();
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    if (sound.source() == source && sound.status() == QSoundEffect::Error) {
        sound.setSource(QUrl());
    }
    sound.setSource(source);
    sound.play();
    emit started(source);
}

void CuePlayer::beep() {
    QApplication::beep();
    emit beeped();
}

QSoundEffect &CuePlayer::effect() {
    if (m_effect == nullptr) {
        m_effect = new QSoundEffect(this);
        // A file that turns out unplayable once loaded.
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error) {
                beep();
            }
        });
    }
    return *m_effect;
}

} // namespace kvizor::ui
