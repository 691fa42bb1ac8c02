// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

namespace kvizor::ui {

// The editable choice list. Typing with the caret at the end completes the text
// to the first entry that begins with the typed text, letter case ignored: the
// typed characters stay as typed, the rest of the entry follows, selected.
// `userChanged` is raised once for each change of the text that the user makes
// (a typed or deleted character, a completion, a pick from the list) and never
// for the program's own changes.
class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget *parent = nullptr);

    // Shows `text` without raising userChanged.
    void setTextQuietly(const QString &text);
    // Replaces the entries; the text shown, caret and selection stay, and
    // nothing is raised.
    void setChoices(const QStringList &choices);
    // The highlighted part of the edit text.
    QString selectedText() const;

signals:
    void userChanged();
    // A key that types a character was pressed (not Backspace, Delete, Enter,
    // Escape or Tab); raised before the key takes effect.
    void characterTyped();
    // A context menu was asked for; the default menu follows.
    void contextMenuRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool complete(const QKeyEvent &event);

    // Nonzero while a key or a program change is being applied; changes seen
    // then are reported by the step that made them, or not at all.
    int m_quiet = 0;
};

} // namespace kvizor::ui
