// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kvizor {

// The controls of the window that the drill reads and writes, each reduced to
// what the drill needs of it.
enum class TextField { Edit1, Edit2, ComboBox1 };
enum class NumberField { SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit5, SpinEdit6 };
enum class Toggle { RadioButton1, RadioButton2, RadioButton3, RadioButton4, CheckBox1 };
enum class Caption { Label1, Label2, Label3, RadioButton1, RadioButton2 };

// The six candidates of the choice list.
using Choices = std::array<Text, 6>;

// The drill's view of the window. The window implements it with its widgets; the
// tests with a stand-in that keeps the same change-event rules:
// - Edit1 and Edit2 run their change handler at once, inside setText, whenever
//   their text changes; setting the text they already hold runs nothing;
// - SpinEdit5 and SpinEdit6 do the same inside setValue;
// - the choice list runs its handler only for the user's changes, never for
//   setText or setChoices.
class DrillWindow {
public:
    virtual ~DrillWindow() = default;

    // The selected entry of the file list, a bare name relative to the current
    // directory; nothing when no entry is selected.
    virtual std::optional<Text> selectedFile() const = 0;

    virtual Text text(TextField field) const = 0;
    virtual void setText(TextField field, TextView text) = 0;

    // A spin field's value: the whole number in its text, or its minimum.
    virtual std::int32_t value(NumberField field) const = 0;
    // Writes `value`, brought into the field's range, as the field's text.
    virtual void setValue(NumberField field, std::int32_t value) = 0;

    virtual bool isChecked(Toggle toggle) const = 0;
    virtual void setCaption(Caption caption, TextView text) = 0;

    // Replaces the entries of the choice list; the text it shows stays.
    virtual void setChoices(const Choices &choices) = 0;

    virtual void showInformation(TextView message) = 0;
    virtual void showError(TextView message) = 0;

    // Starts playing a WAV file named relative to the current directory and
    // returns at once.
    virtual void playSound(std::string_view relativePath) = 0;
};

} // namespace kvizor
