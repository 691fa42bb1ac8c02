// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls.h"

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <limits>

namespace kvizor::ui {

AutoSizeLabel::AutoSizeLabel(QWidget *parent)
    : QLabel(parent) {
    // Module texts are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setCaption(const QString &caption) {
    setText(caption);
    adjustSize();
}

void AutoSizeLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        adjustSize();
    }
}

WordEdit::WordEdit(QWidget *parent)
    : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void WordEdit::changeEvent(QEvent *event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        resize(width(), sizeHint().height());
    }
}

ButtonPanel::ButtonPanel(QWidget *parent)
    : QFrame(parent) {
    installAccessibleInterfaces();
}

void setSelected(QAbstractButton &button, bool selected) {
    if (selected || !button.autoExclusive()) {
        button.setChecked(selected);
        return;
    }
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(true);
}

namespace {

// Keeps the Tab key's stop of a button group on its entry button. The toolkit
// moves the stop to whichever button last had the focus, which a button can
// get without being selected; so the stop is set again after every change of
// the selection and of the focus.
class GroupTabEntry : public QObject {
public:
    GroupTabEntry(QAbstractButton &first, QAbstractButton &second)
        : QObject(&first)
        , m_first(&first)
        , m_second(&second) {
        connect(&first, &QAbstractButton::toggled, this, &GroupTabEntry::place);
        connect(&second, &QAbstractButton::toggled, this, &GroupTabEntry::place);
        connect(qApp, &QApplication::focusChanged, this, &GroupTabEntry::place);
        place();
    }

private:
    void place() {
        // The buttons go one after the other when their window closes.
        if (m_first.isNull() || m_second.isNull()) {
            return;
        }
        QAbstractButton *entry = m_second->isChecked() ? m_second : m_first;
        for (QAbstractButton *button : {m_first.data(), m_second.data()}) {
            const int policy = button->focusPolicy();
            button->setFocusPolicy(static_cast<Qt::FocusPolicy>(
                button == entry ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
        }
    }

    QPointer<QAbstractButton> m_first;
    QPointer<QAbstractButton> m_second;
};

// Typed text is drawn in the Text colour, captions in the WindowText colour.
QPalette::ColorRole textRole(const QWidget &field) {
    const bool typed = qobject_cast<const QLineEdit *>(&field) != nullptr ||
                       qobject_cast<const QComboBox *>(&field) != nullptr;
    return typed ? QPalette::Text : QPalette::WindowText;
}

} // namespace

void enterGroupAtSelection(QAbstractButton &first, QAbstractButton &second) {
    new GroupTabEntry(first, second);
}

QColor textColour(const QWidget &field) {
    return field.palette().color(textRole(field));
}

void setTextColour(QWidget &field, const QColor &colour) {
    QPalette palette = field.palette();
    palette.setColor(textRole(field), colour);
    field.setPalette(palette);
}

void appendLine(QPlainTextEdit &memo, const QString &line) {
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
    memo.setTextCursor(cursor);
    memo.ensureCursorVisible();
}

} // namespace kvizor::ui
