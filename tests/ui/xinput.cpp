// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/xinput.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <cerrno>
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

// The X headers come last: they define macros (None, Bool, KeyPress) that
// the toolkit's headers use as names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

extern char **environ;

namespace kvizor::testing {

namespace {

// How long the server may take to start, and the application to receive what
// was sent; both take milliseconds when all is well.
constexpr int kStartTimeout = 20'000;
constexpr int kEventTimeout = 10'000;
// Milliseconds between the two presses of a double click, far below the
// toolkit's double-click interval.
constexpr unsigned long kSecondPressDelay = 20;

} // namespace

VirtualDisplay::~VirtualDisplay() {
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
}

bool VirtualDisplay::start() {
    int channel[2];
    if (::pipe(channel) != 0) {
        std::perror("pipe");
        return false;
    }
    ::fcntl(channel[0], F_SETFD, FD_CLOEXEC);
    const std::string displayFd = std::to_string(channel[1]);
    // The server ends with its last client, so that it does not outlive a test
    // that is killed.
    const char *arguments[] = {"Xvfb",       "-displayfd",   displayFd.c_str(), "-screen",
                               "0",          "1600x1000x24", "-nolisten",       "tcp",
                               "-terminate", nullptr};
    // The server's own chatter (keymap warnings) stays out of the test's log.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_server, "Xvfb", &files, nullptr,
                                     const_cast<char *const *>(arguments), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(channel[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start Xvfb: %s\n", std::strerror(spawned));
        m_server = -1;
        ::close(channel[0]);
        return false;
    }
    // The server writes the number of the display it took, then a line end.
    std::string number;
    pollfd wait{channel[0], POLLIN, 0};
    char letter = 0;
    while (::poll(&wait, 1, kStartTimeout) == 1 && ::read(channel[0], &letter, 1) == 1 &&
           letter != '\n') {
        number.push_back(letter);
    }
    ::close(channel[0]);
    if (number.empty() || letter != '\n') {
        std::fprintf(stderr, "Xvfb did not report its display\n");
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

XInput::XInput() {
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        qFatal("cannot open the X display %s", std::getenv("DISPLAY"));
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        qFatal("the X server has no XTEST extension");
    }
    m_marker = XInternAtom(m_display, "KVIZOR_TEST_SETTLED", False);
    m_probe.create();
    QApplication::instance()->installNativeEventFilter(this);
}

XInput::~XInput() {
    QApplication::instance()->removeNativeEventFilter(this);
    XCloseDisplay(m_display);
}

unsigned XInput::keycode(unsigned long keysym) const {
    const unsigned code = XKeysymToKeycode(m_display, keysym);
    if (code == 0) {
        qFatal("no key for the X key symbol 0x%lx", keysym);
    }
    return code;
}

void XInput::press(unsigned code, bool down) {
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

void XInput::button(int number, bool down, unsigned long delay) {
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(number), down ? True : False, delay);
}

void XInput::activate(QWidget &window) {
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; })) {
        qFatal("the window did not become active");
    }
    followActiveWindow();
}

// Without a window manager nobody hands the X keyboard focus to the window
// that the application activates (a new dialog, say), and a key sent before
// the application's own request for it lands would go to the window before.
void XInput::followActiveWindow() {
    const QWidget *active = QApplication::activeWindow();
    if (active == nullptr) {
        return;
    }
    const auto wanted = static_cast<Window>(active->winId());
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus != wanted) {
        XSetInputFocus(m_display, wanted, RevertToParent, CurrentTime);
        settle();
    }
}

void XInput::key(const char *keysym, bool shift) {
    followActiveWindow();
    const KeySym symbol = XStringToKeysym(keysym);
    if (symbol == NoSymbol) {
        qFatal("no X key symbol %s", keysym);
    }
    const unsigned shiftKey = keycode(XK_Shift_L);
    if (shift) {
        press(shiftKey, true);
    }
    press(keycode(symbol), true);
    press(keycode(symbol), false);
    if (shift) {
        press(shiftKey, false);
    }
    settle();
}

void XInput::type(QStringView text) {
    followActiveWindow();
    const unsigned shiftKey = keycode(XK_Shift_L);
    for (const QChar letter : text) {
        // Below U+0100 a character's X key symbol is its own number.
        const KeySym symbol = letter.unicode();
        const unsigned code = keycode(symbol);
        const bool shift =
            XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(code), 0, 0) != symbol;
        if (shift) {
            press(shiftKey, true);
        }
        press(code, true);
        press(code, false);
        if (shift) {
            press(shiftKey, false);
        }
    }
    settle();
}

void XInput::moveTo(const QWidget &widget, QPoint pos) {
    const QPoint global = widget.mapToGlobal(pos);
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    settle();
}

// Two clicks of one button close together in time and place make a double
// click; a click meant on its own comes after the interval, as a user's would.
void XInput::keepApart(QPoint global, int number) {
    const QStyleHints &hints = *QGuiApplication::styleHints();
    const qint64 wait = hints.mouseDoubleClickInterval() + 50 - m_sinceClick.elapsed();
    if (m_sinceClick.isValid() && number == m_clickButton && wait > 0 &&
        (global - m_clickAt).manhattanLength() <= hints.mouseDoubleClickDistance() * 2) {
        QTest::qWait(static_cast<int>(wait));
    }
    m_clickAt = global;
    m_clickButton = number;
    m_sinceClick.start();
}

void XInput::click(const QWidget &widget, QPoint pos, int number) {
    keepApart(widget.mapToGlobal(pos), number);
    moveTo(widget, pos);
    button(number, true);
    settle();
    button(number, false);
    settle();
}

// The second press comes a moment after the first, as a hand makes it: the
// server itself holds it back, so that it carries a later time than the first
// whatever the load. Two presses of one time are two presses to Qt 6.11, not
// a double click.
void XInput::doubleClick(const QWidget &widget, QPoint pos, int number) {
    keepApart(widget.mapToGlobal(pos), number);
    moveTo(widget, pos);
    button(number, true);
    button(number, false);
    button(number, true, kSecondPressDelay);
    button(number, false);
    settle();
}

void XInput::wheel(const QWidget &widget, QPoint pos, int notches) {
    moveTo(widget, pos);
    const int number = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        button(number, true);
        button(number, false);
    }
    settle();
}

// The server handles the requests of one connection in order, so a message
// sent after the input reaches the application after the input's events.
// Once the application has seen it, the events before it have been handled.
void XInput::settle() {
    XEvent marker{};
    marker.xclient.type = ClientMessage;
    marker.xclient.window = static_cast<Window>(m_probe.winId());
    marker.xclient.message_type = m_marker;
    marker.xclient.format = 32;
    marker.xclient.data.l[0] = static_cast<long>(++m_sent);
    XSendEvent(m_display, marker.xclient.window, False, NoEventMask, &marker);
    XSync(m_display, False);
    if (!QTest::qWaitFor([this] { return m_seen == m_sent; }, kEventTimeout)) {
        qFatal("the application did not receive the X events sent to it");
    }
    QApplication::sendPostedEvents();
}

bool XInput::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != m_marker) {
        return false;
    }
    m_seen = client->data.data32[0];
    return true;
}

QByteArrayList windowClassOf(pid_t process) {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    QByteArrayList found;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found.isEmpty(); ++i) {
            XWindowAttributes attributes{};
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char *value = nullptr;
            const bool viewable = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                                  attributes.map_state == IsViewable;
            if (viewable &&
                XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &left, &value) == Success &&
                value != nullptr && format == 32 && items == 1 &&
                *reinterpret_cast<const unsigned long *>(value) ==
                    static_cast<unsigned long>(process)) {
                XClassHint hint{};
                if (XGetClassHint(display, children[i], &hint) != 0) {
                    found = {QByteArray(hint.res_name), QByteArray(hint.res_class)};
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
            }
            if (value != nullptr) {
                XFree(value);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    XCloseDisplay(display);
    return found;
}

} // namespace kvizor::testing
