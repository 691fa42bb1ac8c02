// SPDX-License-Identifier: GPL-3.0-or-later

// The end requests of POSIX systems: signals. A signal handler may do almost
// nothing safely; this one writes a byte to a pipe, whose other end the event
// loop watches, and the window is closed there, between two events, as a
// close request from the desktop is.
#include "ui/endrequests.h"

#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace kvizor::ui {

namespace {

// SIGINT is the terminal's Ctrl+C, which a desktop program started from it
// takes as a close too.
constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop, made once and open for the
// whole run: a handler may still run on another thread while the program
// ends, and must never write to a descriptor that has become another file.
int g_pipe[2] = {-1, -1};

extern "C" void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: nothing is lost by a failed write.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// A signal that the program was started ignoring stays ignored: nohup ignores
// SIGHUP, and a shell SIGINT for a program it runs in the background of a
// script, so that neither ends it.
void handleEndSignals(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

} // namespace

void closeOnEndRequests(QWidget &window) {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto *requests = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &window);
    QObject::connect(requests, &QSocketNotifier::activated, &window, [&window, requests] {
        char bytes[64];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        requests->setEnabled(false);
        closeForEnd(window);
        handleEndSignals(SIG_DFL);
    });
    handleEndSignals(onEndSignal);
}

} // namespace kvizor::ui
