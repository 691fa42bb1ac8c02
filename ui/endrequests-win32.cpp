// SPDX-License-Identifier: GPL-3.0-or-later

// The end request of Windows: the end of the session (a shutdown, a logout),
// which the system asks of every program (WM_QUERYENDSESSION) and the toolkit
// hands on as its request that the program's data be kept.
#include "ui/endrequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

namespace kvizor::ui {

void closeOnEndRequests(QWidget &window) {
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager &) {
            if (window.isVisible()) {
                closeForEnd(window);
            }
        },
        Qt::DirectConnection);
}

} // namespace kvizor::ui
