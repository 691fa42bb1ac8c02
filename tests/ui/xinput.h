// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QWindow>

#include <sys/types.h>

class QWidget;
struct _XDisplay;

namespace kvizor::testing {

// An X server of the test's own: Xvfb on a display that it picks itself, so
// that tests running side by side never share one. Start it before the
// application is made; it sets DISPLAY and the xcb platform for it.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False, with the reason on the standard error, when no server started.
    bool start();

private:
    pid_t m_server = -1;
};

// Keys and buttons sent through the X server's XTEST extension, which turns
// them into events exactly as it does for a real keyboard and mouse. Each step
// returns once the application has received and handled what it sent.
class XInput : private QAbstractNativeEventFilter {
public:
    XInput();
    ~XInput() override;
    XInput(const XInput &) = delete;
    XInput &operator=(const XInput &) = delete;

    // Activates `window` and waits until it has the keyboard.
    void activate(QWidget &window);

    // Presses and releases the key of the X key symbol named `keysym`
    // ("Delete", "KP_Enter", "a"), with Shift held when `shift` is set.
    void key(const char *keysym, bool shift = false);
    // Types `text`, letters, digits and signs of the US keyboard.
    void type(QStringView text);

    // Moves the pointer to `pos` on `widget`.
    void moveTo(const QWidget &widget, QPoint pos);
    // Clicks button `button` (1 left, 2 middle, 3 right) at `pos` on `widget`.
    void click(const QWidget &widget, QPoint pos, int button = 1);
    void doubleClick(const QWidget &widget, QPoint pos, int button = 1);
    // Turns the wheel by `notches` at `pos` on `widget`, away from the user
    // when positive.
    void wheel(const QWidget &widget, QPoint pos, int notches);

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void followActiveWindow();
    void keepApart(QPoint global, int button);
    unsigned keycode(unsigned long keysym) const;
    void press(unsigned keycode, bool down);
    // Presses or releases `button`; the server handles it `delay` milliseconds
    // after the requests before it, at once unless told.
    void button(int button, bool down, unsigned long delay = 0);
    void settle();

    _XDisplay *m_display = nullptr;
    unsigned long m_marker = 0;
    unsigned m_sent = 0;
    unsigned m_seen = 0;
    QWindow m_probe;
    // Where and when the last click began, and by which button.
    QPoint m_clickAt;
    int m_clickButton = 0;
    QElapsedTimer m_sinceClick;
};

// The class of the window that `process` shows on the X server: the two
// strings of its WM_CLASS, the instance's name and the class's; empty while it
// shows none. A viewable top-level window is taken for the process's by the
// process id that the toolkit gives it (_NET_WM_PID).
QByteArrayList windowClassOf(pid_t process);

} // namespace kvizor::testing
