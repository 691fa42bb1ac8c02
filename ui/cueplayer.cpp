// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cueplayer.h"

#include "ui/cuesound.h"
#include "ui/cuesource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPluginLoader>

#include <optional>

using namespace Qt::StringLiterals;

namespace kvizor::ui {

namespace {

// The sound output's plugin lies beside the program in the build tree, and
// once installed in the program's library directory (given relative to the
// directory of the program), which on Windows is the program's own.
QStringList soundPluginPaths() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList paths{program + u"/kvizor2-sound"_s};
    if (const QString installed = QStringLiteral(KVIZOR_SOUND_PLUGIN_DIR); !installed.isEmpty()) {
        paths.push_back(program + u'/' + installed + u"/kvizor2-sound"_s);
    }
    return paths;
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
    const std::optional<QUrl> source = cueSource(relativePath);
    if (!source) {
        beep();
        return;
    }
    prepare();
    if (m_sound == nullptr) {
        beep();
        return;
    }
    m_sound->play(*source);
    emit started(*source);
}

void CuePlayer::finishReading() {
    if (m_sound != nullptr) {
        m_sound->finishReading();
    }
}

void CuePlayer::beep() {
    QApplication::beep();
    emit beeped();
}

} // namespace kvizor::ui
