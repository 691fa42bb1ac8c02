// SPDX-License-Identifier: GPL-3.0-or-later

// The plugin that plays the cues on Windows through the system's own player,
// PlaySoundW of the multimedia library: asynchronously, the one cue at a time
// that the system plays, and the system's default sound for a file that is
// missing or not a sound.
#include "ui/cuesound.h"

#include <QDir>
#include <QObject>
#include <QUrl>

#include <functional>
#include <string>
#include <utility>

#include <windows.h>

#include <mmsystem.h>

namespace kvizor::ui {
namespace {

class SystemCueSound final : public QObject, public CueSound {
public:
    SystemCueSound(QObject &owner, std::function<void()> failed)
        : QObject(&owner)
        , m_failed(std::move(failed)) {}

    ~SystemCueSound() override { stop(); }

    SystemCueSound(const SystemCueSound &) = delete;
    SystemCueSound &operator=(const SystemCueSound &) = delete;

    // The system refuses a cue only when it can play nothing at all, not even
    // its default sound.
    void play(const QUrl &file) override {
        const std::wstring name = QDir::toNativeSeparators(file.toLocalFile()).toStdWString();
        if (!::PlaySoundW(name.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) {
            m_failed();
        }
    }

    void stop() override { ::PlaySoundW(nullptr, nullptr, 0); }

    // The system's player leaves nothing for the program's end to wait for:
    // stop() ends whatever it still plays or reads.
    void finishReading() override {}

private:
    std::function<void()> m_failed;
};

} // namespace

class CueSoundPlugin final : public QObject, public CueSoundFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KVIZOR_CUE_SOUND_FACTORY_IID)
    Q_INTERFACES(kvizor::ui::CueSoundFactory)

public:
    CueSound *create(QObject &owner, std::function<void()> failed) override {
        return new SystemCueSound(owner, std::move(failed));
    }
};

} // namespace kvizor::ui

#include "playsoundplugin.moc"
