#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace kvizor::ui {

// Plays the sound cues. A cue is named relative to the current directory at the
// moment it is due; playing starts and returns at once, and a new cue cuts off
// the one still playing. A missing or unplayable file sounds the beep instead.
class CuePlayer : public QObject {
    Q_OBJECT
public:
    explicit CuePlayer(QObject *parent = nullptr);

    void play(const QString &relativePath);

signals:
    // Playing of `source` has been started.
    void started(const QUrl &source);
    // The beep has sounded in place of a cue.
    void beeped();

private:
    void beep();
    QSoundEffect &effect();

    // Made when the first cue is due: the sound system costs start-up time.
    QSoundEffect *m_effect = nullptr;
};

} // namespace kvizor::ui
