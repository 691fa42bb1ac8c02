// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/spinvalue.h"

#include <QAbstractSpinBox>

#include <cstdint>

namespace kvizor::ui {

// A numeric spin field. Its value is the whole number in its text, or its
// minimum when the text holds none; typed text is never corrected while the
// field has focus. The value is brought into the range when the program sets
// it, on a step and when the field loses focus. Typing accepts digits, "+",
// "-", the decimal separator and control keys other than Enter (Backspace and
// Delete edit); other keys are refused with a beep, as are the steps of a
// read-only field. The wheel changes nothing. `maxLength`
// (0: none) limits what is typed, not what the program shows. `changed` is
// raised at once on every change of the text, by the user or by the program.
//
// A screen reader reads the field as a spin button that holds value(), from
// minimum() to maximum(), read-only when the field is, and is told of every
// change of the value (ui/accessibility.h). Set through it, the value is set
// as the program sets it, except in a read-only field.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinField(SpinRange range, int maxLength, QWidget *parent = nullptr);

    SpinRange range() const { return m_range; }
    std::int32_t value() const;
    void setValue(std::int32_t value);
    // The bounds of the values the field takes: its range, or every 32-bit
    // number for a field without one.
    std::int32_t minimum() const;
    std::int32_t maximum() const;

    void stepBy(int steps) override;

signals:
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class SpinFieldAccessible;

    bool accepts(QChar typed) const;
    bool isFull() const;

    SpinRange m_range;
    int m_maxLength;
};

} // namespace kvizor::ui
