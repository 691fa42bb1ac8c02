// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/spinfield.h"

#include "ui/accessibility.h"
#include "ui/qtext.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include <cstdint>
#include <limits>

namespace kvizor::ui {

SpinField::SpinField(SpinRange range, int maxLength, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_range(range)
    , m_maxLength(maxLength) {
    // A wheel turn over the field neither steps it nor takes the focus to it.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    lineEdit()->setText(QString::number(range.min));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinField::changed);
    installAccessibleInterfaces();
    // A screen reader says the new value of the field that has the focus.
    connect(this, &SpinField::changed, this, [this] {
        QAccessibleValueChangeEvent event(this, value());
        QAccessible::updateAccessibility(&event);
    });
}

std::int32_t SpinField::value() const {
    return spinValueOf(toText(text()), m_range);
}

void SpinField::setValue(std::int32_t value) {
    lineEdit()->setText(QString::number(m_range.clamp(value)));
}

std::int32_t SpinField::minimum() const {
    return m_range.bounded() ? m_range.min : std::numeric_limits<std::int32_t>::min();
}

std::int32_t SpinField::maximum() const {
    return m_range.bounded() ? m_range.max : std::numeric_limits<std::int32_t>::max();
}

// Steps wrap around the 32-bit range, as the counts do.
void SpinField::stepBy(int steps) {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    const auto sum = static_cast<std::uint32_t>(value()) + static_cast<std::uint32_t>(steps);
    setValue(static_cast<std::int32_t>(sum));
}

// Both buttons always work: at a bound the step leaves the value where it is,
// and a read-only field answers with a beep.
QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinField::validate(QString &, int &) const {
    return QValidator::Acceptable;
}

void SpinField::fixup(QString &) const {}

// Control keys carry control characters: Backspace U+0008, Tab, Escape, and
// Delete U+007F; Enter carries a carriage return.
bool SpinField::accepts(QChar typed) const {
    if (typed.category() == QChar::Other_Control) {
        return typed != u'\r';
    }
    return (typed >= u'0' && typed <= u'9') || typed == u'+' || typed == u'-' ||
           QLocale().decimalPoint() == typed;
}

// Whether a typed character would pass the field's character limit.
bool SpinField::isFull() const {
    const QLineEdit &edit = *lineEdit();
    return m_maxLength > 0 && edit.text().size() - edit.selectedText().size() >= m_maxLength;
}

void SpinField::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!typed.isEmpty() && !command && !accepts(typed.front())) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (!typed.isEmpty() && !command && typed.front().category() != QChar::Other_Control &&
        isFull()) {
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

// The value changes by the step buttons, the arrow keys and typing, never by
// the wheel.
void SpinField::wheelEvent(QWheelEvent *event) {
    event->ignore();
}

void SpinField::focusOutEvent(QFocusEvent *event) {
    QAbstractSpinBox::focusOutEvent(event);
    const std::int32_t current = value();
    if (m_range.clamp(current) != current) {
        setValue(current);
    }
}

} // namespace kvizor::ui
