// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QUrl>

namespace kvizor::ui {

class CueSound;

// Plays the sound cues. A cue is named relative to the current directory at the
// moment it is due, and the file found there is the one played, wherever the
// browser goes before the sound output reads it. Playing starts and returns at
// once, and a new cue cuts off the one still playing. A missing file, one too
// short to be a sound, and one that turns out unplayable once read sound the
// beep instead (on Windows the system's player sounds its default sound for
// it), and so does every cue when the sound output cannot be loaded.
class CuePlayer : public QObject {
    Q_OBJECT
public:
    explicit CuePlayer(QObject *parent = nullptr);

    void play(const QString &relativePath);
    // Loads the sound output now, ahead of the first cue, so that it starts at
    // once; play() loads it itself when it has not been.
    void prepare();
    // Returns once the sound output has read every cue's file that it began to
    // read, running the event loop meanwhile: the program must not end before
    // (see CueSound::finishReading()). Returns at once when none is being read.
    void finishReading();

signals:
    // Playing of `source` has been started.
    void started(const QUrl &source);
    // The beep has sounded in place of a cue.
    void beeped();

private:
    void beep();

    // The sound output, from its plugin; null when the plugin cannot be loaded.
    CueSound *m_sound = nullptr;
    bool m_prepared = false;
};

} // namespace kvizor::ui
