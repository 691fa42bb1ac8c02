// SPDX-License-Identifier: GPL-3.0-or-later

// kvizor-mapwait [--close] PROGRAM [ARGUMENTS...]
// kvizor-mapwait --compare RUNS REFERENCE [ARGUMENTS...] -- PROGRAM [ARGUMENTS...]
//
// Starts PROGRAM and returns as soon as it maps its first top-level window on
// the X display, printing the time from the program's exec to that map. All of
// this launcher's own set-up (the display connection, the event selection, the
// fork) is done before the clock starts: the child reads the clock as the very
// last step before its exec, so the figure holds the program's start alone.
// Without --close the program is then killed; with --close it is asked to
// close its window (as the close button does) one second after the map and
// waited for, and its peak memory is printed too.
//
// --compare runs REFERENCE and PROGRAM in turn, RUNS times each, each run as
// with --close, and prints the median start-up time and peak memory of both
// and the ratios of PROGRAM to REFERENCE.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

double now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sends the window manager's close request to `window`.
void askToClose(xcb_connection_t *connection, xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// A connection to the display that reports every window mapped on it. The
// display may refuse a connection for a moment while it closes the one of the
// program that ended just before.
Connection watchDisplay() {
    Connection connection;
    for (int attempt = 0; attempt < 100; ++attempt) {
        connection.reset(xcb_connect(nullptr, nullptr));
        if (xcb_connection_has_error(connection.get()) == 0) {
            break;
        }
        usleep(1000);
    }
    if (xcb_connection_has_error(connection.get()) != 0) {
        return nullptr;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), screen->root, XCB_CW_EVENT_MASK, &events);
    // A round trip, so that the selection is in force before the program starts.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
    return connection;
}

struct Run {
    double seconds = 0;     // from the program's exec to its first map
    long peakKibibytes = 0; // the program's peak resident memory, with `close`
    bool ok = false;
};

// Starts `argv` and waits for its first top-level window; see the top of the file.
Run launch(char *const argv[], bool close) {
    Run run;
    Connection connection = watchDisplay();
    if (!connection) {
        std::fputs("kvizor-mapwait: no X display\n", stderr);
        return run;
    }
    int clock[2];
    if (pipe(clock) != 0) {
        std::perror("pipe");
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(clock[0]);
        const double start = now();
        if (write(clock[1], &start, sizeof start) != sizeof start) {
            _exit(127);
        }
        ::close(clock[1]);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    ::close(clock[1]);
    double start = 0;
    const bool started = read(clock[0], &start, sizeof start) == sizeof start;
    ::close(clock[0]);

    xcb_window_t mapped = XCB_WINDOW_NONE;
    double mappedAt = 0;
    while (started && mapped == XCB_WINDOW_NONE) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection.get()), &std::free);
        if (!event) {
            break;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            if (map->override_redirect == 0) {
                mappedAt = now();
                mapped = map->window;
            }
        }
    }
    if (mapped == XCB_WINDOW_NONE) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "kvizor-mapwait: %s mapped no window\n", argv[0]);
        return run;
    }
    run.seconds = mappedAt - start;

    int status = 0;
    rusage usage{};
    if (close) {
        sleep(1);
        askToClose(connection.get(), mapped);
    } else {
        kill(child, SIGKILL);
    }
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakKibibytes = usage.ru_maxrss;
    run.ok = !close || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!run.ok) {
        std::fprintf(stderr, "kvizor-mapwait: %s did not end cleanly\n", argv[0]);
    }
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int compare(int runs, char *const reference[], char *const program[]) {
    std::vector<double> times[2];
    std::vector<double> peaks[2];
    char *const *const programs[2] = {reference, program};
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < 2; ++which) {
            const Run run = launch(programs[which], true);
            if (!run.ok) {
                return 1;
            }
            times[which].push_back(run.seconds);
            peaks[which].push_back(static_cast<double>(run.peakKibibytes));
            std::printf("%-10s run %d: %7.1f ms %8.1f MiB\n", which == 0 ? "reference" : "program",
                        i + 1, run.seconds * 1e3, static_cast<double>(run.peakKibibytes) / 1024);
        }
    }
    const double time[2] = {median(times[0]), median(times[1])};
    const double peak[2] = {median(peaks[0]), median(peaks[1])};
    std::printf("median start-up: reference %.1f ms, program %.1f ms, ratio %.2f\n", time[0] * 1e3,
                time[1] * 1e3, time[1] / time[0]);
    std::printf("median peak memory: reference %.1f MiB, program %.1f MiB, ratio %.2f\n",
                peak[0] / 1024, peak[1] / 1024, peak[1] / peak[0]);
    return 0;
}

int usage() {
    std::fputs("usage: kvizor-mapwait [--close] PROGRAM [ARGUMENTS...]\n"
               "       kvizor-mapwait --compare RUNS REFERENCE [ARGUMENTS...] -- PROGRAM "
               "[ARGUMENTS...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--compare") == 0) {
        if (argc < 3) {
            return usage();
        }
        const int runs = std::atoi(argv[2]);
        char **reference = argv + 3;
        char **separator = std::find_if(
            reference, argv + argc, [](const char *word) { return std::strcmp(word, "--") == 0; });
        if (runs <= 0 || separator == reference || separator == argv + argc ||
            separator + 1 == argv + argc) {
            return usage();
        }
        *separator = nullptr;
        return compare(runs, reference, separator + 1);
    }
    int first = 1;
    const bool close = argc > 1 && std::strcmp(argv[1], "--close") == 0;
    if (close) {
        ++first;
    }
    if (first >= argc) {
        return usage();
    }
    const Run run = launch(argv + first, close);
    if (run.seconds <= 0) {
        return 2;
    }
    std::printf("mapped after %.1f ms", run.seconds * 1e3);
    if (close) {
        std::printf(", peak memory %.1f MiB", static_cast<double>(run.peakKibibytes) / 1024);
    }
    std::printf("\n");
    return run.ok ? 0 : 1;
}
