// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/hintswitch.h"

#include <QEvent>
#include <QWidget>

namespace kvizor::ui {

// Parented to the control, so the switch is deleted along with it.
HintSwitch::HintSwitch(QWidget &control, bool on)
    : QObject(&control)
    , m_on(on) {
    control.installEventFilter(this);
}

bool HintSwitch::eventFilter(QObject *watched, QEvent *event) {
    // Returning true consumes the hint request, so it never reaches the control or its parent. All
    // other events pass on unchanged.
    if (!m_on && event->type() == QEvent::ToolTip) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvizor::ui
