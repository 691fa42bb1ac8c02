// SPDX-License-Identifier: GPL-3.0-or-later

// The program on the desktop: a file given on the command line, the help and
// the version in a terminal, files dropped on the window, and the names that a
// screen reader reads for the font buttons.
#include "tests/ui/uifixtures.h"
#include "ui/controls.h"
#include "ui/endrequests.h"
#include "ui/filebrowser.h"
#include "ui/filedrop.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include "profile/profilefile.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QMultiHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVersionNumber>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::FileList;
using kvizor::ui::showName;
using kvizor::ui::showPath;

namespace {

const QString kNotFound = u"The specified file was not found."_s;

QByteArray lrnModule(const QString &first, const QString &second, int pairs) {
    QString text = first + u'\n' + second + u'\n';
    for (int pair = 1; pair <= pairs; ++pair) {
        text += u"word%1\nслово%1\n"_s.arg(pair);
    }
    return cp1251(text);
}

QByteArray dicModule(int pairs) {
    QString text;
    for (int pair = 1; pair <= pairs; ++pair) {
        text += u"word%1=слово%1\n"_s.arg(pair);
    }
    return cp1251(text);
}

QString canonical(const QString &path) {
    return QDir(path).canonicalPath();
}

// A program that was run, and what it wrote.
struct Run {
    bool exited = false; // it ended by itself, not by a signal nor at the deadline
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs `program` with `arguments` after its name, each byte for byte as the
// system passes them (as a shell or a file manager starts the program), in
// `directory` with `environment`, and waits for it to end.
Run runProgram(const QByteArray &program, const QByteArrayList &arguments,
               const QByteArray &directory, const QByteArrayList &environment) {
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.constData()));
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const QByteArray &variable : environment) {
        envp.push_back(const_cast<char *>(variable.constData()));
    }
    envp.push_back(nullptr);

    Run run;
    int output[2];
    int errors[2];
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) {
        qFatal("pipe: errno %d", errno);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        if (::chdir(directory.constData()) == 0) {
            ::execve(program.constData(), argv.data(), envp.data());
        }
        ::_exit(127);
    }
    ::close(output[1]);
    ::close(errors[1]);
    // Both streams are read to their ends as they come, so that neither pipe
    // fills up; the deadline only stops a program that hangs.
    QDeadlineTimer deadline(60'000);
    pollfd streams[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    QByteArray *texts[2] = {&run.output, &run.errors};
    int open = 2;
    while (open > 0 && !deadline.hasExpired()) {
        if (::poll(streams, 2, static_cast<int>(deadline.remainingTime())) < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    if (open > 0) {
        ::kill(child, SIGKILL);
        for (const pollfd &stream : streams) {
            if (stream.fd >= 0) {
                ::close(stream.fd);
            }
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exited = open == 0 && WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// This process's environment, without the variables named in `without`, with
// those of `with` ("NAME=value").
QByteArrayList environmentWith(const QByteArrayList &without, const QByteArrayList &with) {
    QByteArrayList variables;
    for (char **variable = environ; *variable != nullptr; ++variable) {
        const QByteArray entry(*variable);
        const QByteArray name = entry.left(entry.indexOf('='));
        bool dropped = without.contains(name);
        for (const QByteArray &added : with) {
            dropped = dropped || added.startsWith(name + '=');
        }
        if (!dropped) {
            variables.push_back(entry);
        }
    }
    return variables + with;
}

// The window's look at the file browser and the module, as one comparable line.
QString browserOf(const TForm1 &form, const QString &top) {
    const QString directory = form.DirectoryListBox1->directory();
    const QString shown = directory == top ? u"."_s : QDir(top).relativeFilePath(directory);
    const std::optional<QString> selected = form.FileListBox1->selectedName();
    return u"directory %1, selected %2, words %3"_s.arg(shown, selected.value_or(u"none"_s),
                                                        form.SpinEdit2->text());
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();

    void unlistedFileOpensOnce();
    void endRequestClosesTheWindow_data();
    void endRequestClosesTheWindow();
    void endRequestToTheProgram_data();
    void endRequestToTheProgram();
    void endsOnceTheCueIsRead_data();
    void endsOnceTheCueIsRead();
    void drop_data();
    void drop();
    void everyControlTakesTheDrop();
    void textIsLeftToTheFieldUnderThePointer();

    void fontButtonNames_data();
    void fontButtonNames();

private:
    void start();
    QString path(const QString &relative) const { return m_top + u'/' + relative; }

    QString m_start;
    std::unique_ptr<TemporaryDir> m_dir;
    QString m_top; // the temporary directory's canonical path
    std::unique_ptr<TForm1> m_form;
};

// The program starts in "start"; the settings keep the browser in "stored",
// which holds files of the same names with other contents, so that a name
// taken from the wrong directory shows in the word count.
void DesktopTest::init() {
    m_start = QDir::currentPath();
    m_dir = std::make_unique<TemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_top = canonical(m_dir->path());
    writeFile(path(u"start/animals.lrn"_s), lrnModule(u"Английский"_s, u"Русский"_s, 3));
    writeFile(path(u"start/lessons/colours.dic"_s), dicModule(2));
    writeFile(path(u"start/UPPER.LRN"_s), lrnModule(u"A"_s, u"B"_s, 4));
    writeFile(path(u"start/Mixed.Dic"_s), dicModule(3));
    writeFile(path(u"start/.hidden.lrn"_s), lrnModule(u"A"_s, u"B"_s, 6));
    writeFile(path(u"start/notes.txt"_s), "notes");
    QVERIFY(QFile::link(path(u"start/lessons"_s), path(u"start/link"_s)));
    // Names as archives made on Windows unpack: Windows-1251 bytes, not UTF-8.
    const QByteArray top = QFile::encodeName(m_top);
    writeFileNamed(top + "/start/" + cp1251(u"кот.lrn"), lrnModule(u"A"_s, u"B"_s, 2));
    QVERIFY(QDir().mkpath(path(u"start/x"_s)));
    QVERIFY(std::filesystem::create_directory((top + "/start/" + cp1251(u"уроки")).toStdString()));
    writeFileNamed(top + "/start/" + cp1251(u"уроки/слова.dic"), dicModule(4));
    writeFileNamed(top + "/start/" + cp1251(u"уроки/.hidden.lrn"), lrnModule(u"A"_s, u"B"_s, 7));
    writeFile(path(u"start/словарь.dic"_s), dicModule(5));
    writeFile(path(u"stored/animals.lrn"_s), lrnModule(u"Stored"_s, u"Хранимый"_s, 5));
    writeFile(path(u"stored/lessons/colours.dic"_s), dicModule(7));
    writeFile(path(u"config/kvizor.ini"_s),
              "[FORM1]\nDirectoryListBox1Directory=" + path(u"stored"_s).toUtf8() + '\n');
    qputenv("XDG_CONFIG_HOME", path(u"config"_s).toUtf8());
    QVERIFY(QDir::setCurrent(path(u"start"_s)));
}

void DesktopTest::cleanup() {
    m_form.reset();
    QDir::setCurrent(m_start);
    m_dir.reset();
}

// The program's start-up: the window made (the settings read), then shown.
void DesktopTest::start() {
    m_form = std::make_unique<TForm1>([] { return 7; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The command line through a real exec with the argument bytes. A row either
// ends at once (a status of 0 or more: the real program, without any display)
// or starts the window with what the line asked for: the probe, which starts
// the window as the program does, reports what it shows and closes it.
void DesktopTest::commandLine_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a part of standard output; "" for none
    QTest::addColumn<QString>("errors"); // a part of standard error; "" for none
    QTest::addColumn<QString>("browser");
    QTest::addColumn<QString>("box");

    const QString untouched = u"directory stored, selected none, words 0"_s;
    const auto opens = [](const char *name, const QByteArray &file, const QString &browser,
                          const QString &box = {}) {
        QTest::newRow(name) << QByteArrayList{file} << -1 << QString() << QString() << browser
                            << box;
    };
    opens("a module by absolute path", "<top>/start/animals.lrn",
          u"directory start, selected animals.lrn, words 3"_s);
    opens("a module by relative path", "animals.lrn",
          u"directory start, selected animals.lrn, words 3"_s);
    opens("a dictionary by absolute path", "<top>/start/lessons/colours.dic",
          u"directory start/lessons, selected colours.dic, words 2"_s);
    opens("a dictionary by relative path", "lessons/colours.dic",
          u"directory start/lessons, selected colours.dic, words 2"_s);
    opens("a path up and down again", "../start/lessons/colours.dic",
          u"directory start/lessons, selected colours.dic, words 2"_s);
    opens("a path through a link to a directory", "link/colours.dic",
          u"directory start/lessons, selected colours.dic, words 2"_s);
    opens("a hidden module, which the file list does not show", ".hidden.lrn",
          u"directory start, selected none, words 6"_s);
    opens("another extension", "notes.txt", untouched);
    opens("an extension in capitals", "UPPER.LRN",
          u"directory start, selected UPPER.LRN, words 4"_s);
    opens("an extension in mixed case", "<top>/start/Mixed.Dic",
          u"directory start, selected Mixed.Dic, words 3"_s);
    opens("a missing module", "missing.lrn", untouched, kNotFound);
    opens("a missing dictionary in a missing directory", "nowhere/missing.dic", untouched,
          kNotFound);
    opens("a missing file of another extension", "missing.txt", untouched);
    opens("a directory", "lessons", u"directory start/lessons, selected none, words 0"_s);
    opens("a name in UTF-8", "словарь.dic", u"directory start, selected словарь.dic, words 5"_s);
    opens("a name in Windows-1251", cp1251(u"кот.lrn"),
          u"directory start, selected кот.lrn, words 2"_s);
    opens("a name in Windows-1251 by absolute path", "<top>/start/" + cp1251(u"кот.lrn"),
          u"directory start, selected кот.lrn, words 2"_s);
    opens("a file in a directory named in Windows-1251", cp1251(u"уроки/слова.dic"),
          u"directory start/уроки, selected слова.dic, words 4"_s);
    opens("a file of a directory named in Windows-1251 by absolute path",
          "<top>/start/x/../" + cp1251(u"уроки/слова.dic"),
          u"directory start/уроки, selected слова.dic, words 4"_s);
    opens("a hidden module in a directory named in Windows-1251", cp1251(u"уроки/.hidden.lrn"),
          u"directory start/уроки, selected none, words 7"_s);
    opens("a directory named in Windows-1251", cp1251(u"уроки"),
          u"directory start/уроки, selected none, words 0"_s);
    opens("a missing file named in Windows-1251", cp1251(u"нет.lrn"), untouched, kNotFound);
    QTest::newRow("no file") << QByteArrayList() << -1 << QString() << QString() << untouched
                             << QString();

    const QString usage = u"Usage: " KVIZOR2_PROGRAM " [options] [FILE]"_s;
    const QString help =
        usage +
        u"\n"
        u"Квизор 2.0 (Kvizor 2.0): a vocabulary drill.\n"
        u"Opens FILE, a module (.lrn) or a dictionary (.dic) in the Windows-1251 code page,\n"
        u"as its file browser does; a directory as FILE is shown in the file browser.\n"
        u"\n"
        u"Options:\n"
        u"  -h, --help     Show this help and exit.\n"
        u"  -v, --version  Show the version and exit.\n"
        u"\n"
        u"Arguments:\n"
        u"  FILE           The module to open.\n"_s;
    const auto ends = [](const char *name, const QByteArrayList &arguments, int status,
                         const QString &output, const QString &errors) {
        QTest::newRow(name) << arguments << status << output << errors << QString() << QString();
    };
    ends("--help", {"--help"}, 0, help, {});
    ends("-h", {"-h"}, 0, help, {});
    ends("--help with a file", {"--help", "animals.lrn"}, 0, help, {});
    ends("--help with a file named in Windows-1251", {"--help", cp1251(u"кот.lrn")}, 0, help, {});
    ends("--version", {"--version"}, 0, u"kvizor2 " KVIZOR_VERSION "\n"_s, {});
    ends("-v", {"-v"}, 0, u"kvizor2 " KVIZOR_VERSION "\n"_s, {});
    ends("an unknown option", {"--colour"}, 2, {},
         u"kvizor2: Unknown option 'colour'.\n\n"_s + help);
    ends("an unknown option after a file", {"animals.lrn", "-x"}, 2, {},
         u"kvizor2: Unknown option 'x'.\n\n"_s + help);
    ends("two files", {"animals.lrn", "lessons/colours.dic"}, 2, {},
         u"kvizor2: Only one FILE may be given.\n\n"_s + help);
}

void DesktopTest::commandLine() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QString, browser);
    QFETCH(QString, box);
    for (QByteArray &argument : arguments) {
        argument.replace("<top>", QFile::encodeName(m_top));
    }
    const QByteArray start = QFile::encodeName(path(u"start"_s));

    if (status >= 0) {
        const Run program =
            runProgram(KVIZOR2_PROGRAM, arguments, start,
                       environmentWith({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}));
        const QString out = QString::fromUtf8(program.output);
        const QString err = QString::fromUtf8(program.errors);
        QVERIFY(program.exited);
        QCOMPARE(program.status, status);
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.startsWith(errors), qPrintable(err));
        return;
    }

    const Run probe = runProgram(COMMANDLINE_PROBE, arguments, start,
                                 environmentWith({}, {"QT_QPA_PLATFORM=offscreen"}));
    QVERIFY2(probe.exited && probe.status == 0, probe.errors.constData());
    QMultiHash<QByteArray, QByteArray> facts;
    for (const QByteArray &line : probe.output.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            facts.insert(line.left(equals), QByteArray::fromPercentEncoding(line.mid(equals + 1)));
        }
    }
    const QByteArray top = QFile::encodeName(m_top);
    const QByteArray directory = facts.value("directory");
    QVERIFY2(directory.startsWith(top + '/'), directory.constData());
    const QByteArray selected = facts.value("selected");
    const QString shown = u"directory %1, selected %2, words %3"_s.arg(
        showPath(directory.mid(top.size() + 1)),
        selected.isEmpty() ? u"none"_s : showName(selected),
        QString::fromUtf8(facts.value("words")));
    QCOMPARE(shown, browser);
    QCOMPARE(facts.value("current"), directory);
    const QByteArrayList boxes = facts.values("box");
    QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(QString::fromUtf8(boxes[0]), u"error "_s + box);
    }

    // The browser's directory is stored at closing as always.
    const kvizor::ProfileFile settings =
        kvizor::ProfileFile::load(QFile::encodeName(path(u"config/kvizor.ini"_s)).toStdString());
    QCOMPARE(settings.readPath("FORM1", "DirectoryListBox1Directory"), directory.toStdString());
}

// A file that the file list does not show, opened from outside, opens once:
// "Открыть модуль" opens the selection again afterwards.
void DesktopTest::unlistedFileOpensOnce() {
    start();
    m_form->openPath(QFile::encodeName(path(u"start/.hidden.lrn"_s)));
    QCOMPARE(browserOf(*m_form, m_top), u"directory start, selected none, words 6"_s);

    FileList &files = *m_form->FileListBox1;
    QListWidgetItem *animals = files.entryNamed("animals.lrn");
    QVERIFY(animals != nullptr);
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(animals).center());
    const QList<SeenBox> boxes = answeringBoxes([&] { click(*m_form->Button1); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(browserOf(*m_form, m_top), u"directory start, selected animals.lrn, words 3"_s);
}

// The system's request to end (a shutdown, a logout, `kill`, the terminal
// gone, Ctrl+C in it) closes the window as a close does, the dialog open at that moment
// cancelled first: the settings are written as they stand.
void DesktopTest::endRequestClosesTheWindow_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>(
        "open"); // what is open over the window: "", "font dialog", "error box"

    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        const char *name = ::sigabbrev_np(number); // "TERM"
        QTest::addRow("SIG%s", name) << number << QString();
        QTest::addRow("SIG%s over the font dialog", name) << number << u"font dialog"_s;
        QTest::addRow("SIG%s over an error box", name) << number << u"error box"_s;
    }
}

void DesktopTest::endRequestClosesTheWindow() {
    QFETCH(int, signal);
    QFETCH(QString, open);
    start();
    kvizor::ui::closeOnEndRequests(*m_form);
    // Settings that the file does not hold yet.
    m_form->CheckBox1->setChecked(false);
    QVERIFY(m_form->DirectoryListBox1->setDirectory(path(u"start/lessons"_s)));
    const QFont font = m_form->Label2->font();

    bool closed = false;
    if (open.isEmpty()) {
        QVERIFY(::raise(signal) == 0);
        closed = QTest::qWaitFor([this] { return !m_form->isVisible(); }, kEventDeadline);
    } else {
        const auto action =
            open == u"font dialog"_s
                ? std::function<void()>([this] { click(*m_form->Button2); })
                : std::function<void()>(
                      [this] { m_form->openPath(QFile::encodeName(path(u"start/gone.lrn"_s))); });
        closed = usingDialog(action, [signal](QWidget &) { QVERIFY(::raise(signal) == 0); });
    }
    QVERIFY(closed);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_form->Label2->font(), font);

    const kvizor::ProfileFile settings =
        kvizor::ProfileFile::load(QFile::encodeName(path(u"config/kvizor.ini"_s)).toStdString());
    QCOMPARE(settings.readString("FORM1", "CheckBox1Checked", ""), "0");
    QCOMPARE(settings.readPath("FORM1", "DirectoryListBox1Directory"),
             std::optional<std::string>(path(u"start/lessons"_s).toStdString()));
}

// The program itself, asked by a signal to end once it runs: it closes its
// window, writes the settings and ends as after a close.
// A signal that the program was started ignoring stays ignored, and the program
// then ends on SIGTERM.
void DesktopTest::endRequestToTheProgram_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ignored"); // when the program starts
    QTest::newRow("SIGTERM") << SIGTERM << false;
    QTest::newRow("SIGHUP") << SIGHUP << false;
    QTest::newRow("SIGINT") << SIGINT << false;
    QTest::newRow("SIGHUP under nohup") << SIGHUP << true;
    QTest::newRow("SIGINT in the background of a script") << SIGINT << true;
}

void DesktopTest::endRequestToTheProgram() {
    QFETCH(int, signal);
    QFETCH(bool, ignored);
    const QByteArray settings = QFile::encodeName(path(u"config/kvizor.ini"_s));
    QVERIFY(QFile::remove(path(u"config/kvizor.ini"_s)));
    const QByteArray program = KVIZOR2_PROGRAM;
    const QByteArray file = QFile::encodeName(path(u"start/lessons/colours.dic"_s));
    const QByteArrayList environment =
        environmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=offscreen"});
    std::vector<char *> envp;
    for (const QByteArray &variable : environment) {
        envp.push_back(const_cast<char *>(variable.constData()));
    }
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(file.constData()),
                    nullptr};
    // The pipe closes when the child has become the program: until then it is
    // a copy of this test, with this test's own signal handlers.
    int started[2];
    QVERIFY(::pipe2(started, O_CLOEXEC) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        if (ignored) {
            ::signal(signal, SIG_IGN);
        }
        ::execve(program.constData(), argv, envp.data());
        ::_exit(127);
    }
    ::close(started[1]);
    char none = 0;
    while (::read(started[0], &none, 1) < 0 && errno == EINTR) {
    }
    ::close(started[0]);
    QVERIFY(child > 0);
    // The program takes a signal once it has said so to the system, which
    // shows it among the signals that the process catches (SigCgt) or ignores
    // (SigIgn).
    const auto among = [child](const QByteArray &field, int number) {
        QFile status(u"/proc/%1/status"_s.arg(child));
        if (!status.open(QIODevice::ReadOnly)) {
            return false;
        }
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':')) {
                const unsigned long long set =
                    line.mid(field.size() + 1).trimmed().toULongLong(nullptr, 16);
                return (set >> (number - 1) & 1U) != 0;
            }
        }
        return false;
    };
    const int ending = ignored ? SIGTERM : signal;
    const bool ready = QTest::qWaitFor([&] { return among("SigCgt", ending); }, kEventDeadline);
    const bool stillIgnored = among("SigIgn", signal) && !among("SigCgt", signal);
    if (ready) {
        ::kill(child, ending);
    }
    int status = 0;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                                       kEventDeadline);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    QVERIFY(ready);
    QCOMPARE(stillIgnored, ignored);
    QVERIFY(ended);
    QVERIFY2(WIFEXITED(status), qPrintable(u"ended by signal %1"_s.arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 0);
    const kvizor::ProfileFile written = kvizor::ProfileFile::load(settings.toStdString());
    QCOMPARE(written.readPath("FORM1", "DirectoryListBox1Directory"),
             std::optional<std::string>(path(u"start/lessons"_s).toStdString()));
}

// The program ends while the sound output is still reading the file of the cue
// that the last answer played, as on a slow disk or a loaded machine: it ends
// once the file has been read, instead of waiting for ever for the reader. A
// file that ends before its sound does, whose rest the sound output waits for
// ever for, holds the end up only for a while.
void DesktopTest::endsOnceTheCueIsRead_data() {
    QTest::addColumn<QByteArray>("cue");
    QTest::addColumn<QByteArray>("delay"); // of the reader's open, in milliseconds
    // The sound system never finishes reading a file that ends before its
    // sound does, and leaves what it has read of it to its reader's thread,
    // which ends without freeing it: a leak of the toolkit's that the
    // sanitizer's leak check would turn into a failed end (detectLeaks false).
    QTest::addColumn<bool>("detectLeaks");
    QTest::newRow("a file still being opened") << silentWav() << QByteArray("1500") << true;
    QByteArray cut = silentWav(1000);
    cut.truncate(cut.size() / 2);
    QTest::newRow("a file that ends before its sound does") << cut << QByteArray("0") << false;
}

void DesktopTest::endsOnceTheCueIsRead() {
    QFETCH(QByteArray, cue);
    QFETCH(QByteArray, delay);
    QFETCH(bool, detectLeaks);
    if (!detectLeaks && QLibraryInfo::version().majorVersion() == 6 &&
        QLibraryInfo::version().minorVersion() == 8) {
        // Seen on Debian 13: after the window is gone, Qt 6.8's own end still
        // waits for the reader of a file cut short, whatever the window did.
        QSKIP("Qt 6.8's own end waits for the reader of a cue file cut short");
    }
    writeFile(path(u"cue/m.lrn"_s), lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"q"_s}}));
    writeFile(path(u"cue/speech/right.wav"_s), cue);
    QByteArrayList environment{"QT_QPA_PLATFORM=offscreen"};
    if (!detectLeaks) {
        environment.push_back("ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    }
    const Run run = runProgram(ENDING_PROBE, {QFile::encodeName(path(u"cue/m.lrn"_s)), "a", delay},
                               QFile::encodeName(m_top),
                               environmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, environment));
    QVERIFY2(run.exited, ("it did not end by itself: " + run.errors.right(2000)).constData());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.output.contains("started=1\n"), run.output.constData());
    QVERIFY2(!run.output.contains("delayed=0\n"), run.output.constData());
}

void DesktopTest::drop_data() {
    QTest::addColumn<QStringList>("urls"); // empty: a drag of text alone
    QTest::addColumn<QString>("target");   // the control under the pointer
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("browser"); // afterwards
    QTest::addColumn<QString>("box");     // the error box that opening shows; "" for none

    const QString untouched = u"directory stored, selected none, words 0"_s;
    const QString animals = u"directory start, selected animals.lrn, words 3"_s;
    const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const auto row = [](const char *name, const QStringList &urls, const QString &target,
                        bool taken, const QString &browser,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                        Qt::KeyboardModifiers keys = {}, const QString &box = {}) {
        QTest::newRow(name) << urls << target << offered << keys << taken << browser << box;
    };
    // A name in Windows-1251 bytes, as a file manager escapes it in a URL.
    const auto escaped = [](QStringView name) {
        return QString::fromLatin1(cp1251(name).toPercentEncoding("/"));
    };
    row("a module on the window", {u"file://<top>/start/animals.lrn"_s}, u"Form1"_s, true, animals);
    row("a module on the word field", {u"file://<top>/start/animals.lrn"_s}, u"Edit2"_s, true,
        animals);
    row("a module on the notes", {u"file://<top>/start/animals.lrn"_s}, u"Memo1"_s, true, animals);
    row("a dictionary", {u"file://<top>/start/lessons/colours.dic"_s}, u"Form1"_s, true,
        u"directory start/lessons, selected colours.dic, words 2"_s);
    row("two files: the first one opens",
        {u"file://<top>/start/lessons/colours.dic"_s, u"file://<top>/start/animals.lrn"_s},
        u"Form1"_s, true, u"directory start/lessons, selected colours.dic, words 2"_s);
    row("a name with letters to escape", {u"file://<top>/start/%D0%BC%D0%BE%D0%B9%20module.lrn"_s},
        u"Form1"_s, true, u"directory start, selected мой module.lrn, words 1"_s);
    row("a name in Windows-1251", {u"file://<top>/start/%EA%EE%F2.lrn"_s}, u"Form1"_s, true,
        u"directory start, selected кот.lrn, words 2"_s);
    row("a file in a directory named in Windows-1251",
        {u"file://<top>/start/"_s + escaped(u"уроки/слова.dic")}, u"Form1"_s, true,
        u"directory start/уроки, selected слова.dic, words 4"_s);
    row("a hidden module in a directory named in Windows-1251",
        {u"file://<top>/start/"_s + escaped(u"уроки/.hidden.lrn")}, u"Form1"_s, true,
        u"directory start/уроки, selected none, words 7"_s);
    row("a directory named in Windows-1251", {u"file://<top>/start/"_s + escaped(u"уроки")},
        u"Form1"_s, true, u"directory start/уроки, selected none, words 0"_s);
    row("a missing module, reported once", {u"file://<top>/start/missing.lrn"_s}, u"Form1"_s, true,
        untouched, any, {}, kNotFound);
    row("a name that holds an escaped NUL", {u"file://<top>/start/a%00.lrn"_s}, u"Form1"_s, false,
        untouched);
    row("a file URL naming localhost", {u"file://localhost<top>/start/animals.lrn"_s}, u"Form1"_s,
        true, animals);
    row("an extension in capitals", {u"file://<top>/start/UPPER.LRN"_s}, u"Form1"_s, true,
        u"directory start, selected UPPER.LRN, words 4"_s);
    row("an extension in mixed case", {u"file://<top>/start/Mixed.Dic"_s}, u"Edit2"_s, true,
        u"directory start, selected Mixed.Dic, words 3"_s);
    row("a directory", {u"file://<top>/start/lessons"_s}, u"Form1"_s, true,
        u"directory start/lessons, selected none, words 0"_s);
    row("a move from the file manager is taken as a copy", {u"file://<top>/start/animals.lrn"_s},
        u"Form1"_s, true, animals, any, Qt::ShiftModifier);
    row("a drag that offers only a move", {u"file://<top>/start/animals.lrn"_s}, u"Form1"_s, false,
        untouched, Qt::MoveAction);
    row("a remote URL", {u"https://example.org/animals.lrn"_s}, u"Form1"_s, false, untouched);
    row("a remote URL on the word field", {u"https://example.org/animals.lrn"_s}, u"Edit2"_s, false,
        untouched);
    row("a file URL of another host", {u"file://elsewhere/<top>/start/animals.lrn"_s}, u"Form1"_s,
        false, untouched);
    row("a remote URL before a local module",
        {u"https://example.org/animals.lrn"_s, u"file://<top>/start/animals.lrn"_s}, u"Form1"_s,
        false, untouched);
    row("a file of another extension", {u"file://<top>/start/notes.txt"_s}, u"Form1"_s, false,
        untouched);
    row("text", {}, u"Form1"_s, false, untouched);
}

void DesktopTest::drop() {
    QFETCH(QStringList, urls);
    QFETCH(QString, target);
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, taken);
    QFETCH(QString, browser);
    QFETCH(QString, box);
    writeFile(path(u"start/мой module.lrn"_s), lrnModule(u"A"_s, u"B"_s, 1));
    start();

    QMimeData data;
    QList<QUrl> links;
    for (QString url : urls) {
        links.push_back(QUrl(url.replace(u"<top>"_s, m_top)));
    }
    if (!links.isEmpty()) {
        data.setUrls(links);
    }
    data.setText(path(u"start/animals.lrn"_s));
    // With the notes shown, so that they can be dropped on too.
    rightClickChoices(*m_form);
    QWidget *under = &control<QWidget>(*m_form, target);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(under)) {
        under = area->viewport();
    }
    // The toolkit gives a drag to the nearest control up from the pointer
    // that takes drops.
    while (!under->acceptDrops()) {
        under = under->parentWidget();
    }
    const QPoint at(under->width() / 2, under->height() / 2);

    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(under, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    QDragMoveEvent move(at + QPoint(1, 1), offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(under, &move);
    QCOMPARE(move.isAccepted(), taken);
    if (!taken) {
        QCOMPARE(browserOf(*m_form, m_top), browser);
        return;
    }
    QCOMPARE(move.dropAction(), Qt::CopyAction);
    // A drag across the window opens nothing.
    const QString before = browserOf(*m_form, m_top);
    QList<SeenBox> boxes = answeringBoxes([] { QCoreApplication::processEvents(); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(browserOf(*m_form, m_top), before);

    QDropEvent dropped(at + QPoint(1, 1), offered, &data, Qt::NoButton, keys);
    QApplication::sendEvent(under, &dropped);
    QVERIFY(dropped.isAccepted());
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    // The drop has ended before anything opens.
    QCOMPARE(m_form->SpinEdit2->text(), u"0"_s);
    boxes = answeringBoxes([] { QCoreApplication::processEvents(); });
    QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, box);
    }
    QCOMPARE(browserOf(*m_form, m_top), browser);
    QCOMPARE(m_form->Edit2->text(), QString());
}

// Wherever on the window the pointer is, a control that takes drops of its own
// takes a module as the window does and refuses what the window refuses.
void DesktopTest::everyControlTakesTheDrop() {
    start();
    rightClickChoices(*m_form);
    QMimeData module;
    module.setUrls({QUrl::fromLocalFile(path(u"start/animals.lrn"_s))});
    QMimeData remote;
    remote.setUrls({QUrl(u"https://example.org/animals.lrn"_s)});
    remote.setText(u"https://example.org/animals.lrn"_s);

    QList<QWidget *> targets = m_form->findChildren<QWidget *>();
    targets.push_front(m_form.get());
    int tried = 0;
    for (QWidget *target : targets) {
        if (!target->acceptDrops()) {
            continue;
        }
        ++tried;
        const QWidget *parent = target->parentWidget();
        const QString name = target->metaObject()->className() + u" in "_s +
                             (parent != nullptr ? parent->objectName() : u"no window"_s);
        QDragEnterEvent taken({1, 1}, Qt::CopyAction, &module, Qt::LeftButton, {});
        QApplication::sendEvent(target, &taken);
        QVERIFY2(taken.isAccepted(), qPrintable(name));
        QDragEnterEvent refused({1, 1}, Qt::CopyAction, &remote, Qt::LeftButton, {});
        QApplication::sendEvent(target, &refused);
        QVERIFY2(!refused.isAccepted(), qPrintable(name));
    }
    // The window, the letter and word fields, the choice list's edit, the notes.
    QVERIFY2(tried >= 5, qPrintable(QString::number(tried)));
}

// A drag of text alone is no file: the word field takes it as text, as it
// always did, and the window refuses it.
void DesktopTest::textIsLeftToTheFieldUnderThePointer() {
    start();
    QMimeData text;
    text.setText(u"cat"_s);
    QLineEdit &field = *m_form->Edit2;
    const QPoint at(field.width() / 2, field.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(&field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &text, Qt::NoButton, {});
    QApplication::sendEvent(&field, &dropped);
    QCOMPARE(field.text(), u"cat"_s);

    QDragEnterEvent onWindow(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(m_form.get(), &onWindow);
    QVERIFY(!onWindow.isAccepted());
}

// Each font button is read by the field it changes, keeps "Ш" and its hint, and
// pressed through the accessibility interface changes that field's font alone.
void DesktopTest::fontButtonNames_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");

    QTest::newRow("Button2") << u"Button2"_s << u"Шрифт вопроса"_s << u"Label2"_s;
    QTest::newRow("Button3") << u"Button3"_s << u"Шрифт маски ответа"_s << u"Label1"_s;
    QTest::newRow("Button4") << u"Button4"_s << u"Шрифт поля ввода букв"_s << u"Edit1"_s;
    QTest::newRow("Button5") << u"Button5"_s << u"Шрифт поля ввода слова"_s << u"Edit2"_s;
    QTest::newRow("Button6") << u"Button6"_s << u"Шрифт списка ответов"_s << u"ComboBox1"_s;
}

void DesktopTest::fontButtonNames() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, field);
    start();

    QPushButton &pushButton = control<QPushButton>(*m_form, button);
    QCOMPARE(pushButton.text(), u"Ш"_s);
    QCOMPARE(pushButton.toolTip(), u"Изменить шрифт"_s);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&pushButton);
    QVERIFY(read != nullptr);
    QCOMPARE(read->role(), QAccessible::Button);
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(read->text(QAccessible::Description), u"Изменить шрифт"_s);
    QAccessibleActionInterface *actions = read->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    const QStringList fields = {u"Label2"_s, u"Label1"_s, u"Edit1"_s, u"Edit2"_s, u"ComboBox1"_s};
    bool answered = false;
    answeringDialog(
        [&] {
            // The press is animated: the click comes a moment later.
            actions->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(QTest::qWaitFor([&answered] { return answered; }, kEventDeadline));
        },
        [&](QWidget &dialog) {
            QFontDialog &fonts = *dialog.findChild<QFontDialog *>();
            QFont font = fonts.currentFont();
            font.setPointSize(13);
            fonts.setCurrentFont(font);
            answered = true;
            return true;
        });
    for (const QString &other : fields) {
        const int points = control<QWidget>(*m_form, other).font().pointSize();
        QCOMPARE(points, other == field ? 13 : 24);
    }
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
