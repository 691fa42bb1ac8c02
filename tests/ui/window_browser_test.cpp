// SPDX-License-Identifier: GPL-3.0-or-later

// The file browser of the whole window: the drive, directory and file lists
// with the current directory they keep, the filters, names in the Windows code
// page, and the directory list's hint.
#include "tests/ui/soundready.h"
#include "tests/ui/soundserver.h"
#include "tests/ui/uifixtures.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

class WindowBrowserTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();

    void browserStart();
    void browserMoves();
    void programDirectory_data();
    void programDirectory();
    void namesInTheWindowsCodePage();
    void cuesInDirectoriesNamedInTheWindowsCodePage();
    void cueReadFromTheFolderItWasDueIn();
    void filters_data();
    void filters();
    void everyListedModuleOpens_data();
    void everyListedModuleOpens();
    void directoryMadeAgain();
    void deepDirectoryInView_data();
    void deepDirectoryInView();
    void longModuleNameInView();
    void driveOfADirectory_data();
    void driveOfADirectory();
    void driveListHasTheRootUnlisted();
    void directoryHintFollowsPointer();

private:
    // The cues' sound device, the same on every machine: whether a cue turns
    // into the beep depends on its file alone, not on the machine's sound.
    std::unique_ptr<SoundServer> m_soundServer;
};

void WindowBrowserTest::initTestCase() {
    m_soundServer = std::make_unique<SoundServer>();
    QVERIFY2(m_soundServer->isRunning(), qPrintable(m_soundServer->error()));
}

// At start the browser shows the current directory.
void WindowBrowserTest::browserStart() {
    DirectoryList &directories = *m_form->DirectoryListBox1;
    QCOMPARE(directories.directory(), m_top);
    QCOMPARE(QDir::currentPath(), m_top);
    QCOMPARE(directories.item(directories.count() - 2)->text(), u"lessons"_s);
    QCOMPARE(directories.item(directories.count() - 1)->text(), u"speech"_s);
    QCOMPARE(directories.currentItem()->text(), QDir(m_top).dirName());

    QCOMPARE(entries(*m_form->FileListBox1),
             (QStringList{u"animals.lrn"_s, u"colours.dic"_s, u"UPPER.LRN"_s}));
    QCOMPARE(m_form->FileListBox1->directory(), m_top);
    QVERIFY(m_form->DriveComboBox1->currentIndex() >= 0);
    QVERIFY(m_top.startsWith(m_form->DriveComboBox1->currentText()));
}

// Every move of the directory list moves the file list and the current
// directory: a double click, "Перейти", and choosing a drive.
void WindowBrowserTest::browserMoves() {
    DirectoryList &directories = *m_form->DirectoryListBox1;
    FileList &files = *m_form->FileListBox1;
    doubleClickEntry(directories, u"lessons"_s);
    QCOMPARE(QDir::currentPath(), m_top + u"/lessons"_s);
    QCOMPARE(files.directory(), m_top + u"/lessons"_s);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.item(0)->text(), u"verbs.dic"_s);

    // The module opens relative to the directory shown.
    open(u"verbs.dic"_s);
    QCOMPARE(m_form->SpinEdit2->text(), u"1"_s);
    QCOMPARE(m_form->RadioButton1->text(), u"Русские слова (кирилица)"_s);

    click(*m_form->Button7);
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    QCOMPARE(ProgramDirectory(), QCoreApplication::applicationDirPath() + u'/');
    QCOMPARE(directories.directory(), program);
    QCOMPARE(files.directory(), program);
    QCOMPARE(QDir::currentPath(), program);

    DriveList &drives = *m_form->DriveComboBox1;
    const int root = drives.findData(u"/"_s);
    QVERIFY(root >= 0);
    pick(drives, root);
    QCOMPARE(directories.directory(), u"/"_s);
    QCOMPARE(QDir::currentPath(), u"/"_s);
    QCOMPARE(files.directory(), u"/"_s);
}

// The program's directory is where its example modules are installed, the
// program itself installed in the directory `bin` beside `share`; where there
// are none, as in the build tree, the directory that holds the program.
void WindowBrowserTest::programDirectory_data() {
    QTest::addColumn<QString>("program");  // the program's directory, below the test's folder
    QTest::addColumn<QStringList>("made"); // directories made, and files (ending in "!")
    QTest::addColumn<QString>("shown");

    QTest::newRow("installed") << "usr/bin" << QStringList{"usr/share/doc/kvizor2/examples"}
                               << "usr/share/doc/kvizor2/examples";
    QTest::newRow("installed in /usr/local")
        << "usr/local/bin" << QStringList{"usr/local/share/doc/kvizor2/examples"}
        << "usr/local/share/doc/kvizor2/examples";
    QTest::newRow("installed without the documentation")
        << "usr/bin" << QStringList{"usr/share/doc"} << "usr/bin";
    QTest::newRow("examples that are a file")
        << "usr/bin" << QStringList{"usr/share/doc/kvizor2/examples!"} << "usr/bin";
    QTest::newRow("the build tree") << "build/ui" << QStringList{"build/ui/speech"} << "build/ui";
}

void WindowBrowserTest::programDirectory() {
    QFETCH(QString, program);
    QFETCH(QStringList, made);
    QFETCH(QString, shown);
    const QString top = m_top + u"/tree/"_s;
    QVERIFY(QDir().mkpath(top + program));
    for (const QString &entry : made) {
        if (entry.endsWith(u'!')) {
            writeFile(top + entry.chopped(1), "examples");
        } else {
            QVERIFY(QDir().mkpath(top + entry));
        }
    }
    QCOMPARE(programDirectoryOf(top + program), top + shown + u'/');
}

// Names that are not UTF-8, as archives made on Windows unpack: shown in the
// Windows code page, entered and opened by their own bytes.
void WindowBrowserTest::namesInTheWindowsCodePage() {
    const QByteArray top = QFile::encodeName(m_top);
    writeFileNamed(top + "/" + cp1251(u"птицы.lrn"),
                   lrnModule(u"A"_s, u"B"_s, {{u"owl"_s, u"сова"_s}}));
    const QByteArray lessons = top + "/" + cp1251(u"уроки");
    QVERIFY(std::filesystem::create_directory(lessons.toStdString()));
    writeFileNamed(lessons + "/" + cp1251(u"глаголы.dic"), cp1251(u"to go=идти\nto be=быть\n"));
    // Both lists read the directory again: the directory list when it is
    // set anew, the file list for a new filter choice.
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top));
    m_form->FilterComboBox1->setCurrentIndex(1);
    m_form->FilterComboBox1->setCurrentIndex(0);

    QList<SeenBox> boxes = answeringBoxes([&] { open(u"птицы.lrn"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"1"_s);
    QCOMPARE(m_form->Label2->text(), u"сова"_s);

    DirectoryList &directories = *m_form->DirectoryListBox1;
    doubleClickEntry(directories, u"уроки"_s);
    QCOMPARE(directories.directoryBytes(), lessons);
    QCOMPARE(directories.directory(), m_top + u"/уроки"_s);
    QCOMPARE(QByteArray::fromStdString(std::filesystem::current_path().native()), lessons);
    QCOMPARE(m_form->FileListBox1->directoryBytes(), lessons);

    boxes = answeringBoxes([&] { open(u"глаголы.dic"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"2"_s);
}

namespace {

// Whether a file has been opened, by anyone, since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QByteArray &path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd < 0 || ::inotify_add_watch(m_fd, path.constData(), IN_OPEN) < 0) {
            qFatal("cannot watch %s", path.constData());
        }
    }
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool opened() {
        alignas(inotify_event) char events[4096];
        m_opened = m_opened || ::read(m_fd, events, sizeof events) > 0;
        return m_opened;
    }

private:
    int m_fd;
    bool m_opened = false;
};

} // namespace

// In directories whose names are Windows-1251 bytes, the cues are found below
// the directory shown and played from there (each directory's own: the
// second directory's file is read, not the first one's again); the sound
// output need not be heard, its reading the file is what counts.
void WindowBrowserTest::cuesInDirectoriesNamedInTheWindowsCodePage() {
    const QByteArray top = QFile::encodeName(m_top);
    auto *cues = m_form->findChild<CuePlayer *>();
    QVERIFY(cues != nullptr);
    QSignalSpy beeped(cues, &CuePlayer::beeped);
    QSignalSpy started(cues, &CuePlayer::started);
    for (const QString &name : {u"уроки"_s, u"слова"_s}) {
        const QByteArray directory = top + '/' + cp1251(name);
        QVERIFY(std::filesystem::create_directories((directory + "/speech").toStdString()));
        writeFileNamed(directory + "/animals.lrn",
                       lrnModule(u"Английский"_s, u"Русский"_s, kAnimals));
        writeFileNamed(directory + "/speech/right.wav", silentWav());
        QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top));
        doubleClickEntry(*m_form->DirectoryListBox1, name);
        QCOMPARE(m_form->DirectoryListBox1->directoryBytes(), directory);
        open(u"animals.lrn"_s);

        OpenWatch watch(directory + "/speech/right.wav");
        const int before = static_cast<int>(started.count());
        typeText(*m_form->Edit2, answerTo(m_form->Label2->text()));
        QCOMPARE(m_form->SpinEdit5->value(), 1);
        QCOMPARE(started.count(), before + 1);
        QVERIFY(QTest::qWaitFor([&] { return watch.opened(); }, kEventDeadline));
        const auto *sound = cues->findChild<QSoundEffect *>();
        QVERIFY(sound != nullptr);
        QVERIFY(readsReady(*sound));
        QCOMPARE(beeped.count(), 0);
    }
}

// The sound output reads a cue's file a moment after the cue is started, on a
// thread of its own: the name it is given names the file of the folder in
// which the cue was due, even once the browser has moved on to a folder whose
// cue is another file. Here the browser moves on at once, before the sound
// output can have read anything, and the name given is read as the sound
// output reads it.
void WindowBrowserTest::cueReadFromTheFolderItWasDueIn() {
    const QByteArray top = QFile::encodeName(m_top);
    QList<QByteArray> folders;
    for (const QString &name : {u"уроки"_s, u"слова"_s}) {
        folders.push_back(top + '/' + cp1251(name));
        QVERIFY(std::filesystem::create_directories((folders.back() + "/speech").toStdString()));
        writeFileNamed(folders.back() + "/animals.lrn",
                       lrnModule(u"Английский"_s, u"Русский"_s, kAnimals));
    }
    const QByteArray first = silentWav(10);
    const QByteArray second = silentWav(30);
    writeFileNamed(folders[0] + "/speech/right.wav", first);
    writeFileNamed(folders[1] + "/speech/right.wav", second);
    auto *cues = m_form->findChild<CuePlayer *>();
    QVERIFY(cues != nullptr);
    QSignalSpy started(cues, &CuePlayer::started);

    QVERIFY(m_form->DirectoryListBox1->setDirectoryBytes(folders[0]));
    open(u"animals.lrn"_s);
    OpenWatch firstRead(folders[0] + "/speech/right.wav");
    OpenWatch secondRead(folders[1] + "/speech/right.wav");
    typeText(*m_form->Edit2, answerTo(m_form->Label2->text()));
    QVERIFY(m_form->DirectoryListBox1->setDirectoryBytes(folders[1]));
    QCOMPARE(started.count(), 1);

    // The sound output reads the first folder's file, and nothing of the other's.
    QVERIFY(QTest::qWaitFor([&] { return firstRead.opened(); }, kEventDeadline));
    const auto *sound = cues->findChild<QSoundEffect *>();
    QVERIFY(sound != nullptr);
    QVERIFY(readsReady(*sound));
    QVERIFY(!secondRead.opened());
    const QUrl source = started.at(0).at(0).toUrl();
    QFile given(source.toLocalFile());
    QVERIFY2(given.open(QIODevice::ReadOnly), qPrintable(source.toString()));
    QCOMPARE(given.readAll(), first);

    // The other folder's cue is another name, read as its own file.
    open(u"animals.lrn"_s);
    typeText(*m_form->Edit2, answerTo(m_form->Label2->text()));
    QCOMPARE(started.count(), 2);
    const QUrl other = started.at(1).at(0).toUrl();
    QVERIFY(other != source);
    QFile otherGiven(other.toLocalFile());
    QVERIFY(otherGiven.open(QIODevice::ReadOnly));
    QCOMPARE(otherGiven.readAll(), second);
}

// Choosing a filter entry lists the files its masks match.
void WindowBrowserTest::filters_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("others"); // listed files of another extension

    QTest::newRow("LRN и Glossator")
        << 0 << "LRN и Glossator" << QStringList{"animals.lrn", "colours.dic", "UPPER.LRN"}
        << QStringList();
    QTest::newRow("Модули - LRN") << 1 << "Модули - LRN" << QStringList{"animals.lrn", "UPPER.LRN"}
                                  << QStringList();
    QTest::newRow("Словари Glossator")
        << 2 << "Словари Glossator" << QStringList{"colours.dic"} << QStringList();
    QTest::newRow("Все файлы") << 3 << "Все файлы (*.*)"
                               << QStringList{"animals.lrn", "colours.dic", "notes.txt", "README",
                                              "UPPER.LRN"}
                               << QStringList{"notes.txt"};
}

void WindowBrowserTest::filters() {
    QFETCH(int, entry);
    QFETCH(QString, shown);
    QFETCH(QStringList, files);
    QFETCH(QStringList, others);

    FilterList &filter = *m_form->FilterComboBox1;
    QCOMPARE(filter.count(), 4);
    filter.setFocus();
    QTest::keyClick(&filter, Qt::Key_Home);
    for (int step = 0; step < entry; ++step) {
        QTest::keyClick(&filter, Qt::Key_Down);
    }
    QCOMPARE(filter.currentText(), shown);
    QCOMPARE(entries(*m_form->FileListBox1), files);

    // Another extension is no module: nothing happens, the score included.
    for (const QString &other : others) {
        m_form->SpinEdit5->setValue(4);
        const QList<SeenBox> boxes = answeringBoxes([&] { open(other); });
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(m_form->SpinEdit5->value(), 4);
        QCOMPARE(m_form->SpinEdit2->value(), 0);
    }
}

// Whatever the filter, every module that the file list shows opens by a double
// click, whatever the case of its extension's letters (archives made on DOS
// and Windows name them in capitals).
void WindowBrowserTest::everyListedModuleOpens_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("files");

    const QStringList lrn = {u"ANIMALS.LRN"_s, u"birds.lrn"_s, u"Mixed.Lrn"_s};
    const QStringList dic = {u"colours.dic"_s, u"VERBS.DIC"_s};
    QTest::newRow("LRN и Glossator")
        << 0
        << QStringList{u"ANIMALS.LRN"_s, u"birds.lrn"_s, u"colours.dic"_s, u"Mixed.Lrn"_s,
                       u"VERBS.DIC"_s};
    QTest::newRow("Модули - LRN") << 1 << lrn;
    QTest::newRow("Словари Glossator") << 2 << dic;
}

void WindowBrowserTest::everyListedModuleOpens() {
    QFETCH(int, filter);
    QFETCH(QStringList, files);

    const QString archive = m_top + u"/archive"_s;
    const QList<std::pair<QString, QString>> pairs = {{u"one"_s, u"один"_s}, {u"two"_s, u"два"_s}};
    for (const QString &name : {u"ANIMALS.LRN"_s, u"birds.lrn"_s, u"Mixed.Lrn"_s}) {
        writeFile(archive + u'/' + name, lrnModule(name, u"Русский"_s, pairs));
    }
    for (const QString &name : {u"colours.dic"_s, u"VERBS.DIC"_s}) {
        writeFile(archive + u'/' + name, cp1251(u"red=красный\nblue=синий\ngreen=зелёный\n"));
    }
    writeFile(archive + u"/notes.txt"_s, "notes");
    QVERIFY(m_form->DirectoryListBox1->setDirectory(archive));
    m_form->FilterComboBox1->setCurrentIndex(filter);
    QCOMPARE(entries(*m_form->FileListBox1), files);

    for (const QString &name : files) {
        m_form->SpinEdit2->setValue(0);
        const QList<SeenBox> boxes =
            answeringBoxes([&] { doubleClickEntry(*m_form->FileListBox1, name); });
        QCOMPARE(boxes.size(), 0);
        const bool dictionary = name.endsWith(u".dic"_s, Qt::CaseInsensitive);
        QCOMPARE(m_form->SpinEdit2->value(), dictionary ? 3 : 2);
        QCOMPARE(m_form->RadioButton1->text(),
                 dictionary ? u"Английские слова (латиница)"_s : name);
    }
}

// The directory shown is removed and made again, as a tool that unpacks or
// syncs a folder does: the file list, read again for a new filter, makes the
// new directory current, so that its files open by their bare names.
void WindowBrowserTest::directoryMadeAgain() {
    doubleClickEntry(*m_form->DirectoryListBox1, u"lessons"_s);
    const QString lessons = m_top + u"/lessons"_s;
    QVERIFY(QDir(lessons).removeRecursively());
    writeFile(lessons + u"/again.dic"_s, cp1251(u"снова=again\nопять=again\n"));
    m_form->FilterComboBox1->setCurrentIndex(2);
    QCOMPARE(entries(*m_form->FileListBox1), QStringList{u"again.dic"_s});

    const QList<SeenBox> boxes = answeringBoxes([&] { open(u"again.dic"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"2"_s);
    QCOMPARE(QDir::currentPath(), lessons);
}

namespace {

// The columns of `band` in `image`, a list's drawing, where an icon or a name
// is drawn: where a pixel stands out from the list's background and from the
// highlight (which the style shades a little where the list has the focus).
QList<int> drawnColumns(const QListWidget &list, const QImage &image, const QRect &band) {
    const QPalette &colours = list.palette();
    const QList<QRgb> backgrounds = {colours.color(QPalette::Base).rgb(),
                                     colours.color(QPalette::Highlight).rgb()};
    const auto standsOut = [&backgrounds](QRgb pixel) {
        return std::all_of(backgrounds.begin(), backgrounds.end(), [pixel](QRgb background) {
            return std::abs(qRed(pixel) - qRed(background)) +
                       std::abs(qGreen(pixel) - qGreen(background)) +
                       std::abs(qBlue(pixel) - qBlue(background)) >
                   40;
        });
    };
    QList<int> columns;
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (standsOut(image.pixel(x, y))) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

} // namespace

// A directory deep down the tree is shown with the entry of the directory in
// view, the entries of its subdirectories below it, however it was reached.
void WindowBrowserTest::deepDirectoryInView_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("stored in the settings") << u"start"_s;
    QTest::newRow("set by the program") << u"set"_s;
    QTest::newRow("a double click on a subdirectory") << u"double click"_s;
    QTest::newRow("Enter on a subdirectory") << u"Enter"_s;
    QTest::newRow("a double click back up the path") << u"up"_s;
}

void WindowBrowserTest::deepDirectoryInView() {
    QFETCH(QString, route);
    QString deep = m_top;
    for (int level = 1; level <= 40; ++level) {
        deep += u"/level%1"_s.arg(level);
    }
    for (const QString &name : {u"a"_s, u"b"_s, u"c"_s}) {
        QVERIFY(QDir().mkpath(deep + u'/' + name));
    }
    DirectoryList &list = *m_form->DirectoryListBox1;
    // An entry is double-clicked where the user sees it, within the list, and
    // the button let go at the end, as the toolkit's double click on a widget
    // does not.
    const auto doubleClick = [&list](const QString &name) {
        const QListWidgetItem *entry = list.findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(entry != nullptr);
        const QRect place = list.visualItemRect(entry);
        QVERIFY(place.top() >= 0 && place.bottom() < list.viewport()->height());
        const QPoint at(list.viewport()->width() / 2, place.center().y());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    };
    if (route == u"start"_s) {
        // A window made anew, which reads the directory before it is shown.
        m_form.reset();
        writeFile(m_top + u"/config/kvizor.ini"_s,
                  "[FORM1]\nDirectoryListBox1Directory=" + deep.toUtf8() + '\n');
        m_form = std::make_unique<TForm1>([] { return 1; });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    } else if (route == u"set"_s) {
        QVERIFY(list.setDirectory(deep));
    } else if (route == u"up"_s) {
        QVERIFY(list.setDirectory(deep + u"/a"_s));
        doubleClick(u"level40"_s);
    } else {
        QVERIFY(list.setDirectory(deep.left(deep.lastIndexOf(u'/'))));
        if (route == u"Enter"_s) {
            list.setFocus();
            list.setCurrentItem(list.findItems(u"level40"_s, Qt::MatchExactly).value(0));
            QTest::keyClick(&list, Qt::Key_Return);
        } else {
            doubleClick(u"level40"_s);
        }
    }
    DirectoryList &view = *m_form->DirectoryListBox1;
    QCOMPARE(view.directory(), deep);
    const QListWidgetItem *shown = view.currentItem();
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->text(), u"level40"_s);
    QCOMPARE(view.item(view.count() - 1)->text(), u"c"_s);

    // As the user sees it: the folder's icon and name drawn inside the list,
    // cut at neither side, the subdirectories' rows below it in view too.
    const QImage image = view.viewport()->grab().toImage();
    const auto drawn = [&view, &image](const QRect &band) {
        return drawnColumns(view, image, band);
    };
    for (int row = view.row(shown); row < view.count(); ++row) {
        const QRect place = view.visualItemRect(view.item(row));
        QVERIFY2(place.top() >= 0 && place.bottom() < image.height(),
                 qPrintable(view.item(row)->text()));
    }
    // Not cut short either: the icon and the name take at least the name's
    // width. (The frame of the focus, where the list has it, is left aside.)
    const QRect inside =
        view.visualItemRect(shown).intersected(image.rect()).adjusted(2, 2, -2, -2);
    const QList<int> columns = drawn(inside);
    QVERIFY(!columns.isEmpty());
    const int name = QFontMetrics(view.font()).horizontalAdvance(shown->text());
    QVERIFY2(columns.front() > inside.left() && columns.back() < inside.right() &&
                 columns.back() - columns.front() >= name,
             qPrintable(u"drawn from %1 to %2 in %3, the name %4 wide"_s.arg(columns.front())
                            .arg(columns.back())
                            .arg(image.width())
                            .arg(name)));
}

// A module whose name is longer than the file list is wide, above one of a
// short name: scrolled across to its end, the list shows the whole name.
void WindowBrowserTest::longModuleNameInView() {
    const QString longName = u"a module whose name is longer than the list is wide.lrn"_s;
    writeFile(m_top + u"/long/"_s + longName, lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"b"_s}}));
    writeFile(m_top + u"/long/z.lrn"_s, lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"b"_s}}));
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top + u"/long"_s));
    FileList &files = *m_form->FileListBox1;
    QCOMPARE(files.count(), 2);
    const QListWidgetItem *entry = files.item(0);
    QCOMPARE(entry->text(), longName);
    const int name = QFontMetrics(files.font()).horizontalAdvance(longName);
    QVERIFY2(name > files.viewport()->width(), "the name fits: the test shows nothing");

    // As the user scrolls across to the end of the names, once the list is
    // laid out as it is shown.
    files.doItemsLayout();
    QScrollBar &across = *files.horizontalScrollBar();
    across.setValue(across.maximum());
    const QImage image = files.viewport()->grab().toImage();
    const QRect row = files.visualItemRect(entry).intersected(image.rect());
    const QList<int> columns = drawnColumns(files, image, row);
    QVERIFY(!columns.isEmpty());
    const int end = files.visualItemRect(entry).left() + name;
    QVERIFY2(columns.back() >= end - 1 && columns.back() < image.width() - 1,
             qPrintable(u"drawn to %1 of %2, the name ends at %3"_s.arg(columns.back())
                            .arg(image.width())
                            .arg(end)));
}

// The drive list shows the drive of the longest root that holds the directory:
// a mount point is its own drive's root.
void WindowBrowserTest::driveOfADirectory_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("drive");

    QTest::newRow("the root") << u"/"_s << u"/"_s;
    QTest::newRow("on the root's drive") << u"/usr/share"_s << u"/"_s;
    QTest::newRow("a mount point") << u"/media/usb"_s << u"/media/usb"_s;
    QTest::newRow("below a mount point") << u"/media/usb/lessons"_s << u"/media/usb"_s;
    QTest::newRow("a name that begins as a mount point's") << u"/media/usbstick"_s << u"/"_s;
    QTest::newRow("a mount point inside another") << u"/media/usb/inner"_s << u"/media/usb/inner"_s;
    QTest::newRow("below a mount point inside another")
        << u"/media/usb/inner/x"_s << u"/media/usb/inner"_s;
    QTest::newRow("a mount point beside the root") << u"/home"_s << u"/home"_s;
}

void WindowBrowserTest::driveOfADirectory() {
    QFETCH(QString, directory);
    QFETCH(QString, drive);
    DriveList drives;
    drives.setRoots({u"/media/usb/inner"_s, u"/home"_s, u"/"_s, u"/media/usb"_s});
    QCOMPARE(entries(drives),
             (QStringList{u"/"_s, u"/home"_s, u"/media/usb"_s, u"/media/usb/inner"_s}));
    QSignalSpy chosen(&drives, &DriveList::driveChosen);
    drives.showDriveOf(directory);
    QCOMPARE(drives.currentText(), drive);
    QCOMPARE(chosen.count(), 0);
}

// A mount table without the root, as in a chroot: the root is a drive all the
// same, and holds what lies on no other.
void WindowBrowserTest::driveListHasTheRootUnlisted() {
    DriveList drives;
    drives.setRoots({u"/proc"_s, u"/home"_s});
    QCOMPARE(entries(drives), (QStringList{u"/"_s, u"/home"_s, u"/proc"_s}));
    drives.showDriveOf(u"/usr/share"_s);
    QCOMPARE(drives.currentText(), u"/"_s);
}

// The directory list's hint is the directory it showed when the pointer last
// moved over it.
void WindowBrowserTest::directoryHintFollowsPointer() {
    DirectoryList &list = *m_form->DirectoryListBox1;
    QTest::mouseMove(list.viewport(), {20, 20});
    QCOMPARE(hintAt(*list.viewport(), {20, 20}), m_top);

    doubleClickEntry(list, u"lessons"_s);
    QCOMPARE(hintAt(*list.viewport(), {20, 20}), m_top);
    QTest::mouseMove(list.viewport(), {20, 24});
    QCOMPARE(hintAt(*list.viewport(), {20, 24}), m_top + u"/lessons"_s);
}

QTEST_MAIN(WindowBrowserTest)
#include "window_browser_test.moc"
