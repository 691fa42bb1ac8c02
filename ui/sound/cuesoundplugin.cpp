// SPDX-License-Identifier: GPL-3.0-or-later

// The plugin that plays the cues through Qt Multimedia. It is the program's
// only user of the sound system, which is loaded with it when the first cue is
// due.
#include "ui/cuesound.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include <functional>
#include <utility>

namespace kvizor::ui {
namespace {

class EffectCueSound final : public QObject, public CueSound {
public:
    EffectCueSound(QObject &owner, std::function<void()> failed)
        : QObject(&owner)
        , m_effect(new QSoundEffect(this)) {
        // A file that turns out unplayable once loaded.
        connect(m_effect, &QSoundEffect::statusChanged, this, [this, failed = std::move(failed)] {
            if (m_effect->status() == QSoundEffect::Error) {
                failed();
            }
        });
    }

    // A file that failed before is read again: it may have been mended since.
    void play(const QUrl &file) override {
        if (m_effect->source() == file && m_effect->status() == QSoundEffect::Error) {
            m_effect->setSource(QUrl());
        }
        m_effect->setSource(file);
        m_effect->play();
    }

    void stop() override { m_effect->stop(); }

private:
    QSoundEffect *m_effect;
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
