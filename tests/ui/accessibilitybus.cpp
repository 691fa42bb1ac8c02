// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/accessibilitybus.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Runs the program `arguments` names, its output to nowhere, and returns
// whether it ended well.
bool run(const char *const arguments[]) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t program = -1;
    const int spawned = posix_spawnp(&program, arguments[0], &files, nullptr,
                                     const_cast<char *const *>(arguments), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", arguments[0], std::strerror(spawned));
        return false;
    }
    int status = 0;
    while (::waitpid(program, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

AccessibilityBus::~AccessibilityBus() {
    if (m_bus > 0) {
        ::kill(m_bus, SIGTERM);
        ::waitpid(m_bus, nullptr, 0);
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
    return true;
}

} // namespace kvizor::testing
