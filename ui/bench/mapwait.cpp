// kvizor-mapwait [--close] PROGRAM [ARGUMENTS...]
//
// Starts PROGRAM and returns as soon as it maps its first top-level window on
// the X display, so that a timer around this command measures the time from
// launch to the window on screen. Without --close the program is then killed;
// with --close it is asked to close its window (as the close button does) and
// waited for, so that the peak memory of a whole session can be read from
// `/usr/bin/time -v`.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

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

} // namespace

int main(int argc, char *argv[]) {
    int first = 1;
    const bool close = argc > 1 && std::strcmp(argv[1], "--close") == 0;
    if (close) {
        ++first;
    }
    if (first >= argc) {
        std::fputs("usage: kvizor-mapwait [--close] PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    // The display may refuse a connection for a moment while it closes the one
    // of the program killed just before.
    std::unique_ptr<xcb_connection_t, Disconnect> connection;
    for (int attempt = 0; attempt < 100; ++attempt) {
        connection.reset(xcb_connect(nullptr, nullptr));
        if (xcb_connection_has_error(connection.get()) == 0) {
            break;
        }
        usleep(1000);
    }
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fputs("kvizor-mapwait: no X display\n", stderr);
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection.get());

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    xcb_window_t mapped = XCB_WINDOW_NONE;
    while (mapped == XCB_WINDOW_NONE) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection.get()), &std::free);
        if (!event) {
            kill(child, SIGKILL);
            return 2;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            if (map->override_redirect == 0) {
                mapped = map->window;
            }
        }
    }

    if (close) {
        askToClose(connection.get(), mapped);
    } else {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return close && WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}
