#include "ui/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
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

// Typed text is drawn in the Text colour, captions in the WindowText colour.
QPalette::ColorRole textRole(const QWidget &field) {
    const bool typed = qobject_cast<const QLineEdit *>(&field) != nullptr ||
                       qobject_cast<const QComboBox *>(&field) != nullptr;
    return typed ? QPalette::Text : QPalette::WindowText;
}

} // namespace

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
}

} // namespace kvizor::ui
