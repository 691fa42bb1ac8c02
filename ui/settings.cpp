// The window's settings: read from the settings file while the window is made,
// written back when it closes.

#include "kvizor02.h"

#include "choicebox.h"
#include "controls.h"
#include "filebrowser.h"
#include "spinfield.h"

#include "profile/profilefile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

#include <optional>
#include <string>
#include <string_view>

using namespace kvizor;
using namespace kvizor::ui;

namespace {

constexpr std::string_view kSection = "FORM1";

// The settings file's name as the user knows it, for the error box.
constexpr std::u16string_view kSettingsName = u"kvizor.ini";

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

} // namespace

// Key by key, each control set before the next key is read: selecting a radio
// button runs its handler at once, and clears its partner, whose key is read
// after with the partner's new state as the default.
void TForm1::ReadParams() {
    const ProfileFile file = ProfileFile::load(settingsFilePath());

    CheckBox1->setChecked(readBoolean(file, "CheckBox1Checked", CheckBox1->isChecked()));
    for (const auto &[button, key] : {std::pair{RadioButton1, "RadioButton1Checked"},
                                      std::pair{RadioButton2, "RadioButton2Checked"},
                                      std::pair{RadioButton3, "RadioButton3Checked"},
                                      std::pair{RadioButton4, "RadioButton4Checked"}}) {
        setSelected(*button, readBoolean(file, key, button->isChecked()));
    }
    SpinEdit1->setValue(readInteger(file, "SpinEdit1value", SpinEdit1->value()));
    SpinEdit3->setValue(readInteger(file, "SpinEdit3value", SpinEdit3->value()));

    const QString shown = DirectoryListBox1->directory();
    const QString stored = QString::fromStdString(
        file.readString(kSection, "DirectoryListBox1Directory", shown.toStdString()));
    if (!stored.isEmpty() && stored != shown) {
        const bool exists = QFileInfo(stored).isDir();
        DirectoryListBox1->setDirectory(exists ? stored : ProgramDirectory());
    }

    for (const auto &[field, key] : fontKeys()) {
        setFontSize(*field, readInteger(file, key, fontSize(*field)));
    }
}

// The thirteen keys from the controls as they are now, then one atomic replace
// of the file. A directory whose path holds a line break cannot be a line of the
// file: its key keeps the value it had.
void TForm1::WriteParams() {
    ProfileFile file = ProfileFile::load(settingsFilePath());
    const auto write = [&file](std::string_view key, const std::string &value) {
        file.writeString(kSection, key, value);
    };
    write("CheckBox1Checked", boolean(CheckBox1->isChecked()));
    write("RadioButton1Checked", boolean(RadioButton1->isChecked()));
    write("RadioButton2Checked", boolean(RadioButton2->isChecked()));
    write("RadioButton3Checked", boolean(RadioButton3->isChecked()));
    write("RadioButton4Checked", boolean(RadioButton4->isChecked()));
    write("SpinEdit1value", profileInteger(SpinEdit1->value()));
    write("SpinEdit3value", profileInteger(SpinEdit3->value()));
    write("DirectoryListBox1Directory", DirectoryListBox1->directory().toStdString());
    for (const auto &[field, key] : fontKeys()) {
        write(key, profileInteger(fontSize(*field)));
    }
    if (!file.flush().ok) {
        showError(u"Unable to write to " + Text(kSettingsName));
    }
}

std::array<std::pair<QWidget *, const char *>, 5> TForm1::fontKeys() const {
    return {{{Label1, "label1fontsize"},
             {Label2, "label2fontsize"},
             {Edit1, "edit1fontsize"},
             {Edit2, "edit2fontsize"},
             {ComboBox1, "ComboBox1fontsize"}}};
}
