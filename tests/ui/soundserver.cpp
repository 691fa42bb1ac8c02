// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/soundserver.h"

#include "tests/ui/uifixtures.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kvizor::testing {

namespace {

// The variable that PulseAudio clients read for the server's address; the constructor points it at
// this server's socket and the destructor restores it from what the constructor recorded.
constexpr char kAddressVariable[] = "PULSE_SERVER";

// Whether a client can connect to the server's socket at `path` now.
bool takesClients(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled, so a name shorter than sun_path keeps a terminating zero byte; a
    // name as long as sun_path or longer cannot be given whole, and the socket counts as not
    // taking clients.
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    // SOCK_CLOEXEC keeps this probe descriptor out of any process started while it is open.
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) {
        return false;
    }
    // The connect succeeds only once the server has bound the socket and listens on it. The probe
    // is closed either way, so polling it many times holds no descriptors.
    const bool connected =
        connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

} // namespace

SoundServer::SoundServer() {
    const QString socket = m_dir.filePath(u"native"_s);
    const QString runtime = m_dir.filePath(u"run"_s);
    QDir().mkpath(runtime);
    // The runtime directory is limited to its owner, like the one a login session provides.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Its home, configuration and runtime directories are the temporary
    // directory, so that nothing of the user's is read or written; no display
    // and no session bus, which it would only try to reach.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_dir.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    m_server.setProcessEnvironment(environment);
    // With the channels merged, the failure message can read the server's stderr log together with
    // its stdout.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // -n skips the default script, so only the two modules named here load; --daemonize=no keeps
    // it a child that QProcess can watch and stop; --exit-idle-time=-1 keeps it up between cues
    // with no client; auth-anonymous=1 lets clients in without a cookie.
    m_server.start(u"pulseaudio"_s,
                   {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                    u"--log-target=stderr"_s, u"--load=module-null-sink sink_name=kvizor_test"_s,
                    u"--load=module-native-protocol-unix auth-anonymous=1 socket="_s + socket});
    if (!m_server.waitForStarted()) {
        m_error = u"pulseaudio did not start (scripts/install-deps.sh installs it): "_s +
                  m_server.errorString();
        return;
    }
    // The wait also ends if the server exits, so a crash does not cost the whole deadline; the
    // check below tells the two outcomes apart.
    const bool ready = QTest::qWaitFor(
        [&] { return m_server.state() != QProcess::Running || takesClients(socket); },
        kEventDeadline);
    if (!ready || m_server.state() != QProcess::Running) {
        m_error =
            u"pulseaudio did not take clients: "_s + QString::fromLocal8Bit(m_server.readAll());
        return;
    }

    // Whether the variable was set is kept apart from its value, because an empty value and an
    // unset variable differ.
    m_hadAddress = qEnvironmentVariableIsSet(kAddressVariable);
    m_previousAddress = qgetenv(kAddressVariable);
    qputenv(kAddressVariable, QFile::encodeName(u"unix:"_s + socket));
}

SoundServer::~SoundServer() {
    if (m_hadAddress) {
        qputenv(kAddressVariable, m_previousAddress);
    } else {
        qunsetenv(kAddressVariable);
    }
    // SIGTERM first for an orderly exit, kill only after the deadline. The final wait reaps the
    // process before m_dir, declared first and so destroyed last, removes its socket and
    // directories.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(kEventDeadline)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

} // namespace kvizor::testing
