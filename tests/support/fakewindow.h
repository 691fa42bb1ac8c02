// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/drill.h"
#include "engine/spinvalue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor::testing {

// One value for each control of a kind, indexed by the control's enumerator
// (`Count` of them), without a map's allocations.
template <typename Control, typename Value, std::size_t Count> class PerControl {
public:
    Value &operator[](Control control) { return at(control); }
    Value &at(Control control) { return m_values.at(static_cast<std::size_t>(control)); }
    const Value &at(Control control) const {
        return m_values.at(static_cast<std::size_t>(control));
    }

private:
    std::array<Value, Count> m_values{};
};

// A stand-in for the window with the toolkit's change-event rules (see
// DrillWindow): a text or number set to a new value runs its handler at once,
// inside the setter; the same value runs nothing; the choice list runs its
// handler only for the user's changes. It keeps a log of what the drill showed,
// in order, for tests of the order of steps.
class FakeWindow final : public DrillWindow {
public:
    FakeWindow();

    // The drill whose handlers the controls run: Edit1Change, Edit2Change and
    // ComboBox1Change (the user's changes only), SpinEdit5Change, SpinEdit6Change.
    void attach(Drill &drill) { m_drill = &drill; }

    // Observers that run when a change handler is due, just before it.
    std::function<void(TextField)> onTextChange;
    std::function<void(NumberField)> onNumberChange;

    // What the user does.
    void selectFile(std::optional<Text> name) { m_selected = std::move(name); }
    void select(Toggle button); // a radio button: clears its partner, runs its click handler
    void setChecked(Toggle toggle, bool checked) { m_toggles[toggle] = checked; }
    void type(TextField field, TextView text); // the user's edit of a text field
    void typeNumber(NumberField field, TextView text);

    // What the drill showed.
    const Text &caption(Caption caption) const { return m_captions.at(caption); }
    const Choices &choices() const { return m_choices; }
    const Text &numberText(NumberField field) const { return m_numbers.at(field).text; }
    std::vector<std::string> log; // "Label1=...", "info:...", "error:...", "sound:...", ...

    // DrillWindow
    std::optional<Text> selectedFile() const override { return m_selected; }
    Text text(TextField field) const override { return m_texts.at(field); }
    void setText(TextField field, TextView text) override;
    std::int32_t value(NumberField field) const override;
    void setValue(NumberField field, std::int32_t value) override;
    bool isChecked(Toggle toggle) const override { return m_toggles.at(toggle); }
    void setCaption(Caption caption, TextView text) override;
    void setChoices(const Choices &choices) override;
    void showInformation(TextView message) override;
    void showError(TextView message) override;
    void playSound(std::string_view relativePath) override;

private:
    struct Number {
        Text text;
        SpinRange range;
    };
    void changeText(TextField field, TextView text, bool byUser);
    void changeNumberText(NumberField field, TextView text);

    Drill *m_drill = nullptr;
    std::optional<Text> m_selected;
    PerControl<TextField, Text, 3> m_texts;
    PerControl<NumberField, Number, 5> m_numbers;
    PerControl<Toggle, bool, 5> m_toggles;
    PerControl<Caption, Text, 5> m_captions;
    Choices m_choices;
};

// Names for log lines and test rows.
std::string utf8(TextView text);

} // namespace kvizor::testing
