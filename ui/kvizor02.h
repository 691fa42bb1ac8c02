// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/drill.h"
#include "engine/drillwindow.h"
#include "engine/random.h"
#include "ui/filebrowser.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kvizor::ui {
class AutoSizeLabel;
class ChoiceBox;
class CuePlayer;
class FileDrop;
class FontDialog;
class HintSwitch;
class SpinField;
class WordEdit;
} // namespace kvizor::ui

// The program's directory as a full path in the system's spelling, ending in
// its separator: where the example modules and their sound cues are installed
// when they are (the package puts them in /usr/share/doc/kvizor2/examples,
// nothing to open beside /usr/bin/kvizor2), else the directory that holds the
// program (in the build tree, and on Windows, where the examples lie beside it).
QString ProgramDirectory();

// The same for a program that lies in `directory`.
QString programDirectoryOf(const QString &directory);

// The program's icon, in the sizes that desktops ask for.
QIcon ApplicationIcon();

// Makes the toolkit's own dialogs and menus speak Russian, as the program does,
// where the system has the toolkit's Russian texts. Needs the application.
void InstallToolkitTexts();

// The program's window: the drill with its word fields, settings and score, and
// the file browser from which modules are opened. The drill reads and writes the
// controls through its DrillWindow interface.
class TForm1 : public QWidget, public kvizor::DrillWindow {
    Q_OBJECT
public:
    explicit TForm1(kvizor::SeedSource seeds = kvizor::clockSeed, QWidget *parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // The controls, made in the order of the window's layout (see the constructor).
    QPushButton *Button1;
    QGroupBox *GroupBox1;
    QGroupBox *GroupBox2;
    kvizor::ui::AutoSizeLabel *Label2;
    QGroupBox *GroupBox3;
    kvizor::ui::FileList *FileListBox1;
    kvizor::ui::SpinField *SpinEdit2;
    kvizor::ui::ChoiceBox *ComboBox1;
    kvizor::ui::WordEdit *Edit1;
    QFrame *Panel1;
    QFrame *Panel2;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    kvizor::ui::AutoSizeLabel *Label1;
    kvizor::ui::WordEdit *Edit2;
    kvizor::ui::SpinField *SpinEdit1;
    kvizor::ui::SpinField *SpinEdit3;
    kvizor::ui::SpinField *SpinEdit5;
    kvizor::ui::FontDialog *FontDialog1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;
    QGroupBox *GroupBox4;
    QGroupBox *GroupBox5;
    QGroupBox *GroupBox6;
    QGroupBox *GroupBox7;
    QGroupBox *GroupBox8;
    QGroupBox *GroupBox9;
    QGroupBox *GroupBox10;
    kvizor::ui::SpinField *SpinEdit6;
    kvizor::ui::AutoSizeLabel *Label3;
    kvizor::ui::DirectoryList *DirectoryListBox1;
    kvizor::ui::DriveList *DriveComboBox1;
    kvizor::ui::FilterList *FilterComboBox1;
    QGroupBox *GroupBox11;
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox12;
    QPushButton *Button7;
    QScrollBar *ScrollBar1;
    QPlainTextEdit *Memo1 = nullptr; // made when first shown

    // Window creation and closing.
    void FormCreate();
    void FormClose();

    // The settings file: read while the window is made, written when it closes.
    void ReadParams();
    void WriteParams();

    // The drill's handlers.
    void Button1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Edit1Change();
    void Edit2Change();
    void ComboBox1Change();
    void SpinEdit5Change();
    void SpinEdit6Change();

    // The window's own handlers.
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void ScrollBar1Change();
    void ComboBox1ContextPopup();
    void ComboBox1KeyPress();
    void DirectoryListBox1MouseMove();
    void Button7Click();
    void FileListBox1DblClick();

    // Opens the file at the absolute `path`, as the system spells it (on POSIX
    // bytes, which need not be UTF-8), as the user does in the file browser: moves the
    // browser to its directory, selects it in the file list and runs
    // Button1Click. A directory is only shown in the browser; a name of another
    // extension does nothing. A file that is not there, or that the file list
    // cannot show, is opened by Button1Click all the same, which then reports
    // it as it reports a vanished one; the browser stays where it is.
    void openPath(const kvizor::ui::SystemName &path);

    // DrillWindow
    std::optional<kvizor::Text> selectedFile() const override;
    kvizor::Text text(kvizor::TextField field) const override;
    void setText(kvizor::TextField field, kvizor::TextView text) override;
    std::int32_t value(kvizor::NumberField field) const override;
    void setValue(kvizor::NumberField field, std::int32_t value) override;
    bool isChecked(kvizor::Toggle toggle) const override;
    void setCaption(kvizor::Caption caption, kvizor::TextView text) override;
    void setChoices(const kvizor::Choices &choices) override;
    void showInformation(kvizor::TextView message) override;
    void showError(kvizor::TextView message) override;
    void playSound(std::string_view relativePath) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void setUpControls();
    void bindHandlers();
    void chooseFont(QWidget &field);
    // Traces the score (see scoreTrace in the window's unit).
    void traceScore() const;
    kvizor::ui::SpinField &spinField(kvizor::NumberField field) const;
    void judge(QWidget &field, void (kvizor::Drill::*check)());
    QString questionText() const;
    void describeQuestion(QWidget *answered = nullptr, const QString &told = {});
    void nameDirectionButtons();

    // The settings file, found once as the window is made: the current
    // directory follows the browser afterwards. While it is missing, the
    // earlier program's file is read in its place (on Windows).
    const std::string m_settingsPath;
    const std::vector<std::string> m_earlierSettings;
    QPlainTextEdit &notesMemo();

    kvizor::ui::HintSwitch *m_choiceHints = nullptr;
    // Set while an answer check runs.
    bool m_judging = false;
    kvizor::ui::FileDrop *m_drops = nullptr;
    // The file that Button1Click opens instead of the file list's selection,
    // as the system spells it; set only while openPath() runs it.
    std::optional<kvizor::ui::SystemName> m_unlistedFile;
    kvizor::ui::CuePlayer *m_cues = nullptr;
    kvizor::ui::FileListOpener m_files;
    kvizor::Drill m_drill;
};
