// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

class QAbstractButton;
class QPlainTextEdit;

namespace kvizor::ui {

// A label that takes the width and height of its text, also when its font changes.
class AutoSizeLabel : public QLabel {
    Q_OBJECT
public:
    explicit AutoSizeLabel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;
};

// A single-line edit that takes the height its font needs.
class WordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WordEdit(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

// A panel around a group of buttons, which a screen reader reads as the group,
// by the panel's accessible name.
class ButtonPanel : public QFrame {
    Q_OBJECT
public:
    explicit ButtonPanel(QWidget *parent = nullptr);
};

// Selects or clears an auto-exclusive button. Clearing leaves its whole group
// cleared, which the toolkit refuses to the user; neither way runs a handler
// beyond the one that selecting runs through `toggled(true)`.
void setSelected(QAbstractButton &button, bool selected);

// Makes the group of two auto-exclusive buttons one stop of the Tab key that
// enters it at its selected button, or at `first` while neither is selected.
void enterGroupAtSelection(QAbstractButton &first, QAbstractButton &second);

// The colour of a control's text: its caption's, or what is typed into it.
QColor textColour(const QWidget &field);
void setTextColour(QWidget &field, const QColor &colour);

// Appends `line` as a new last line of `memo`, after whatever it holds, and
// brings it into view with the caret at its end.
void appendLine(QPlainTextEdit &memo, const QString &line);

} // namespace kvizor::ui
