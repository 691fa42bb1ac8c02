// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: what a window starts with for what the file holds, and
// what it leaves in the file when it closes.
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::setSelected;

namespace {

// Each case starts a window on a settings file inside a fresh temporary tree, then compares either
// what the window shows or what it wrote on closing. The working directory is the tree's browse
// folder, and XDG_CONFIG_HOME points at its config folder. init builds that tree for every case,
// and cleanup destroys the window before it removes the tree. start builds a window, which reads
// the file; closeWindow shows and closes it, which writes the file. settingsOf and settingsText
// turn both sides into text to compare. Label2's text when no order or direction handler has
// presented a question is thirty-eight question marks.
const QString kQuestionMarks(38, u'?');

// The state of the thirteen settings, as one comparable line.
QString settingsOf(const TForm1 &form) {
    // Each check state becomes "1" or "0", so a radio pair reads as two digits: direction "01" is
    // RadioButton1 off and RadioButton2 on.
    const auto flag = [](bool on) {
        return on ? u"1"_s : u"0"_s;
    };
    // One line in a fixed order (check box, four radio buttons, gap, run, five font point sizes),
    // so a failed comparison shows every value at once.
    return u"sound %1 direction %2%3 order %4%5 gap %6 run %7 fonts %8 %9 %10 %11 %12"_s
        .arg(flag(form.CheckBox1->isChecked()))
        .arg(flag(form.RadioButton1->isChecked()))
        .arg(flag(form.RadioButton2->isChecked()))
        .arg(flag(form.RadioButton3->isChecked()))
        .arg(flag(form.RadioButton4->isChecked()))
        .arg(form.SpinEdit1->value())
        .arg(form.SpinEdit3->value())
        .arg(form.Label1->font().pointSize())
        .arg(form.Label2->font().pointSize())
        .arg(form.Edit1->font().pointSize())
        .arg(form.Edit2->font().pointSize())
        .arg(form.ComboBox1->font().pointSize());
}

// What a window shows with no settings file, as the "no settings file" row checks: sound on,
// second direction, second order, gap 0, run 1, every font 24 points.
const QString kDesign = u"sound 1 direction 01 order 01 gap 0 run 1 fonts 24 24 24 24 24"_s;

// Resolves links and relative parts so that paths from the browser, the working directory and the
// temporary tree compare equal; QDir gives an empty string for a path that does not exist.
QString canonical(const QString &path) {
    return QDir(path).canonicalPath();
}

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void storedDirectory_data();
    void storedDirectory();
    void roundTrip();
    void keepsTheRestOfTheFile();
    void sameFileWhereverTheBrowserIs();
    void fileFoundOnceAtStart();
    void directoryInAnyBytes_data();
    void directoryInAnyBytes();
    void unwritableSettings_data();
    void unwritableSettings();

private:
    void writeSettings(const QByteArray &text);
    QByteArray settingsText() const;
    void start();
    void closeWindow();

    // The working directory before the case, put back by cleanup.
    QString m_start;
    // Holds config and browse/lessons; removing it removes everything a case wrote.
    std::unique_ptr<TemporaryDir> m_dir;
    // kvizor.ini under the folder that XDG_CONFIG_HOME names.
    QString m_settings;
    // Replaced by each start; tests start two or three windows in turn.
    std::unique_ptr<TForm1> m_form;
};

void SettingsTest::init() {
    m_start = QDir::currentPath();
    m_dir = std::make_unique<TemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(u"config"_s));
    QVERIFY(QDir(m_dir->path()).mkpath(u"browse/lessons"_s));
    // An empty stored directory leaves the browser here, which the "empty value stays" row expects
    // as "browse".
    QDir::setCurrent(m_dir->filePath(u"browse"_s));
    // The settings file is looked up under XDG_CONFIG_HOME, so no case touches the user's own
    // settings.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"config"_s).toUtf8());
    m_settings = m_dir->filePath(u"config/kvizor.ini"_s);
}

void SettingsTest::cleanup() {
    // The window goes first, while its directory and file still exist; the working directory is
    // restored before the tree that holds it is removed.
    m_form.reset();
    QDir::setCurrent(m_start);
    m_dir.reset();
}

void SettingsTest::writeSettings(const QByteArray &text) {
    writeFile(m_settings, text);
}

QByteArray SettingsTest::settingsText() const {
    QFile file(m_settings);
    // Empty when the file cannot be opened, for example when a folder has taken its name.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void SettingsTest::start() {
    // The new window is built, and so reads the file, before the assignment destroys the previous
    // one.
    m_form = std::make_unique<TForm1>([] { return 7; });
}

// The window is written out only by closing it; close must accept, or the case fails here.
void SettingsTest::closeWindow() {
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(m_form->close());
}

void SettingsTest::startUp_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("settings");
    // Empty means an order or direction handler ran and replaced the question marks.
    QTest::addColumn<QString>("prompt"); // Label2 afterwards: "" when a handler presented

    // The design values as the window writes them, without the directory key; reading them must
    // change nothing.
    const QByteArray design = "[FORM1]\nCheckBox1Checked=1\nRadioButton1Checked=0\n"
                              "RadioButton2Checked=1\nRadioButton3Checked=0\n"
                              "RadioButton4Checked=1\nSpinEdit1value=0\nSpinEdit3value=1\n"
                              "label1fontsize=24\nlabel2fontsize=24\nedit1fontsize=24\n"
                              "edit2fontsize=24\nComboBox1fontsize=24\n";
    QTest::newRow("no settings file") << QByteArray() << kDesign << kQuestionMarks;
    QTest::newRow("design values stored") << design << kDesign << kQuestionMarks;
    QTest::newRow("sequential order runs its handler")
        << QByteArray("[FORM1]\nRadioButton3Checked=1\nRadioButton4Checked=0\n")
        << u"sound 1 direction 01 order 10 gap 0 run 1 fonts 24 24 24 24 24"_s << QString();
    QTest::newRow("both directions: the second one wins")
        << QByteArray("[FORM1]\nRadioButton1Checked=1\nRadioButton2Checked=1\n") << kDesign
        << QString();
    QTest::newRow("first direction clears the second")
        << QByteArray("[FORM1]\nRadioButton1Checked=1\n")
        << u"sound 1 direction 10 order 01 gap 0 run 1 fonts 24 24 24 24 24"_s << QString();
    QTest::newRow("neither direction")
        << QByteArray("[FORM1]\nRadioButton1Checked=0\nRadioButton2Checked=0\n")
        << u"sound 1 direction 00 order 01 gap 0 run 1 fonts 24 24 24 24 24"_s << kQuestionMarks;
    QTest::newRow("neither order")
        << QByteArray("[FORM1]\nRadioButton3Checked=0\nRadioButton4Checked=0\n")
        << u"sound 1 direction 01 order 00 gap 0 run 1 fonts 24 24 24 24 24"_s << kQuestionMarks;
    // Values are read as integers, so 2 counts as true; "yes" is not read, and selecting
    // RadioButton3 clears its partner RadioButton4, hence order 10.
    QTest::newRow("sound off, boolean 2 is true, yes is no boolean")
        << QByteArray("[FORM1]\nCheckBox1Checked=0\nRadioButton3Checked=2\n"
                      "RadioButton4Checked=yes\n")
        << u"sound 0 direction 01 order 10 gap 0 run 1 fonts 24 24 24 24 24"_s << QString();
    QTest::newRow("a negative boolean is true")
        << QByteArray("[FORM1]\nRadioButton3Checked=-1\nRadioButton4Checked=0\n")
        << u"sound 1 direction 01 order 10 gap 0 run 1 fonts 24 24 24 24 24"_s << QString();
    // Values are held to each spin field's range: 300 becomes 255, and run 0 becomes 1.
    QTest::newRow("run 0 gives 1, gap 300 gives 255")
        << QByteArray("[FORM1]\nSpinEdit1value=300\nSpinEdit3value=0\n")
        << u"sound 1 direction 01 order 01 gap 255 run 1 fonts 24 24 24 24 24"_s << kQuestionMarks;
    // The 0x, 0X and $ prefixes read as hexadecimal: 0x10 is 16, $1F is 31, 0X1E is 30.
    QTest::newRow("hexadecimal values")
        << QByteArray("[FORM1]\nSpinEdit1value=0x10\nSpinEdit3value=$1F\nlabel1fontsize=0X1E\n")
        << u"sound 1 direction 01 order 01 gap 16 run 31 fonts 30 24 24 24 24"_s << kQuestionMarks;
    QTest::newRow("values that are not numbers leave the controls")
        << QByteArray("[FORM1]\nSpinEdit1value=abc\nSpinEdit3value=\nedit2fontsize=12pt\n")
        << kDesign << kQuestionMarks;
    QTest::newRow("font sizes")
        << QByteArray("[FORM1]\nlabel1fontsize=10\nlabel2fontsize=11\nedit1fontsize=12\n"
                      "edit2fontsize=13\nComboBox1fontsize=14\n")
        << u"sound 1 direction 01 order 01 gap 0 run 1 fonts 10 11 12 13 14"_s << kQuestionMarks;
    QTest::newRow("names in any letter case")
        << QByteArray("[form1]\ncheckbox1checked=0\nSPINEDIT3VALUE=4\n")
        << u"sound 0 direction 01 order 01 gap 0 run 4 fonts 24 24 24 24 24"_s << kQuestionMarks;
    QTest::newRow("other sections are not read")
        << QByteArray("[FORM2]\nCheckBox1Checked=0\n") << kDesign << kQuestionMarks;
    // The explicit length of 21 keeps the leading NUL byte and everything after it in the array.
    QTest::newRow("garbage") << QByteArray("\0\xff[FORM1\n=\n\x1a\r\r\n[]]=[\n", 21) << kDesign
                             << kQuestionMarks;
}

// A key that the file lacks or cannot give leaves its control with the value it
// has at that moment; selecting a button runs its handler on the empty table.
void SettingsTest::startUp() {
    QFETCH(QByteArray, file);
    QFETCH(QString, settings);
    QFETCH(QString, prompt);
    // A null array writes no file at all; that is how the first row tests a missing file.
    if (!file.isNull()) {
        writeSettings(file);
    }
    start();
    QCOMPARE(settingsOf(*m_form), settings);
    QCOMPARE(m_form->Label2->text(), prompt);
    // The answer count stays at 0, whichever handler ran.
    QCOMPARE(m_form->SpinEdit5->text(), u"0"_s);
}

void SettingsTest::storedDirectory_data() {
    QTest::addColumn<QByteArray>("value");
    // "<program>" stands for the program's own directory.
    QTest::addColumn<QString>("expected"); // relative to the temporary directory, or a marker

    QTest::newRow("existing directory")
        << QByteArray("<tmp>/browse/lessons") << u"browse/lessons"_s;
    // A directory that is gone, or is a file, sends the browser to the program's directory.
    QTest::newRow("deleted directory") << QByteArray("<tmp>/gone") << u"<program>"_s;
    QTest::newRow("a file, not a directory")
        << QByteArray("<tmp>/config/kvizor.ini") << u"<program>"_s;
    QTest::newRow("empty value stays") << QByteArray("") << u"browse"_s;
}

void SettingsTest::storedDirectory() {
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    value.replace("<tmp>", m_dir->path().toUtf8());
    // SpinEdit3value comes after the directory key, so a rejected directory must not stop the
    // reading.
    writeSettings("[FORM1]\nDirectoryListBox1Directory=" + value + "\nSpinEdit3value=3\n");
    start();
    const QString wanted =
        expected == u"<program>"_s ? ProgramDirectory() : m_dir->filePath(expected);
    QCOMPARE(canonical(m_form->DirectoryListBox1->directory()), canonical(wanted));
    // The working directory follows the browser.
    QCOMPARE(canonical(QDir::currentPath()), canonical(wanted));
    // The keys after it are still read.
    QCOMPARE(m_form->SpinEdit3->value(), 3);
}

void SettingsTest::roundTrip() {
    start();
    closeWindow();
    // The directory's value depends on where the tree is, so only the keys on either side of it
    // are checked.
    const QByteArray untouched = settingsText();
    QVERIFY(untouched.startsWith("[FORM1]\nCheckBox1Checked=1\nRadioButton1Checked=0\n"
                                 "RadioButton2Checked=1\nRadioButton3Checked=0\n"
                                 "RadioButton4Checked=1\nSpinEdit1value=0\nSpinEdit3value=1\n"
                                 "DirectoryListBox1Directory="));
    QVERIFY(untouched.endsWith("\nlabel1fontsize=24\nlabel2fontsize=24\nedit1fontsize=24\n"
                               "edit2fontsize=24\nComboBox1fontsize=24\n"));

    start();
    // No handler runs for design values.
    QCOMPARE(m_form->Label2->text(), kQuestionMarks);
    // Both radio groups and every other kind of control are moved away from the design values.
    setSelected(*m_form->RadioButton3, true);
    setSelected(*m_form->RadioButton1, true);
    m_form->CheckBox1->setChecked(false);
    m_form->SpinEdit1->setValue(3);
    m_form->SpinEdit3->setValue(2);
    QFont font = m_form->Edit2->font();
    font.setPointSize(17);
    m_form->Edit2->setFont(font);
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_dir->filePath(u"browse/lessons"_s)));
    const QString before = settingsOf(*m_form);
    closeWindow();

    // A third window must read back every value the second one wrote.
    start();
    QCOMPARE(settingsOf(*m_form), before);
    QCOMPARE(canonical(m_form->DirectoryListBox1->directory()),
             canonical(m_dir->filePath(u"browse/lessons"_s)));
}

// Comments, blank lines, foreign sections and keys, and the file's line ends
// stay as they were; only the program's values change.
void SettingsTest::keepsTheRestOfTheFile() {
    // The [Other] section also holds CheckBox1Checked; it must be neither read nor rewritten. The
    // last line has no line end.
    writeSettings("; my settings\r\n\r\n[Other]\r\nCheckBox1Checked=0\r\n[form1]\r\n"
                  "checkbox1checked=1\r\nCustom = keep me\r\n\r\n[Last]\r\nx=1");
    start();
    m_form->CheckBox1->setChecked(false);
    closeWindow();
    const QByteArray text = settingsText();
    // The key already in [form1] keeps its place but takes the program's spelling; missing keys
    // follow the last key of the section, before its blank line.
    QVERIFY2(text.startsWith("; my settings\r\n\r\n[Other]\r\nCheckBox1Checked=0\r\n[form1]\r\n"
                             "CheckBox1Checked=0\r\nCustom = keep me\r\nRadioButton1Checked=0\r\n"),
             text.constData());
    QVERIFY2(text.endsWith("ComboBox1fontsize=24\r\n\r\n[Last]\r\nx=1"), text.constData());
}

void SettingsTest::sameFileWhereverTheBrowserIs() {
    start();
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_dir->filePath(u"browse/lessons"_s)));
    m_form->SpinEdit3->setValue(5);
    closeWindow();
    // The file is never written into the browser's directory.
    QVERIFY(!QFile::exists(m_dir->filePath(u"browse/lessons/kvizor.ini"_s)));

    // The working directory is moved so that a settings file found relative to it would be missed.
    QDir::setCurrent(m_dir->path());
    start();
    QCOMPARE(m_form->SpinEdit3->value(), 5);
}

// The settings file is the one of the environment at start, whatever changes
// while the window is open.
void SettingsTest::fileFoundOnceAtStart() {
    start();
    QVERIFY(QDir(m_dir->path()).mkpath(u"later"_s));
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"later"_s).toUtf8());
    m_form->SpinEdit3->setValue(6);
    closeWindow();
    // The new XDG_CONFIG_HOME is ignored; the file found at start takes the values.
    QVERIFY(!QFile::exists(m_dir->filePath(u"later/kvizor.ini"_s)));
    QVERIFY(settingsText().contains("\nSpinEdit3value=6\n"));
}

// The browser's directory comes back whatever bytes its name holds: a plain
// path as the file has always held it, any other (a line break, which would
// make lines of its own of the rest; a name that is not UTF-8, as archives made
// on Windows unpack; blanks at the end, which a value loses; more characters
// than a value keeps) as a file: URL of its bytes.
void SettingsTest::directoryInAnyBytes_data() {
    QTest::addColumn<QByteArray>("name"); // below "browse", "/" between levels
    QTest::addColumn<bool>("plain");

    QTest::newRow("a plain name") << QByteArray("уроки 2") << true;
    QTest::newRow("signs of URLs") << QByteArray("100% file:x#y") << true;
    QTest::newRow("a blank at the start") << QByteArray(" lessons") << true;
    QTest::newRow("a line break") << QByteArray("odd\n[FORM1]\nSpinEdit3value=9") << false;
    QTest::newRow("not UTF-8") << cp1251(u"уроки") << false;
    QTest::newRow("a blank at the end") << QByteArray("lessons ") << false;
    QTest::newRow("a tab at the end") << QByteArray("lessons\t") << false;
    // Eleven levels of 200 letters joined by ten slashes: 2210 bytes, past 2047.
    QByteArray deep;
    for (int level = 0; level < 11; ++level) {
        deep += QByteArray(200, static_cast<char>('a' + level)) + '/';
    }
    deep.chop(1);
    QTest::newRow("more than 2047 characters") << deep << false;
}

void SettingsTest::directoryInAnyBytes() {
    QFETCH(QByteArray, name);
    QFETCH(bool, plain);
    const std::filesystem::path made =
        std::filesystem::path(QFile::encodeName(m_dir->filePath(u"browse"_s)).toStdString()) /
        name.toStdString();
    QVERIFY(std::filesystem::create_directories(made));
    // The full path as bytes; this is what the browser holds and what must come back.
    const QByteArray odd = QByteArray::fromStdString(std::filesystem::canonical(made).native());
    if (name.size() > 2047) {
        // The full path is at least as long as the name, so the long row does test more than 2047
        // bytes.
        QVERIFY(odd.size() > 2047);
    }
    start();
    QVERIFY(m_form->DirectoryListBox1->setDirectoryBytes(odd));
    m_form->SpinEdit3->setValue(4);
    closeWindow();

    const QByteArray text = settingsText();
    // A single section header shows that a line break in the name did not open a section.
    QCOMPARE(text.count("[FORM1]"), 1);
    qsizetype keys = 0;
    // Counts lines that are neither empty nor headers: thirteen keys, the twelve of settingsOf
    // plus the directory.
    for (const QByteArray &written : text.split('\n')) {
        keys += !written.isEmpty() && !written.startsWith('[');
    }
    QCOMPARE(keys, 13);
    // The name's "SpinEdit3value=9" must not have become a key.
    QVERIFY(!text.contains("\nSpinEdit3value=9"));
    const QByteArray line = "\nDirectoryListBox1Directory=" + (plain ? odd + '\n' : "file://");
    QVERIFY2(text.contains(line), text.constData());

    // Restarting from the tree's root shows that the directory comes from the file, not from the
    // working directory.
    QDir::setCurrent(m_dir->path());
    start();
    QCOMPARE(m_form->DirectoryListBox1->directoryBytes(), odd);
    QCOMPARE(QByteArray::fromStdString(std::filesystem::current_path().native()), odd);
    QCOMPARE(m_form->SpinEdit3->value(), 4);
}

// The settings cannot be written: the file's name is taken by a folder, or the
// file is one that its user made read-only to keep the settings as they are
// (tried as that user: root may write any file). The user is told, the window
// closes all the same, and what was there stays byte for byte.
void SettingsTest::unwritableSettings_data() {
    QTest::addColumn<bool>("readOnlyFile"); // else a folder

    QTest::newRow("a folder in its place") << false;
    QTest::newRow("a read-only file of its user") << true;
}

void SettingsTest::unwritableSettings() {
    QFETCH(bool, readOnlyFile);
    const QByteArray text = "; frozen\n[FORM1]\nSpinEdit3value=3\n";
    if (readOnlyFile) {
        // The user's own folder and file, in a folder the user may pass through.
        writeSettings(text);
        const QByteArray config = QFile::encodeName(m_dir->filePath(u"config"_s));
        const QByteArray settings = QFile::encodeName(m_settings);
        // The ordinary user must be able to pass through the tree to reach the config folder.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        if (::geteuid() == 0) {
            // As root, the folder and file are handed to the ordinary user, because root could
            // write even a read-only file.
            QCOMPARE(::chown(config.constData(), OrdinaryUser::id(), OrdinaryUser::id()), 0);
            QCOMPARE(::chown(settings.constData(), OrdinaryUser::id(), OrdinaryUser::id()), 0);
        }
        QCOMPARE(::chmod(settings.constData(), 0444), 0);
    } else {
        // Creates a folder at the settings file's path.
        QVERIFY(QDir().mkpath(m_settings));
    }
    start();
    // A folder gives no values, so run keeps its design 1; the read-only file still gives 3.
    QCOMPARE(m_form->SpinEdit3->value(), readOnlyFile ? 3 : 1);
    m_form->SpinEdit3->setValue(5);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    bool closed = false;
    QList<SeenBox> boxes;
    {
        // The close runs as the ordinary user while this object lives; the message boxes shown
        // during it are collected.
        const OrdinaryUser user;
        boxes = answeringBoxes([&] { closed = m_form->close(); });
    }
    QVERIFY(closed);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text, u"Unable to write to kvizor.ini."_s);
    if (readOnlyFile) {
        // Contents, mode and the folder's entries stay as they were: no temporary or backup file
        // is left beside the settings.
        QCOMPARE(settingsText(), text);
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(m_settings).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, 0444u);
        QCOMPARE(QDir(m_dir->filePath(u"config"_s))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"kvizor.ini"_s});
    } else {
        QVERIFY(QFileInfo(m_settings).isDir());
    }
}

} // namespace

// Builds the application and runs every case in declaration order, each between init and cleanup.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
