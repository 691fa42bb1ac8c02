// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/uifixtures.h"

#include "engine/codepage.h"
#include "ui/choicebox.h"
#include "ui/filebrowser.h"
#include "ui/systemname.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace kvizor::testing {

using namespace Qt::StringLiterals;

// The word pairs of animals.lrn and UPPER.LRN. answerTo looks a prompt up on either side of them.
const QList<std::pair<QString, QString>> kAnimals = {
    {u"cat"_s, u"кот"_s}, {u"dog"_s, u"пёс"_s}, {u"horse"_s, u"лошадь"_s}};

// Each UTF-16 unit is looked up separately by a linear search of the table, and the first byte
// that maps to it is taken. A unit with no byte aborts the whole test program, so no module is
// written with a wrong byte. Three units give three bytes.
QByteArray cp1251(QStringView text) {
    QByteArray bytes;
    for (QChar unit : text) {
        int byte = 0;
        while (byte < 256 && kCp1251ToUtf16[static_cast<std::size_t>(byte)] != unit.unicode()) {
            ++byte;
        }
        if (byte == 256) {
            qFatal("no byte for U+%04X in the module code page", unit.unicode());
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// Two header lines, then each pair as two lines, every line ending in '\n'. ("A", "B", {{"a",
// "q"}}) gives "A\nB\na\nq\n", which is 8 units and so 8 bytes.
QByteArray lrnModule(const QString &first, const QString &second,
                     const QList<std::pair<QString, QString>> &pairs) {
    QString text = first + u'\n' + second + u'\n';
    for (const auto &[left, right] : pairs) {
        text += left + u'\n' + right + u'\n';
    }
    return cp1251(text);
}

// Missing parent directories are made first. A failed open or a short write aborts the test
// program.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// The path's bytes go to std::ofstream unchanged, with no name encoding by QFile. A failed open
// leaves the stream failed, so the flush check also catches it.
void writeFileNamed(const QByteArray &path, const QByteArray &bytes) {
    std::ofstream file(path.toStdString(), std::ios::binary);
    file.write(bytes.constData(), bytes.size());
    if (!file.flush()) {
        qFatal("cannot write %s", path.constData());
    }
}

namespace {

// WAV header fields are little-endian whatever the host's byte order.
void append32(QByteArray &out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray &out, std::uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Runs `action` while `poll` is called at every turn of the event loops that
// the action runs.
void polling(const std::function<void()> &action, const std::function<void()> &poll) {
    // A zero-interval timer fires on each pass of whatever event loop is running, including loops
    // nested inside the action such as a dialog's exec. That lets poll act while the action is
    // still blocked.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, poll);
    timer.start();
    action();
    timer.stop();
}

} // namespace

// 8000 Hz, mono, 16-bit PCM. For 100 ms: 800 samples, 1600 data bytes, a RIFF size of 36 + 1600 =
// 1636, and 1644 bytes in all. The 36 counts "WAVE", the format chunk (8 + 16) and the data
// chunk's 8-byte header.
QByteArray silentWav(int milliseconds) {
    constexpr std::uint32_t rate = 8000;
    const auto samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    QByteArray wav = "RIFF";
    append32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    append32(wav, 16);
    append16(wav, 1);        // PCM
    append16(wav, 1);        // mono
    append32(wav, rate);     // samples a second
    append32(wav, rate * 2); // bytes a second
    append16(wav, 2);        // bytes a frame
    append16(wav, 16);       // bits a sample
    wav += "data";
    append32(wav, samples * 2);
    // Zero bytes are silence in signed 16-bit PCM.
    wav.append(static_cast<qsizetype>(samples * 2), '\0');
    return wav;
}

#ifndef Q_OS_WIN
// The switch happens only when the effective user is root. Only the effective id changes, so the
// destructor can return to root, and m_switched makes it undo only what was done here.
OrdinaryUser::OrdinaryUser() {
    if (::geteuid() == 0) {
        if (::seteuid(id()) != 0) {
            qFatal("cannot act as an ordinary user");
        }
        m_switched = true;
    }
}

OrdinaryUser::~OrdinaryUser() {
    if (m_switched && ::seteuid(0) != 0) {
        qFatal("cannot act as root again");
    }
}
#endif

// Both the XDG and the APPDATA conventions point at the same folder, so settings land there on
// either platform.
void useSettingsFolder(const QString &directory) {
    qputenv("XDG_CONFIG_HOME", directory.toUtf8());
    qputenv("APPDATA", QDir::toNativeSeparators(directory).toUtf8());
}

// Each message box that becomes modal while the action runs is recorded and closed with its Ok
// button. The list is in the order the boxes appeared, and is empty if none did.
QList<SeenBox> answeringBoxes(const std::function<void()> &action) {
    QList<SeenBox> seen;
    polling(action, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen.push_back({box->icon(), box->windowTitle(), box->text()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    return seen;
}

int closingMenus(const std::function<void()> &action) {
    int closed = 0;
    const auto close = [&] {
        while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->close();
            ++closed;
        }
    };
    // A menu either runs its own loop inside the action or stays open after it.
    polling(action, close);
    // A menu that did not run its own loop is still open after the action returns, so one more
    // pass closes and counts it.
    close();
    return closed;
}

// The context menu event goes straight to the combo box's line edit, 10 px in and halfway down,
// and every menu it opens is closed again.
void rightClickChoices(TForm1 &form) {
    QLineEdit &edit = *form.ComboBox1->lineEdit();
    const QPoint at(10, edit.height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    closingMenus([&] { QApplication::sendEvent(&edit, &event); });
}

// Each modal dialog that appears while the action runs is accepted if answer returns true and
// rejected otherwise; nested dialogs are each passed to answer in turn.
void answeringDialog(const std::function<void()> &action,
                     const std::function<bool(QWidget &dialog)> &answer) {
    polling(action, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (answer(*dialog)) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        }
    });
}

// Only the first modal dialog is handed to use. The result is true only if use closed it. If the
// dialog never becomes the active window, or use leaves it open, it is rejected so the action can
// return, and the result is false.
bool usingDialog(const std::function<void()> &action, const std::function<void(QWidget &)> &use) {
    bool used = false;
    bool closed = false;
    polling(action, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (used || dialog == nullptr) {
            return;
        }
        used = true;
        // The application's active window follows the platform's word that
        // the dialog has the keyboard, which the dialog's own state runs ahead of.
        if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
            use(*dialog);
            closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
        }
        if (!closed) {
            dialog->reject();
        }
    });
    return closed;
}

// ASCII letters go through keyClick, which derives a key code from the character. Any other unit
// goes as a key event with an unknown key that carries the text, which a line edit still inserts.
void typeText(QWidget &widget, const QString &text) {
    for (QChar letter : text) {
        if (letter.unicode() < 0x80) {
            QTest::keyClick(&widget, static_cast<char>(letter.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
    }
}

QString hintAt(QWidget &widget, QPoint pos) {
    // A stand-in tip that only a shown hint replaces.
    const QString none = u"(none)"_s;
    const QPoint global = widget.mapToGlobal(pos);
    // A sentinel tip is shown first, so a tip left over from before is not taken for this widget's
    // hint. If the widget shows nothing, the sentinel stays and an empty string is returned.
    QToolTip::showText(global, none, &widget);
    QHelpEvent event(QEvent::ToolTip, pos, global);
    QApplication::sendEvent(&widget, &event);
    const QString shown = QToolTip::text();
    return shown == none ? QString() : shown;
}

void click(QAbstractButton &button) {
    // The click lands 4 px from the left edge, halfway down the button.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
}

// The popup must be exposed before the entry's rectangle means anything. The mouse moves to the
// entry before clicking, and a failed wait returns early through QVERIFY.
void pick(QComboBox &box, int entry) {
    box.showPopup();
    QAbstractItemView &list = *box.view();
    QVERIFY(QTest::qWaitForWindowExposed(list.window()));
    const QRect place = list.visualRect(list.model()->index(entry, 0));
    QTest::mouseMove(list.viewport(), place.center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// The text must match exactly one entry, or the test fails and names the text.
void doubleClickEntry(QListWidget &list, const QString &text) {
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                       list.visualItemRect(found.front()).center());
}

QStringList entries(const QComboBox &box) {
    QStringList texts;
    for (int entry = 0; entry < box.count(); ++entry) {
        texts.push_back(box.itemText(entry));
    }
    return texts;
}

QStringList entries(const QListWidget &list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts.push_back(list.item(row)->text());
    }
    return texts;
}

TemporaryDir::~TemporaryDir() {
    std::error_code ignored;
    // The directory is removed by its system-path form. The error_code overload never throws, so
    // the destructor cannot throw while removing it.
    std::filesystem::remove_all(ui::systemPath(ui::nameOfText(path())), ignored);
}

void WindowFixture::init() {
    m_start = QDir::currentPath();
    m_dir = std::make_unique<TemporaryDir>();
    QVERIFY(m_dir->isValid());
    // m_top is the canonical path, with symlinks such as a linked /tmp resolved.
    m_top = QDir(m_dir->path()).canonicalPath();
    // The fixture holds two modules, one with an upper-case extension, a dictionary, files that
    // are not modules, a hidden file, a subfolder with a dictionary, and two sound cues.
    writeFile(m_dir->filePath(u"animals.lrn"_s),
              lrnModule(u"Английский"_s, u"Русский"_s, kAnimals));
    writeFile(m_dir->filePath(u"colours.dic"_s), cp1251(u"red=красный\nblue=синий\n"));
    writeFile(m_dir->filePath(u"UPPER.LRN"_s), lrnModule(u"A"_s, u"B"_s, kAnimals));
    writeFile(m_dir->filePath(u"notes.txt"_s), "notes");
    writeFile(m_dir->filePath(u"README"_s), "readme");
    writeFile(m_dir->filePath(u".hidden.lrn"_s), "hidden");
    writeFile(m_dir->filePath(u"lessons/verbs.dic"_s), cp1251(u"читать=to read\n"));
    writeFile(m_dir->filePath(u"speech/right.wav"_s), silentWav());
    writeFile(m_dir->filePath(u"speech/wrong.wav"_s), silentWav());
    QDir::setCurrent(m_dir->path());
    // Each test starts without settings, in a folder of its own.
    useSettingsFolder(m_dir->filePath(u"config"_s));

    // The form gets a counter that yields 1, 2, 3 and so on, so each run sees the same sequence.
    m_form = std::make_unique<TForm1>([seed = std::uint64_t{0}]() mutable { return ++seed; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void WindowFixture::cleanup() {
    // A cue still being read when the test program ends is cut off with the
    // sound system's loader, which then leaves its objects behind: the window
    // goes once every cue that it started has been read.
    QList<QPointer<QObject>> sounds;
    // QPointer is used because a sound may be deleted while the loop waits on another. Status and
    // its Loading value are found by name through the meta-object, so this file needs no
    // QSoundEffect header.
    for (QObject *object : m_form->findChildren<QObject *>()) {
        if (object->inherits("QSoundEffect")) {
            sounds.push_back(object);
        }
    }
    for (const QPointer<QObject> &sound : sounds) {
        if (sound.isNull()) {
            continue;
        }
        const QMetaObject &effect = *sound->metaObject();
        const int loading =
            effect.enumerator(effect.indexOfEnumerator("Status")).keyToValue("Loading");
        QVERIFY(QTest::qWaitFor(
            [&] { return sound.isNull() || sound->property("status").toInt() != loading; },
            kEventDeadline));
    }
    // The window goes first, the process then leaves the directory, and only then is the directory
    // removed.
    m_form.reset();
    QDir::setCurrent(m_start);
    m_dir.reset();
}

// The prompt is matched against either side of each pair and the other side is returned; an
// unknown prompt gives an empty string.
QString WindowFixture::answerTo(const QString &prompt) {
    for (const auto &[first, second] : kAnimals) {
        if (prompt == first) {
            return second;
        }
        if (prompt == second) {
            return first;
        }
    }
    return {};
}

void WindowFixture::select(const QString &fileName) {
    ui::FileList &files = *m_form->FileListBox1;
    const QList<QListWidgetItem *> found = files.findItems(fileName, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(fileName));
    // The item's centre is clicked, and the list must then report that exact name as selected.
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                      files.visualItemRect(found.front()).center());
    QCOMPARE(files.selectedName(), std::optional<QString>(fileName));
}

void WindowFixture::open(const QString &fileName) {
    select(fileName);
    click(*m_form->Button1);
}

} // namespace kvizor::testing
