// SPDX-License-Identifier: GPL-3.0-or-later

// The plugin that plays the cues through Qt Multimedia. It is the program's
// only user of the sound system, which is loaded with it when the first cue is
// due.
#include "ui/cuesound.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

namespace kvizor::ui {
namespace {

// A cue's file, of a few kilobytes, is read in a moment even on a loaded
// machine. A reader still at it long after has met a file that ends before its
// sound does, whose rest the sound system waits for ever for (without the lock
// that its end takes, so that the program can end).
constexpr std::chrono::milliseconds kReadingBound{5000};

// An effect that knows when its file began to be read.
class CueEffect final : public QSoundEffect {
public:
    using QSoundEffect::QSoundEffect;

    void read(const QUrl &file) {
        m_readBy.setRemainingTime(kReadingBound);
        setSource(file);
    }
    // Its file is being read, and not yet for longer than any file takes.
    bool reading() const { return status() == Loading && !m_readBy.hasExpired(); }
    std::chrono::milliseconds readingLeft() const {
        return std::chrono::ceil<std::chrono::milliseconds>(m_readBy.remainingTimeAsDuration());
    }

private:
    QDeadlineTimer m_readBy;
};

// The sound system reads a cue's file on a thread of its own, and its end at
// the program's end (Qt 6.4's) waits for that thread while it holds a lock that
// the thread takes once the file is open: a program that ends while a file is
// still being read (a slow disk, a loaded machine) never ends. So an effect
// whose file is still being read when another cue is due is set aside, silent,
// until its file has been read, and finishReading() waits for them all.
class EffectCueSound final : public QObject, public CueSound {
public:
    EffectCueSound(QObject &owner, std::function<void()> failed)
        : QObject(&owner)
        , m_failed(std::move(failed))
        , m_effect(makeEffect()) {}

    // A file that failed before is read again: it may have been mended since.
    void play(const QUrl &file) override {
        if (m_effect->source() != file && m_effect->reading()) {
            setAside(m_effect);
            m_effect = makeEffect();
        }
        if (m_effect->source() == file && m_effect->status() == QSoundEffect::Error) {
            m_effect->setSource(QUrl());
        }
        if (m_effect->source() != file) {
            m_effect->read(file);
        }
        m_effect->play();
    }

    void stop() override { m_effect->stop(); }

    // The sound system tells of a file that has been read through the event
    // loop, which runs meanwhile; a reader past the bound is not waited for.
    void finishReading() override {
        QEventLoop waiting;
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, &waiting, &QEventLoop::quit);
        for (;;) {
            std::chrono::milliseconds left{0};
            for (QSoundEffect *child : findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly)) {
                const auto *effect = dynamic_cast<const CueEffect *>(child);
                if (effect != nullptr && effect->reading()) {
                    connect(effect, &QSoundEffect::statusChanged, &waiting, &QEventLoop::quit,
                            Qt::UniqueConnection);
                    left = std::max(left, effect->readingLeft());
                }
            }
            if (left <= std::chrono::milliseconds{0}) {
                return;
            }
            bound.start(left);
            waiting.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }

private:
    // A file that turns out unplayable once read sounds the beep, when it is
    // still the cue due.
    CueEffect *makeEffect() {
        auto *effect = new CueEffect(this);
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect == m_effect && effect->status() == QSoundEffect::Error) {
                m_failed();
            }
        });
        return effect;
    }

    // Silent from now on, and gone once its file has been read, or once it is
    // plain that it never will be.
    static void setAside(CueEffect *effect) {
        effect->stop();
        effect->setMuted(true);
        connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (!effect->reading()) {
                effect->deleteLater();
            }
        });
        QTimer::singleShot(effect->readingLeft(), effect, &QObject::deleteLater);
    }

    std::function<void()> m_failed;
    CueEffect *m_effect;
};

} // namespace

class CueSoundPlugin final : public QObject, public CueSoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KVIZOR_CUE_SOUND_FACTORY_IID)
    Q_INTERFACES(kvizor::ui::CueSoundFactory)

public:
    CueSound *create(QObject &owner, std::function<void()> failed) override {
        return new EffectCueSound(owner, std::move(failed));
    }
};

} // namespace kvizor::ui

#include "cuesoundplugin.moc"
