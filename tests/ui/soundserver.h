// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kvizor::testing {

// While it lives, a sound server of the test's own, which the sound output of
// this process plays to: PulseAudio with one null sink, a device that takes
// the sound and plays it nowhere, listening in a temporary directory. It makes
// a cue test the same on every machine, with speakers or none, and leaves the
// user's own sound server alone. Start it before the first cue: the sound
// system reads the server's address once.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Whether the server is up and taking clients.
    bool isRunning() const { return m_error.isEmpty(); }
    // Why it is not: what went wrong, and the server's own words.
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_error;
    QByteArray m_previousAddress;
    bool m_hadAddress = false;
};

} // namespace kvizor::testing
