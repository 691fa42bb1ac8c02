// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace kvizor::ui {

// From the call on, the system's request that the program end closes `window`
// as the user's close does, so that its close handler writes the settings: on
// POSIX systems the signals SIGTERM (a shutdown, a logout, `kill`), SIGHUP
// (the terminal that started the program closed) and SIGINT (Ctrl+C in that
// terminal), each unless the program was started ignoring it (nohup), on
// Windows the end of the session. Once the window is closed, a further signal
// ends the program at once, as it would have without this call.
void closeOnEndRequests(QWidget &window);

// Closes the dialogs open over `window`, the innermost first, each as its
// cancel does, then `window` as the user's close does.
void closeForEnd(QWidget &window);

} // namespace kvizor::ui
