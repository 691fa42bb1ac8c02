// SPDX-License-Identifier: GPL-3.0-or-later

// The window's settings: read from the settings file while the window is made,
// written back when it closes.

#include "kvizor02.h"

#include "choicebox.h"
#include "controls.h"
#include "filebrowser.h"
#include "qtext.h"
#include "spinfield.h"
#include "windowtexts.h"

#include "profile/profilefile.h"

#include <QCheckBox>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

using namespace kvizor;
using namespace kvizor::ui;

namespace {

constexpr std::string_view kSection = "FORM1";

// Reads an integer key, `current` when it is missing or not a number.
std::int32_t readInteger(const ProfileFile &file, std::string_view key, std::int32_t current) {
    const std::string text = file.readString(kSection, key, profileInteger(current));
    return parseProfileInteger(text).value_or(current);
}

bool readBoolean(const ProfileFile &file, std::string_view key, bool current) {
    return readInteger(file, key, current ? 1 : 0) != 0;
}

std::string boolean(bool value) {
    return value ? "1" : "0";
}

// The font size of a word field, in points.
std::int32_t fontSize(const QWidget &field) {
    return field.font().pointSize();
}

void setFontSize(QWidget &field, std::int32_t points) {
    // A size the toolkit cannot show (0 or less) leaves the font as it is.
    if (points <= 0) {
        return;
    }
    QFont font = field.font();
    font.setPointSize(points);
    field.setFont(font);
}

// The controls that the settings keep, each with its key, in the file's order
// (the directory, between spin fields and fonts, stands on its own).
std::array<std::pair<QAbstractButton *, std::string_view>, 5> buttonKeys(const TForm1 &form) {
    return {{{form.CheckBox1, "CheckBox1Checked"},
             {form.RadioButton1, "RadioButton1Checked"},
             {form.RadioButton2, "RadioButton2Checked"},
             {form.RadioButton3, "RadioButton3Checked"},
             {form.RadioButton4, "RadioButton4Checked"}}};
}

std::array<std::pair<SpinField *, std::string_view>, 2> spinKeys(const TForm1 &form) {
    return {{{form.SpinEdit1, "SpinEdit1value"}, {form.SpinEdit3, "SpinEdit3value"}}};
}

constexpr std::string_view kDirectoryKey = "DirectoryListBox1Directory";

std::array<std::pair<QWidget *, std::string_view>, 5> fontKeys(const TForm1 &form) {
    return {{{form.Label1, "label1fontsize"},
             {form.Label2, "label2fontsize"},
             {form.Edit1, "edit1fontsize"},
             {form.Edit2, "edit2fontsize"},
             {form.ComboBox1, "ComboBox1fontsize"}}};
}

} // namespace

// Key by key, each control set before the next key is read: selecting a radio
// button runs its handler at once, and clears its partner, whose key is read
// after with the partner's new state as the default.
void TForm1::ReadParams() {
    const ProfileFile file = ProfileFile::load(m_settingsPath, m_earlierSettings);

    for (const auto &[button, key] : buttonKeys(*this)) {
        setSelected(*button, readBoolean(file, key, button->isChecked()));
    }
    for (const auto &[field, key] : spinKeys(*this)) {
        field->setValue(readInteger(file, key, field->value()));
    }

    // A missing key leaves the browser where it is, as does an empty value.
    const std::optional<std::string> stored = file.readPath(kSection, kDirectoryKey);
    const SystemName directory = fromEngineName(stored.value_or(std::string()));
    if (!directory.isEmpty() && directory != DirectoryListBox1->directoryBytes()) {
        std::error_code error;
        if (std::filesystem::is_directory(systemPath(directory), error)) {
            DirectoryListBox1->setDirectoryBytes(directory);
        } else {
            DirectoryListBox1->setDirectory(ProgramDirectory());
        }
    }

    for (const auto &[field, key] : fontKeys(*this)) {
        setFontSize(*field, readInteger(file, key, fontSize(*field)));
    }
}

// The thirteen keys from the controls as they are now, then one atomic replace
// of the file. The directory is stored by its name as the system spells it,
// whatever it holds (see ProfileFile::writePath()).
void TForm1::WriteParams() {
    ProfileFile file = ProfileFile::load(m_settingsPath, m_earlierSettings);
    const auto write = [&file](std::string_view key, const std::string &value) {
        file.writeString(kSection, key, value);
    };
    for (const auto &[button, key] : buttonKeys(*this)) {
        write(key, boolean(button->isChecked()));
    }
    for (const auto &[field, key] : spinKeys(*this)) {
        write(key, profileInteger(field->value()));
    }
    file.writePath(kSection, kDirectoryKey, engineName(DirectoryListBox1->directoryBytes()));
    for (const auto &[field, key] : fontKeys(*this)) {
        write(key, profileInteger(fontSize(*field)));
    }
    if (!file.flush().ok) {
        showError(toText(kSettingsWriteError + kSettingsFileName + u'.'));
    }
}
