// SPDX-License-Identifier: GPL-3.0-or-later

// The window on Windows: names in UTF-16 in the file browser, the drive list
// of drive letters with a current directory for each drive, paths as Windows
// writes them, a module given on the command line with a Cyrillic name, a drop
// from Explorer, the settings with a C:\ directory, "Перейти", and the cues
// through the system's PlaySoundW, whose calls the test takes over.
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/filebrowser.h"
#include "ui/filedrop.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"
#include "ui/systemname.h"

#include "profile/profilefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMultiHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include <mmsystem.h>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::DirectoryList;
using kvizor::ui::DriveList;
using kvizor::ui::FileList;

namespace {

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The calls of PlaySoundW that the sound plugin made while a Playing lived.
struct PlaySoundCall {
    QString sound; // empty for the call that stops the sound playing
    DWORD flags;
};
std::vector<PlaySoundCall> playSoundCalls;

BOOL WINAPI recordPlaySound(LPCWSTR sound, HMODULE, DWORD flags) {
    const QString name = sound != nullptr ? QString::fromWCharArray(sound) : QString();
    playSoundCalls.push_back({name, flags});
    return TRUE;
}

// The entry of the function `name` of the DLL `library` in the table of
// imports of `module`: the address that the module's calls of it go through.
ULONG_PTR *importedFunction(HMODULE module, const char *library, const char *name) {
    auto *base = reinterpret_cast<unsigned char *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (_stricmp(reinterpret_cast<const char *>(base + dll->Name), library) != 0) {
            continue;
        }
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + dll->OriginalFirstThunk);
        auto *addresses = reinterpret_cast<IMAGE_THUNK_DATA *>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) == 0) {
                return reinterpret_cast<ULONG_PTR *>(&addresses->u1.Function);
            }
        }
    }
    return nullptr;
}

// While it lives, the sound plugin's calls of PlaySoundW reach
// recordPlaySound() instead of the system, which plays nothing then: the
// plugin's own import of the function is pointed there.
class Playing {
public:
    explicit Playing(HMODULE plugin)
        : m_entry(importedFunction(plugin, "winmm.dll", "PlaySoundW")) {
        playSoundCalls.clear();
        if (m_entry != nullptr) {
            m_original = replace(reinterpret_cast<ULONG_PTR>(&recordPlaySound));
        }
    }
    ~Playing() {
        if (m_entry != nullptr) {
            replace(m_original);
        }
    }
    Playing(const Playing &) = delete;
    Playing &operator=(const Playing &) = delete;

    bool isWatching() const { return m_entry != nullptr; }

private:
    ULONG_PTR replace(ULONG_PTR function) {
        DWORD protection = 0;
        ::VirtualProtect(m_entry, sizeof *m_entry, PAGE_READWRITE, &protection);
        const ULONG_PTR before = *m_entry;
        *m_entry = function;
        ::VirtualProtect(m_entry, sizeof *m_entry, protection, &protection);
        return before;
    }

    ULONG_PTR *m_entry;
    ULONG_PTR m_original = 0;
};

// The sound plugin, once the window has loaded it; null when it does not.
HMODULE soundPlugin() {
    HMODULE plugin = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&plugin] {
            plugin = ::GetModuleHandleW(L"kvizor2-sound.dll");
            return plugin != nullptr;
        },
        kEventDeadline);
    return loaded ? plugin : nullptr;
}

} // namespace

class WindowsTest : public WindowFixture {
    Q_OBJECT

private slots:
    void cyrillicNames();
    void pathsAsWindowsWritesThem();
    void driveList();
    void driveOfADirectory_data();
    void driveOfADirectory();
    void eachDriveKeepsItsDirectory();
    void programDirectory();
    void commandLine_data();
    void commandLine();
    void dropFromExplorer();
    void settingsWithAWindowsDirectory();
    void cuesThroughPlaySound();

private:
    QString path(const QString &relative) const { return native(m_top + u'/' + relative); }
};

// Names of modules and folders in Cyrillic, which only the wide calls of
// Windows name, listed, entered and opened.
void WindowsTest::cyrillicNames() {
    writeFile(path(u"Уроки/Животные.lrn"_s),
              lrnModule(u"Английский"_s, u"Русский"_s, {{u"owl"_s, u"сова"_s}}));
    writeFile(path(u"Уроки/Глаголы.dic"_s), cp1251(u"to go=идти\nto be=быть\n"));
    writeFile(path(u"Уроки/Ёжик.txt"_s), "x");
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top));

    doubleClickEntry(*m_form->DirectoryListBox1, u"Уроки"_s);
    QCOMPARE(m_form->DirectoryListBox1->directory(), path(u"Уроки"_s));
    QCOMPARE(native(QDir::currentPath()), path(u"Уроки"_s));
    QCOMPARE(entries(*m_form->FileListBox1), (QStringList{u"Глаголы.dic"_s, u"Животные.lrn"_s}));

    QList<SeenBox> boxes = answeringBoxes([&] { open(u"Животные.lrn"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"1"_s);
    QCOMPARE(m_form->Label2->text(), u"сова"_s);
    boxes = answeringBoxes([&] { open(u"Глаголы.dic"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"2"_s);
}

// The directory list starts at the drive's root, "C:\", and names each
// folder below it; its directory and its hint are paths as Windows writes
// them, with backslashes.
void WindowsTest::pathsAsWindowsWritesThem() {
    QVERIFY(QDir().mkpath(m_top + u"/Уроки/Неделя 1"_s));
    DirectoryList &directories = *m_form->DirectoryListBox1;
    QVERIFY(directories.setDirectory(m_top + u"/Уроки"_s));
    const QString shown = path(u"Уроки"_s);
    QCOMPARE(directories.directory(), shown);

    const QStringList parts = shown.split(u'\\', Qt::SkipEmptyParts);
    QStringList expected = {parts.front() + u'\\'};
    expected += parts.mid(1);
    expected += u"Неделя 1"_s;
    QCOMPARE(entries(directories), expected);
    QVERIFY(expected.front().endsWith(u":\\"_s));

    QTest::mouseMove(directories.viewport(), {20, 20});
    QCOMPARE(hintAt(*directories.viewport(), {20, 20}), shown);

    // The root entry leads to the drive's root.
    directories.setCurrentRow(0);
    QTest::keyClick(&directories, Qt::Key_Return);
    QCOMPARE(directories.directory(), expected.front());
    QCOMPARE(m_form->FileListBox1->directory(), expected.front());
}

// The drive list holds the drive letters as Windows names them, and starts on
// the drive of the start-up directory.
void WindowsTest::driveList() {
    DriveList &drives = *m_form->DriveComboBox1;
    const QStringList shown = entries(drives);
    QVERIFY2(shown.contains(u"C:"_s), qPrintable(shown.join(u' ')));
    for (int i = 0; i < drives.count(); ++i) {
        const QString root = drives.itemData(i).toString();
        QCOMPARE(root, drives.itemText(i) + u'\\');
    }
    QCOMPARE(drives.currentText(), m_top.left(2).toUpper());
}

void WindowsTest::driveOfADirectory_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("drive");

    QTest::newRow("a drive's root") << u"D:\\"_s << u"D:"_s;
    QTest::newRow("a folder") << u"C:\\Users\\ученик"_s << u"C:"_s;
    QTest::newRow("a drive letter in lower case") << u"c:\\users"_s << u"C:"_s;
    QTest::newRow("a removable drive") << u"E:\\Уроки"_s << u"E:"_s;
    QTest::newRow("a network share") << u"\\\\server\\share"_s << QString();
}

void WindowsTest::driveOfADirectory() {
    QFETCH(QString, directory);
    QFETCH(QString, drive);
    DriveList drives;
    drives.setRoots({u"E:\\"_s, u"C:\\"_s, u"D:\\"_s});
    QCOMPARE(entries(drives), (QStringList{u"C:"_s, u"D:"_s, u"E:"_s}));
    drives.showDriveOf(directory);
    QCOMPARE(drives.currentText(), drive);
}

// Choosing a drive goes to the directory last entered on it, as Explorer and
// the command interpreter do; its root at first.
void WindowsTest::eachDriveKeepsItsDirectory() {
    DriveList &drives = *m_form->DriveComboBox1;
    DirectoryList &directories = *m_form->DirectoryListBox1;
    QVERIFY(QDir().mkpath(m_top + u"/Уроки"_s));
    QVERIFY(directories.setDirectory(m_top + u"/Уроки"_s));
    const QString lessons = path(u"Уроки"_s);
    const QString home = lessons.left(2).toUpper();

    // Another drive, of those that Wine maps or a second disk.
    int other = -1;
    for (int i = 0; i < drives.count() && other < 0; ++i) {
        if (drives.itemText(i) != home && QDir(drives.itemData(i).toString()).exists()) {
            other = i;
        }
    }
    if (other < 0) {
        QSKIP("This machine has one drive only.");
    }
    const QString otherRoot = drives.itemData(other).toString();
    pick(drives, other);
    QCOMPARE(directories.directory().left(3).toUpper(), otherRoot);
    QCOMPARE(drives.currentText(), drives.itemText(other));

    pick(drives, drives.findText(home));
    QCOMPARE(directories.directory(), lessons);
    QCOMPARE(m_form->FileListBox1->directory(), lessons);
    QCOMPARE(native(QDir::currentPath()), lessons);
    QCOMPARE(drives.currentText(), home);
}

// "Перейти" goes to the program's directory, written as Windows writes it
// with its separator at the end, where the examples lie.
void WindowsTest::programDirectory() {
    const QString program = native(QCoreApplication::applicationDirPath());
    QCOMPARE(ProgramDirectory(), program + u'\\');
    click(*m_form->Button7);
    QCOMPARE(m_form->DirectoryListBox1->directory(), program);
    QCOMPARE(native(QDir::currentPath()), program);
    QVERIFY(entries(*m_form->FileListBox1).contains(u"animals.lrn"_s));
}

// The command line, as Explorer and the command interpreter pass it: the
// wide command line, which holds any name.
void WindowsTest::commandLine_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("words");

    QTest::newRow("a module of a Cyrillic name in a Cyrillic folder")
        << u"<top>\\Уроки\\Животные.lrn"_s << u"Уроки"_s << u"Животные.lrn"_s << u"1"_s;
    QTest::newRow("by a relative path")
        << u"Уроки\\Животные.lrn"_s << u"Уроки"_s << u"Животные.lrn"_s << u"1"_s;
    QTest::newRow("with the other separator")
        << u"Уроки/Глаголы.dic"_s << u"Уроки"_s << u"Глаголы.dic"_s << u"2"_s;
    QTest::newRow("a name beyond the ANSI code page")
        << u"Уроки\\ελληνικά.lrn"_s << u"Уроки"_s << u"ελληνικά.lrn"_s << u"1"_s;
    QTest::newRow("a Cyrillic folder") << u"Уроки"_s << u"Уроки"_s << QString() << u"0"_s;
}

void WindowsTest::commandLine() {
    QFETCH(QString, argument);
    QFETCH(QString, directory);
    QFETCH(QString, selected);
    QFETCH(QString, words);
    const QByteArray module = lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"б"_s}});
    writeFile(path(u"Уроки/Животные.lrn"_s), module);
    writeFile(path(u"Уроки/ελληνικά.lrn"_s), module);
    writeFile(path(u"Уроки/Глаголы.dic"_s), cp1251(u"to go=идти\nto be=быть\n"));

    QProcess probe;
    probe.setProgram(QCoreApplication::applicationDirPath() + u"/ui_commandline_probe.exe"_s);
    probe.setArguments({QString(argument).replace(u"<top>"_s, native(m_top))});
    probe.setWorkingDirectory(m_top);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"APPDATA"_s, path(u"probe"_s));
    probe.setProcessEnvironment(environment);
    probe.start();
    QVERIFY(probe.waitForFinished(60'000));
    QCOMPARE(probe.exitCode(), 0);
    QMultiHash<QByteArray, QString> facts;
    for (const QByteArray &line : probe.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            const QByteArray value = QByteArray::fromPercentEncoding(line.mid(equals + 1));
            facts.insert(line.left(equals), QString::fromUtf8(value.trimmed()));
        }
    }
    QCOMPARE(facts.value("directory"), path(directory));
    QCOMPARE(facts.value("current"), path(directory));
    QCOMPARE(facts.value("selected"), selected);
    QCOMPARE(facts.value("words"), words);
    QCOMPARE(facts.values("box"), QStringList());
}

// A module dragged from Explorer comes as a file: URL of its drive's path.
void WindowsTest::dropFromExplorer() {
    writeFile(path(u"Уроки/Животные.lrn"_s),
              lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"б"_s}, {u"c"_s, u"д"_s}}));
    QMimeData data;
    const QUrl url = QUrl::fromLocalFile(m_top + u"/Уроки/Животные.lrn"_s);
    QVERIFY(url.toString(QUrl::FullyEncoded).startsWith(u"file:///"_s + m_top.left(2)));
    data.setUrls({url});
    QCOMPARE(kvizor::ui::localPathOf(data), std::optional<QString>(path(u"Уроки/Животные.lrn"_s)));

    const QPoint at(m_form->width() / 2, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::NoButton, {});
    QApplication::sendEvent(m_form.get(), &dropped);
    QVERIFY(dropped.isAccepted());
    const QList<SeenBox> boxes = answeringBoxes([] { QCoreApplication::processEvents(); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->DirectoryListBox1->directory(), path(u"Уроки"_s));
    QCOMPARE(m_form->FileListBox1->selectedName(), std::optional<QString>(u"Животные.lrn"_s));
    QCOMPARE(m_form->SpinEdit2->text(), u"2"_s);
}

// The browser's directory is stored as Windows writes it, "C:\...", in the
// settings file in %APPDATA%, and read back at the next start.
void WindowsTest::settingsWithAWindowsDirectory() {
    QVERIFY(QDir().mkpath(m_top + u"/Уроки"_s));
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top + u"/Уроки"_s));
    const QString settings = path(u"config/kvizor.ini"_s);
    QCOMPARE(QString::fromStdString(kvizor::settingsFilePath()), settings);
    QVERIFY(m_form->close());

    const kvizor::ProfileFile file = kvizor::ProfileFile::load(settings.toStdString());
    const std::string stored = file.readString("FORM1", "DirectoryListBox1Directory", "(none)");
    QCOMPARE(QString::fromStdString(stored), path(u"Уроки"_s));

    QVERIFY(QDir::setCurrent(m_top));
    m_form = std::make_unique<TForm1>();
    QCOMPARE(m_form->DirectoryListBox1->directory(), path(u"Уроки"_s));
    QCOMPARE(native(QDir::currentPath()), path(u"Уроки"_s));
}

// The cues are played by the system's PlaySoundW, by the absolute path of the
// file found below the current directory, asynchronously; a missing file is
// handed over all the same, and the system plays its default sound for it.
void WindowsTest::cuesThroughPlaySound() {
    writeFile(path(u"Уроки/Животные.lrn"_s), lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"а"_s}}));
    writeFile(path(u"Уроки/speech/right.wav"_s), silentWav());
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top + u"/Уроки"_s));
    open(u"Животные.lrn"_s);
    const HMODULE plugin = soundPlugin();
    QVERIFY(plugin != nullptr);
    const Playing playing(plugin);
    QVERIFY(playing.isWatching());

    QLineEdit &word = *m_form->Edit2;
    typeText(word, u"a"_s);
    QCOMPARE(m_form->SpinEdit5->text(), u"1"_s);
    std::vector<PlaySoundCall> played;
    for (const PlaySoundCall &call : playSoundCalls) {
        if (!call.sound.isEmpty()) {
            played.push_back(call);
        }
    }
    QCOMPARE(played.size(), std::size_t{1});
    QCOMPARE(played[0].sound, path(u"Уроки/speech/right.wav"_s));
    QCOMPARE(played[0].flags, DWORD{SND_ASYNC | SND_FILENAME});

    // The wrong cue, of the choice list, has no file here.
    playSoundCalls.clear();
    typeText(*m_form->ComboBox1->lineEdit(), u"x"_s);
    QCOMPARE(m_form->SpinEdit6->text(), u"1"_s);
    bool missingPlayed = false;
    for (const PlaySoundCall &call : playSoundCalls) {
        missingPlayed = missingPlayed || call.sound == path(u"Уроки/speech/wrong.wav"_s);
    }
    QVERIFY(missingPlayed);
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
