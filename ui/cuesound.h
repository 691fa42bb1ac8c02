// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtPlugin>

#include <functional>

class QObject;
class QUrl;

namespace kvizor::ui {

// The sound output of the cues. It lives in a plugin of its own, loaded when
// the first cue is due, because the sound system's libraries cost every start
// of the program time and memory although most starts play nothing for a while.
class CueSound {
public:
    virtual ~CueSound() = default;

    // Starts playing the WAV file `file` and returns at once.
    virtual void play(const QUrl &file) = 0;
    // Cuts off the cue playing, if any.
    virtual void stop() = 0;
    // Returns once every file that it has begun to read has been read, well or
    // not, so that the sound system ends with nothing left to read: Qt 6.4's
    // own end waits for ever for a reader still at a file.
    virtual void finishReading() = 0;
};

// What the plugin offers: a sound output.
class CueSoundFactory {
public:
    virtual ~CueSoundFactory() = default;

    // A sound output that `owner` owns (it is deleted with it). `failed` runs
    // whenever a file turns out unplayable once it has been read.
    virtual CueSound *create(QObject &owner, std::function<void()> failed) = 0;
};

} // namespace kvizor::ui

#define KVIZOR_CUE_SOUND_FACTORY_IID "org.kvizor.Kvizor2.CueSoundFactory/1.1"
Q_DECLARE_INTERFACE(kvizor::ui::CueSoundFactory, KVIZOR_CUE_SOUND_FACTORY_IID)
