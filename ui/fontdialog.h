// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

class QComboBox;
class QDialog;
class QFontDialog;
class QLineEdit;
class QWidget;

namespace kvizor::ui {

// The font dialog of the word fields: face, style, size, strike-out, underline
// and colour. It holds a font and a colour; execute() shows them, waits for
// the user and keeps what was confirmed. The dialog itself is made when it is
// first shown, since the font list costs start-up time.
class FontDialog : public QObject {
    Q_OBJECT
public:
    explicit FontDialog(QWidget &owner);

    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }

    // True when the user confirmed; font and colour are then the chosen ones.
    bool execute();

private:
    void build();
    void showColour(const QColor &colour);
    void showInSample(const QColor &colour);

    QWidget &m_owner;
    QFont m_font;
    QColor m_colour;
    QDialog *m_dialog = nullptr;
    QFontDialog *m_fonts = nullptr;
    QComboBox *m_colours = nullptr;
    QLineEdit *m_sample = nullptr; // the toolkit's sample text; null where it has none
};

} // namespace kvizor::ui
