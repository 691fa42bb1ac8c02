// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace kvizor::ui {

// From the call on, the system's request that the program end closes `window`
// as the user's close does, so that its close handler writes the settings: on
// POSIX systems the signals SIGTERM (a shutdown, a logout, `kill`) and SIGHUP
// (the terminal that started the program closed). The dialogs open at that
// moment are closed first, as cancelled. Once the window is closed, a further
// request ends the program at once, as it would have without this call.
void closeOnEndRequests(QWidget &window);

} // namespace kvizor::ui
