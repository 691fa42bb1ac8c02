// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fakewindow.h"

#include "engine/text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvizor::testing {

namespace {

// Names used in the log lines for each kind of control. Each overload falls through to "?" only
// for a value outside its listed enumerators.
const char *nameOf(Caption caption) {
    switch (caption) {
    case Caption::Label1:
        return "Label1";
    case Caption::Label2:
        return "Label2";
    case Caption::Label3:
        return "Label3";
    case Caption::RadioButton1:
        return "RadioButton1";
    case Caption::RadioButton2:
        return "RadioButton2";
    }
    return "?";
}

const char *nameOf(NumberField field) {
    switch (field) {
    case NumberField::SpinEdit1:
        return "SpinEdit1";
    case NumberField::SpinEdit2:
        return "SpinEdit2";
    case NumberField::SpinEdit3:
        return "SpinEdit3";
    case NumberField::SpinEdit5:
        return "SpinEdit5";
    case NumberField::SpinEdit6:
        return "SpinEdit6";
    }
    return "?";
}

const char *nameOf(TextField field) {
    switch (field) {
    case TextField::Edit1:
        return "Edit1";
    case TextField::Edit2:
        return "Edit2";
    case TextField::ComboBox1:
        return "ComboBox1";
    }
    return "?";
}

// "Name=text" built in one piece: the fuzz targets write a line for every
// change, and each allocation of a piece is costly under the sanitizer.
std::string logLine(std::string_view name, TextView text) {
    std::string line;
    // Up to three UTF-8 bytes per UTF-16 unit covers every letter, so appending never reallocates.
    // For example, "Edit1" with "кот" reserves 5 + 1 + 9 = 15 bytes, and "Edit1=кот" fills 12 of
    // them.
    line.reserve(name.size() + 1 + 3 * text.size());
    line.append(name).append(1, '=');
    appendUtf8(line, text);
    return line;
}

} // namespace

// Log lines and test rows use UTF-8, while the window holds UTF-16 text.
std::string utf8(TextView text) {
    return toUtf8(text);
}

// The window's design values; the answer fields and the direction captions start empty.
FakeWindow::FakeWindow() {
    // Each number field keeps its text and its range. value() reads the text against that range,
    // and setValue() clamps into it before writing the text.
    m_numbers[NumberField::SpinEdit1] = {u"0", {0, 255}};
    m_numbers[NumberField::SpinEdit2] = {u"0", {0, 10'000'000}};
    m_numbers[NumberField::SpinEdit3] = {u"1", {1, 255}};
    m_numbers[NumberField::SpinEdit5] = {u"0", {0, 0}};
    m_numbers[NumberField::SpinEdit6] = {u"0", {0, 0}};
    m_toggles[Toggle::RadioButton1] = false;
    m_toggles[Toggle::RadioButton2] = true;
    m_toggles[Toggle::RadioButton3] = false;
    m_toggles[Toggle::RadioButton4] = true;
    m_toggles[Toggle::CheckBox1] = true;
    // Label1 and Label2 start as 38 question marks each. Label3 starts as a zero percentage.
    const Text questionMarks(38, u'?');
    m_captions[Caption::Label1] = questionMarks;
    m_captions[Caption::Label2] = questionMarks;
    m_captions[Caption::Label3] = u"0%";
}

void FakeWindow::select(Toggle button) {
    // Selecting a toggle that is already on changes nothing and runs no handler.
    if (m_toggles.at(button)) {
        return;
    }
    // Radio buttons come in pairs, 1 with 2 and 3 with 4. The partner is cleared before the click
    // handler runs, so the handler sees the new state. A radio button needs attach() first,
    // because m_drill is used without a check here. CheckBox1 is only set on and runs no handler.
    switch (button) {
    case Toggle::RadioButton1:
        m_toggles[Toggle::RadioButton2] = false;
        m_toggles[button] = true;
        m_drill->RadioButton1Click();
        break;
    case Toggle::RadioButton2:
        m_toggles[Toggle::RadioButton1] = false;
        m_toggles[button] = true;
        m_drill->RadioButton2Click();
        break;
    case Toggle::RadioButton3:
        m_toggles[Toggle::RadioButton4] = false;
        m_toggles[button] = true;
        m_drill->RadioButton3Click();
        break;
    case Toggle::RadioButton4:
        m_toggles[Toggle::RadioButton3] = false;
        m_toggles[button] = true;
        m_drill->RadioButton4Click();
        break;
    case Toggle::CheckBox1:
        m_toggles[button] = true;
        break;
    }
}

void FakeWindow::changeText(TextField field, TextView text, bool byUser) {
    Text &current = m_texts.at(field);
    // Writing the same text again neither logs nor raises anything.
    if (current == text) {
        return;
    }
    // The text is stored and logged before any handler runs. That way a handler reading
    // text(field) sees the new value, and its own log lines follow this one.
    current = text;
    log.push_back(logLine(nameOf(field), text));
    // Edit1 and Edit2 raise on every change. ComboBox1 raises only for type(); the program's own
    // setText() does not raise.
    const bool raises = field != TextField::ComboBox1 || byUser;
    if (!raises) {
        return;
    }
    // The observer runs before the drill's handler, whether or not a drill is attached.
    if (onTextChange) {
        onTextChange(field);
    }
    if (m_drill == nullptr) {
        return;
    }
    switch (field) {
    case TextField::Edit1:
        m_drill->Edit1Change();
        break;
    case TextField::Edit2:
        m_drill->Edit2Change();
        break;
    case TextField::ComboBox1:
        m_drill->ComboBox1Change();
        break;
    }
}

void FakeWindow::type(TextField field, TextView text) {
    changeText(field, text, true);
}

void FakeWindow::setText(TextField field, TextView text) {
    changeText(field, text, false);
}

void FakeWindow::changeNumberText(NumberField field, TextView text) {
    Number &number = m_numbers.at(field);
    // An unchanged number text neither logs nor raises.
    if (number.text == text) {
        return;
    }
    number.text = text;
    log.push_back(logLine(nameOf(field), text));
    if (onNumberChange) {
        onNumberChange(field);
    }
    if (m_drill == nullptr) {
        return;
    }
    // Only SpinEdit5 and SpinEdit6 have change handlers. The other number fields are logged and
    // observed only.
    if (field == NumberField::SpinEdit5) {
        m_drill->SpinEdit5Change();
    } else if (field == NumberField::SpinEdit6) {
        m_drill->SpinEdit6Change();
    }
}

void FakeWindow::typeNumber(NumberField field, TextView text) {
    changeNumberText(field, text);
}

std::int32_t FakeWindow::value(NumberField field) const {
    const Number &number = m_numbers.at(field);
    return spinValueOf(number.text, number.range);
}

void FakeWindow::setValue(NumberField field, std::int32_t value) {
    // The value is clamped into the field's range first. For example, SpinEdit3 (1 to 255) given 0
    // is written as "1". If the clamped text is already shown, nothing is logged.
    changeNumberText(field, decimal(m_numbers.at(field).range.clamp(value)));
}

void FakeWindow::setCaption(Caption caption, TextView text) {
    // Captions are logged on every call, even when the text is unchanged, unlike the text fields.
    m_captions[caption] = text;
    log.push_back(logLine(nameOf(caption), text));
}

void FakeWindow::setChoices(const Choices &choices) {
    m_choices = choices;
    // Only the fact of a change is logged; the list itself is kept in m_choices.
    log.push_back("choices");
}

void FakeWindow::showInformation(TextView message) {
    log.push_back("info:" + utf8(message));
}

void FakeWindow::showError(TextView message) {
    log.push_back("error:" + utf8(message));
}

void FakeWindow::playSound(std::string_view relativePath) {
    log.push_back("sound:" + std::string(relativePath));
}

} // namespace kvizor::testing
