// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/choicebox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <limits>

namespace kvizor::ui {

namespace {

// Counts a step in progress for as long as it lives.
class QuietStep {
public:
    explicit QuietStep(int &depth)
        : m_depth(depth) {
        ++m_depth;
    }
    ~QuietStep() { --m_depth; }
    QuietStep(const QuietStep &) = delete;
    QuietStep &operator=(const QuietStep &) = delete;

private:
    int &m_depth;
};

// A key that types a character: not Backspace, Delete, Enter, Escape or Tab,
// which carry control characters as their text.
bool typesCharacter(const QKeyEvent &event) {
    return !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
}

} // namespace

ChoiceBox::ChoiceBox(QWidget *parent)
    : QComboBox(parent) {
    setEditable(true);
    // No completer: it would raise a second change per key and rewrite the
    // text in the entry's letter case. No insertion of typed texts either.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // A wheel turn over the box does not take the focus to it.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // Changes made outside key handling and program steps: picks from the
    // dropped-down list, pastes and cuts by mouse.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (m_quiet == 0) {
            emit userChanged();
        }
    });
}

void ChoiceBox::setTextQuietly(const QString &text) {
    const QuietStep quiet(m_quiet);
    lineEdit()->setText(text);
}

void ChoiceBox::setChoices(const QStringList &choices) {
    const QuietStep quiet(m_quiet);
    QLineEdit &edit = *lineEdit();
    const QString shown = edit.text();
    const int cursor = edit.cursorPosition();
    const int selectionStart = edit.selectionStart();
    const int selectionLength = edit.selectionLength();
    clear();
    addItems(choices);
    setCurrentIndex(-1);
    edit.setText(shown);
    if (selectionStart >= 0) {
        // Keep the caret at the end of the selection where it was.
        if (cursor == selectionStart) {
            edit.setSelection(selectionStart + selectionLength, -selectionLength);
        } else {
            edit.setSelection(selectionStart, selectionLength);
        }
    } else {
        edit.setCursorPosition(cursor);
    }
}

QString ChoiceBox::selectedText() const {
    return lineEdit()->selectedText();
}

void ChoiceBox::keyPressEvent(QKeyEvent *event) {
    if (typesCharacter(*event)) {
        emit characterTyped();
    }
    const QString before = currentText();
    {
        const QuietStep quiet(m_quiet);
        if (complete(*event)) {
            event->accept();
        } else {
            QComboBox::keyPressEvent(event);
        }
    }
    if (currentText() != before) {
        emit userChanged();
    }
}

// Completes a printable key typed with the caret (or the selection) at the end
// of the text; false when the key is left to the ordinary editing. A key with
// which the text still begins the entry already completed, in either letter
// case, keeps that completion as it stands and only moves its highlight on.
bool ChoiceBox::complete(const QKeyEvent &event) {
    const QString key = event.text();
    if (key.isEmpty() || !key.front().isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    QLineEdit &edit = *lineEdit();
    const QString text = edit.text();
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int end = edit.hasSelectedText() ? edit.selectionEnd() : start;
    if (end != text.size()) {
        return false;
    }
    const QString typed = text.left(start) + key;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (entry.startsWith(typed, Qt::CaseInsensitive)) {
            const QString rest = entry.mid(typed.size());
            const bool kept = start > 0 && text.compare(entry, Qt::CaseInsensitive) == 0;
            if (!kept) {
                edit.setText(typed + rest);
            }
            edit.setSelection(static_cast<int>(typed.size()), static_cast<int>(rest.size()));
            return true;
        }
    }
    return false;
}

// The wheel picks entries only while the box has the keyboard focus; over the
// box without it, a turn is nobody's.
void ChoiceBox::wheelEvent(QWheelEvent *event) {
    if (hasFocus() || lineEdit()->hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

// The box's edit part has no menu of its own: the box receives the request for
// both parts and then shows the edit part's standard menu.
void ChoiceBox::contextMenuEvent(QContextMenuEvent *event) {
    emit contextMenuRequested();
    QComboBox::contextMenuEvent(event);
}

void ChoiceBox::changeEvent(QEvent *event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        resize(width(), sizeHint().height());
    }
}

} // namespace kvizor::ui
