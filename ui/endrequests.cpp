// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/endrequests.h"

#include <QApplication>
#include <QWidget>

namespace kvizor::ui {

// A dialog that refuses to close is left open; the window is closed all the
// same.
void closeForEnd(QWidget &window) {
    for (QWidget *dialog = QApplication::activeModalWidget(); dialog != nullptr;) {
        dialog->close();
        QWidget *next = QApplication::activeModalWidget();
        if (next == dialog) {
            break;
        }
        dialog = next;
    }
    window.close();
}

} // namespace kvizor::ui
