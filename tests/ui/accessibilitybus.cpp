// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/accessibilitybus.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kvizor::testing {

namespace {

// How long the bus may take to start and to start its accessibility bus; it
// takes a fraction of a second when all is well.
constexpr int kStartTimeout = 30'000;

// Runs the program `arguments` names and returns what it wrote, or nothing
// when it did not end well.
std::optional<std::string> run(const char *const arguments[]) {
    int channel[2];
    if (::pipe(channel) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    ::fcntl(channel[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, channel[1], 1);
    posix_spawn_file_actions_addclose(&files, channel[1]);
    pid_t program = -1;
    const int spawned = posix_spawnp(&program, arguments[0], &files, nullptr,
                                     const_cast<char *const *>(arguments), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(channel[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", arguments[0], std::strerror(spawned));
        ::close(channel[0]);
        return std::nullopt;
    }
    std::string output;
    char block[256];
    for (ssize_t got; (got = ::read(channel[0], block, sizeof block)) != 0;) {
        if (got > 0) {
            output.append(block, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace

AccessibilityBus::~AccessibilityBus() {
    if (m_bus > 0) {
        ::kill(m_bus, SIGTERM);
        ::waitpid(m_bus, nullptr, 0);
    }
    // The launcher ends with the bus, a moment later; it is waited for, so that
    // nothing of it outlives the test or the display it uses.
    for (int waited = 0; m_launcher > 0 && ::kill(m_launcher, 0) == 0 && waited < kStartTimeout;
         waited += 10) {
        ::usleep(10'000);
    }
}

bool AccessibilityBus::start() {
    int channel[2];
    if (::pipe(channel) != 0) {
        std::perror("pipe");
        return false;
    }
    ::fcntl(channel[0], F_SETFD, FD_CLOEXEC);
    const std::string addressFd = "--print-address=" + std::to_string(channel[1]);
    const char *arguments[] = {"dbus-daemon", "--session", "--nofork", addressFd.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_bus, "dbus-daemon", &files, nullptr,
                                     const_cast<char *const *>(arguments), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(channel[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start dbus-daemon: %s\n", std::strerror(spawned));
        m_bus = -1;
        ::close(channel[0]);
        return false;
    }
    // The bus writes its address, then a line end.
    std::string address;
    pollfd wait{channel[0], POLLIN, 0};
    char letter = 0;
    while (::poll(&wait, 1, kStartTimeout) == 1 && ::read(channel[0], &letter, 1) == 1 &&
           letter != '\n') {
        address.push_back(letter);
    }
    ::close(channel[0]);
    if (address.empty() || letter != '\n') {
        std::fprintf(stderr, "dbus-daemon did not report its address\n");
        return false;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    // The call starts the accessibility bus's launcher and returns once the
    // launcher holds its name, so that the toolkit finds it there.
    const char *enable[] = {"gdbus",
                            "call",
                            "--session",
                            "--timeout",
                            "30",
                            "--dest",
                            "org.a11y.Bus",
                            "--object-path",
                            "/org/a11y/bus",
                            "--method",
                            "org.freedesktop.DBus.Properties.Set",
                            "org.a11y.Status",
                            "IsEnabled",
                            "<true>",
                            nullptr};
    if (!run(enable)) {
        std::fprintf(stderr, "the accessibility bus did not start\n");
        return false;
    }
    const char *launcher[] = {"gdbus",
                              "call",
                              "--session",
                              "--dest",
                              "org.freedesktop.DBus",
                              "--object-path",
                              "/org/freedesktop/DBus",
                              "--method",
                              "org.freedesktop.DBus.GetConnectionUnixProcessID",
                              "org.a11y.Bus",
                              nullptr};
    // The answer reads "(uint32 1234,)".
    const std::optional<std::string> answer = run(launcher);
    const std::string type = "uint32 ";
    const std::size_t number = answer ? answer->find(type) : std::string::npos;
    if (number == std::string::npos) {
        std::fprintf(stderr, "the accessibility bus's launcher has no process\n");
        return false;
    }
    m_launcher =
        static_cast<pid_t>(std::strtol(answer->c_str() + number + type.size(), nullptr, 10));
    return m_launcher > 0;
}

} // namespace kvizor::testing
