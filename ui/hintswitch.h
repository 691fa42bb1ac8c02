// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace kvizor::ui {

// Turns a control's hint on and off. While off, the control shows no hint,
// neither its own nor its parent's.
class HintSwitch : public QObject {
    Q_OBJECT
public:
    HintSwitch(QWidget &control, bool on);

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_on;
};

} // namespace kvizor::ui
