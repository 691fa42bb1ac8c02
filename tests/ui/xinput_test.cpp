// SPDX-License-Identifier: GPL-3.0-or-later

// The window under the input that an X server delivers: keys and buttons sent
// through XTEST to a virtual X server of the test's own, then the widgets read
// back. Here Delete carries the text U+007F, Enter "\r", a double click names
// the button that made it and the wheel goes to the widget under the pointer.
#include "tests/ui/uifixtures.h"
#include "tests/ui/xinput.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

namespace {

QPoint centre(const QWidget &widget) {
    return widget.rect().center();
}

// The list of the font dialog that the label `label` (untranslated) leads to;
// null for none.
QWidget *labelledList(const QWidget &dialog, const QString &label) {
    const QString shown = QCoreApplication::translate("QFontDialog", qPrintable(label));
    for (const QLabel *each : dialog.findChildren<QLabel *>()) {
        if (each->text() == shown && qobject_cast<QAbstractItemView *>(each->buddy())) {
            return each->buddy();
        }
    }
    return nullptr;
}

// The font dialog's size field, found by what it is: the one field of the
// dialog that takes whole numbers (its label leads to the field on Qt 6.4, to
// the list of sizes on Qt 6.11). Null unless there is exactly one.
QLineEdit *sizeField(const QWidget &dialog) {
    QLineEdit *found = nullptr;
    for (QLineEdit *field : dialog.findChildren<QLineEdit *>()) {
        if (!field->isReadOnly() && qobject_cast<const QIntValidator *>(field->validator())) {
            if (found != nullptr) {
                return nullptr;
            }
            found = field;
        }
    }
    return found;
}

// Counts the wheel turns that reach a widget, so that a turn that changes
// nothing is known to have arrived.
class WheelCounter : public QObject {
public:
    explicit WheelCounter(QWidget &widget)
        : QObject(&widget) {
        widget.installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        m_count += event->type() == QEvent::Wheel ? 1 : 0;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

class XInputTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fontDialogKeys_data();
    void fontDialogKeys();
    void spinFieldKeys_data();
    void spinFieldKeys();
    void choiceHintKeys_data();
    void choiceHintKeys();
    void fileListDoubleClick_data();
    void fileListDoubleClick();
    void directoryThatCannotBeEntered_data();
    void directoryThatCannotBeEntered();
    void wheel_data();
    void wheel();
    void tabOrder_data();
    void tabOrder();
    void scrollBarByKeyboard();
    void enterPressesButton_data();
    void enterPressesButton();
    void memoFollowsRightClicks();
    void windowClassIsTheDesktopEntrys();

private:
    void openAnimals();

    std::unique_ptr<XInput> m_input;
};

void XInputTest::initTestCase() {
    m_input = std::make_unique<XInput>();
}

// The window of the shared fixture, given the keyboard: no window manager
// gives it.
void XInputTest::init() {
    WindowFixture::init();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_input->activate(*m_form);
}

// The animals module, asked in sequential order: the first prompt is "кот".
void XInputTest::openAnimals() {
    FileList &files = *m_form->FileListBox1;
    files.setCurrentItem(files.findItems(u"animals.lrn"_s, Qt::MatchExactly).value(0));
    m_form->Button1->click();
    m_form->RadioButton3->click();
    QCOMPARE(m_form->Label2->text(), u"кот"_s);
}

// Keys pressed inside the font dialog, in one of its parts: Enter confirms and
// Escape cancels the whole dialog; confirming what was not changed keeps the
// field's font exactly; the next use shows the whole dialog again.
void XInputTest::fontDialogKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    // The label of the list with the focus, untranslated; none where a size is
    // typed into the size field, which then has the focus.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("confirms");

    QTest::newRow("Enter in the face list confirms the font unchanged") << "Button4"
                                                                        << "Edit1"
                                                                        << "&Font"
                                                                        << ""
                                                                        << "Return" << true;
    QTest::newRow("keypad Enter in the style list confirms the font unchanged")
        << "Button6"
        << "ComboBox1"
        << "Font st&yle"
        << ""
        << "KP_Enter" << true;
    QTest::newRow("Enter in the size field confirms the size typed") << "Button2"
                                                                     << "Label2"
                                                                     << ""
                                                                     << "30"
                                                                     << "Return" << true;
    QTest::newRow("Escape in the size field cancels the size typed") << "Button5"
                                                                     << "Edit2"
                                                                     << ""
                                                                     << "30"
                                                                     << "Escape" << false;
    QTest::newRow("Escape in the face list cancels") << "Button3"
                                                     << "Label1"
                                                     << "&Font"
                                                     << ""
                                                     << "Escape" << false;
}

void XInputTest::fontDialogKeys() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, part);
    QFETCH(QString, size);
    QFETCH(QString, key);
    QFETCH(bool, confirms);

    const QPushButton &fontButton = control<QPushButton>(button);
    QWidget &target = control<QWidget>(field);
    const QFont before = target.font();
    const QColor colourBefore = textColour(target);

    QFont offered;
    const auto use = [&](QWidget &dialog) {
        const QFontDialog *fonts = dialog.findChild<QFontDialog *>();
        QVERIFY(fonts != nullptr);
        offered = fonts->currentFont();
        if (size.isEmpty()) {
            QWidget *list = labelledList(dialog, part);
            QVERIFY(list != nullptr);
            list->setFocus();
        } else {
            QLineEdit *sizes = sizeField(dialog);
            QVERIFY(sizes != nullptr);
            sizes->setFocus();
            sizes->selectAll();
            m_input->type(size);
        }
        m_input->key(qPrintable(key));
    };
    const bool closed = usingDialog([&] { m_input->click(fontButton, centre(fontButton)); }, use);
    QVERIFY(closed);
    // The dialog showed the field's font: its stand-in face in its own style.
    QCOMPARE(offered.family(), QFontInfo(before).family());
    QCOMPARE(offered.weight(), before.weight());
    QCOMPARE(offered.italic(), before.italic());
    QCOMPARE(offered.pointSizeF(), before.pointSizeF());

    QFont expected = before;
    if (confirms && !size.isEmpty()) {
        expected.setPointSizeF(size.toDouble());
    }
    QCOMPARE(target.font(), expected);
    QCOMPARE(target.font().family(), u"MS Sans Serif"_s);
    QCOMPARE(textColour(target), colourBefore);

    bool whole = false;
    QVERIFY(usingDialog([&] { m_input->click(fontButton, centre(fontButton)); },
                        [&](QWidget &dialog) {
                            const QFontDialog *fonts = dialog.findChild<QFontDialog *>();
                            whole = fonts->isVisible() && fonts->height() > dialog.height() / 2;
                            m_input->key("Escape");
                        }));
    QVERIFY(whole);
    QCOMPARE(target.font(), expected);
}

// Keys in the spin fields, after a click that puts the caret into the field;
// the field holds `start` before.
void XInputTest::spinFieldKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("keys"); // X key symbols; "+" before a name holds Shift
    QTest::addColumn<QString>("text");

    QTest::newRow("Delete removes the digit after the caret")
        << "SpinEdit1" << 45 << QStringList{"Home", "Delete"} << "5";
    QTest::newRow("Delete in a field at its character limit")
        << "SpinEdit3" << 255 << QStringList{"Home", "Delete"} << "55";
    QTest::newRow("Delete removes the highlighted digits")
        << "SpinEdit5" << 1234 << QStringList{"End", "+Home", "Delete"} << "";
    QTest::newRow("Backspace removes the digit before the caret")
        << "SpinEdit6" << 123 << QStringList{"End", "BackSpace"} << "12";
    QTest::newRow("Backspace in a field at its character limit")
        << "SpinEdit1" << 100 << QStringList{"End", "BackSpace"} << "10";
    QTest::newRow("Enter is refused") << "SpinEdit3" << 7 << QStringList{"End", "Return"} << "7";
    QTest::newRow("a letter is refused") << "SpinEdit5" << 7 << QStringList{"End", "a"} << "7";
}

void XInputTest::spinFieldKeys() {
    QFETCH(QString, field);
    QFETCH(int, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);

    SpinField &spin = control<SpinField>(field);
    spin.setValue(start);
    m_input->click(spin, QPoint(10, spin.height() / 2));
    QVERIFY(spin.hasFocus());
    for (const QString &key : keys) {
        const bool shift = key.startsWith(u'+');
        m_input->key(qPrintable(shift ? key.mid(1) : key), shift);
    }
    QCOMPARE(spin.text(), text);
}

// The choice list's hint follows the keys that type characters, and only
// those: it is the text highlighted when such a key comes.
void XInputTest::choiceHintKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("types");

    QTest::newRow("a letter") << "x" << true;
    QTest::newRow("a space") << "space" << true;
    QTest::newRow("Delete") << "Delete" << false;
    QTest::newRow("Backspace") << "BackSpace" << false;
    QTest::newRow("Enter") << "Return" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

void XInputTest::choiceHintKeys() {
    QFETCH(QString, key);
    QFETCH(bool, types);

    ChoiceBox &box = *m_form->ComboBox1;
    m_input->click(box, QPoint(20, box.height() / 2));
    box.setTextQuietly(u"word"_s);
    box.lineEdit()->selectAll();
    m_input->key(qPrintable(key));
    QCOMPARE(hintAt(box, {5, 5}), types ? u"word"_s : QString());
}

// Only the left button's double click in the file list opens the module.
void XInputTest::fileListDoubleClick_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("count");

    QTest::newRow("left") << 1 << "3";
    QTest::newRow("middle") << 2 << "0";
    QTest::newRow("right") << 3 << "0";
}

void XInputTest::fileListDoubleClick() {
    QFETCH(int, button);
    QFETCH(QString, count);

    FileList &files = *m_form->FileListBox1;
    const QListWidgetItem *entry = files.findItems(u"animals.lrn"_s, Qt::MatchExactly).value(0);
    QVERIFY(entry != nullptr);
    const QList<SeenBox> boxes = answeringBoxes([&] {
        m_input->doubleClick(*files.viewport(), files.visualItemRect(entry).center(), button);
    });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), count);
}

// Opening an entry of the directory list that cannot be entered (it went, or
// lost its permissions, after the list was read) beeps and leaves the browser
// where it was, the list's highlight back on the directory shown.
void XInputTest::directoryThatCannotBeEntered_data() {
    QTest::addColumn<bool>("removed"); // else it may not be read
    QTest::addColumn<bool>("byEnter"); // else by double click

    QTest::newRow("no permission, double click") << false << false;
    QTest::newRow("no permission, Enter") << false << true;
    QTest::newRow("removed since listed, double click") << true << false;
    QTest::newRow("removed since listed, Enter") << true << true;
}

void XInputTest::directoryThatCannotBeEntered() {
    QFETCH(bool, removed);
    QFETCH(bool, byEnter);

    const QString locked = m_dir->filePath(u"locked"_s);
    QVERIFY(QDir().mkpath(locked));
    // An ordinary user may reach it, not enter it.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    DirectoryList &list = *m_form->DirectoryListBox1;
    QVERIFY(list.setDirectory(m_dir->path()));
    const QString shown = list.directory();
    const int shownRow = list.currentRow();
    const QListWidgetItem *entry = list.findItems(u"locked"_s, Qt::MatchExactly).value(0);
    QVERIFY(entry != nullptr);
    const QPoint at = list.visualItemRect(entry).center();
    if (removed) {
        QVERIFY(QDir().rmdir(locked));
    } else {
        QVERIFY(QFile::setPermissions(locked, {}));
    }
    {
        const OrdinaryUser user;
        if (byEnter) {
            m_input->click(*list.viewport(), at);
            m_input->key("Return");
        } else {
            m_input->doubleClick(*list.viewport(), at);
        }
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(list.directory(), shown);
    QCOMPARE(m_form->FileListBox1->directory(), shown);
    QCOMPARE(QDir::currentPath(), shown);
    QCOMPARE(list.currentRow(), shownRow);
}

// The wheel changes no spin field, and picks from the choice list only while
// the list has the keyboard focus.
void XInputTest::wheel_data() {
    QTest::addColumn<QString>("under");   // the control under the pointer
    QTest::addColumn<QString>("focused"); // the control with the keyboard focus
    QTest::addColumn<bool>("picks");

    QTest::newRow("gap field, focused") << "SpinEdit1"
                                        << "SpinEdit1" << false;
    QTest::newRow("run field, not focused") << "SpinEdit3"
                                            << "Edit2" << false;
    QTest::newRow("right count, focused") << "SpinEdit5"
                                          << "SpinEdit5" << false;
    QTest::newRow("wrong count, not focused") << "SpinEdit6"
                                              << "Edit2" << false;
    QTest::newRow("word count, read-only") << "SpinEdit2"
                                           << "SpinEdit2" << false;
    QTest::newRow("choice list, not focused") << "ComboBox1"
                                              << "Edit2" << false;
    QTest::newRow("choice list, focused") << "ComboBox1"
                                          << "ComboBox1" << true;
}

void XInputTest::wheel() {
    QFETCH(QString, under);
    QFETCH(QString, focused);
    QFETCH(bool, picks);

    openAnimals();
    // Away from the ends of the ranges, where a step would show.
    for (SpinField *spin : m_form->findChildren<SpinField *>()) {
        spin->setValue(5);
    }
    QWidget &target = control<QWidget>(under);
    QWidget &focus = control<QWidget>(focused);
    const auto state = [this] {
        QStringList texts;
        for (const SpinField *spin : m_form->findChildren<SpinField *>()) {
            texts.push_back(spin->text());
        }
        texts.push_back(m_form->ComboBox1->currentText());
        return texts;
    };
    const QStringList before = state();
    const WheelCounter turns(target);

    focus.setFocus();
    QWidget *const focusBefore = QApplication::focusWidget();
    QVERIFY(focus.hasFocus() || focus.isAncestorOf(focusBefore));
    m_input->wheel(target, centre(target), -3);
    QVERIFY(turns.count() >= 3);
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    if (picks) {
        QVERIFY(state() != before);
        QVERIFY(m_form->SpinEdit5->value() + m_form->SpinEdit6->value() > 0);
    } else {
        QCOMPARE(state(), before);
    }
}

// Tab and Shift+Tab: the font-size scroll bar is a stop of its own, and a
// radio group is one stop, entered at its selected button (at the first
// while neither is selected).
void XInputTest::tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("selected"); // buttons selected before, "" for neither of a group
    QTest::addColumn<QString>("to");

    QTest::newRow("to the font-size scroll bar")
        << "Button7" << false << "RadioButton2 RadioButton4"
        << "ScrollBar1";
    QTest::newRow("back from the scroll bar") << "ScrollBar1" << true << "RadioButton2 RadioButton4"
                                              << "Button7";
    QTest::newRow("into the order group, its second button selected")
        << "ComboBox1" << false << "RadioButton2 RadioButton4"
        << "RadioButton4";
    QTest::newRow("into the order group, its first button selected")
        << "ComboBox1" << false << "RadioButton2 RadioButton3"
        << "RadioButton3";
    QTest::newRow("into the order group, neither selected")
        << "ComboBox1" << false << "RadioButton2"
        << "RadioButton3";
    QTest::newRow("from a group's selected button to the next group's")
        << "RadioButton4" << false << "RadioButton2 RadioButton4"
        << "RadioButton2";
    QTest::newRow("into the direction group from after it")
        << "Button2" << true << "RadioButton1 RadioButton4"
        << "RadioButton1";
    QTest::newRow("into the direction group from after it, second selected")
        << "Button2" << true << "RadioButton2 RadioButton4"
        << "RadioButton2";
}

void XInputTest::tabOrder() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, selected);
    QFETCH(QString, to);

    for (QRadioButton *button : m_form->findChildren<QRadioButton *>()) {
        setSelected(*button, selected.split(u' ').contains(button->objectName()));
    }
    QWidget &start = control<QWidget>(from);
    start.setFocus(Qt::TabFocusReason);
    QVERIFY(start.hasFocus());
    m_input->key("Tab", backwards);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

// The scroll bar, reached by Tab, moves with its arrow keys.
void XInputTest::scrollBarByKeyboard() {
    m_form->Button7->setFocus(Qt::TabFocusReason);
    m_input->key("Tab");
    QVERIFY(m_form->ScrollBar1->hasFocus());
    m_input->key("Up");
    QCOMPARE(m_form->ScrollBar1->value(), 23);
    QCOMPARE(m_form->Edit1->font().pointSize(), 23);
    m_input->key("Down");
    m_input->key("Down");
    QCOMPARE(m_form->ScrollBar1->value(), 24);
}

// Enter, like Space, presses the push button that has the focus.
void XInputTest::enterPressesButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");

    QTest::newRow("Enter on Открыть модуль") << "Button1"
                                             << "Return";
    QTest::newRow("keypad Enter on Открыть модуль") << "Button1"
                                                    << "KP_Enter";
    QTest::newRow("Space on Открыть модуль") << "Button1"
                                             << "space";
    QTest::newRow("Enter on Перейти") << "Button7"
                                      << "Return";
    QTest::newRow("Enter on a font button") << "Button3"
                                            << "Return";
    QTest::newRow("keypad Enter on a font button") << "Button6"
                                                   << "KP_Enter";
}

void XInputTest::enterPressesButton() {
    QFETCH(QString, button);
    QFETCH(QString, key);

    FileList &files = *m_form->FileListBox1;
    files.setCurrentItem(files.findItems(u"animals.lrn"_s, Qt::MatchExactly).value(0));
    QPushButton &pushed = control<QPushButton>(button);
    pushed.setFocus(Qt::TabFocusReason);
    if (button == u"Button1"_s) {
        m_input->key(qPrintable(key));
        QCOMPARE(m_form->SpinEdit2->text(), u"3"_s);
    } else if (button == u"Button7"_s) {
        m_input->key(qPrintable(key));
        QCOMPARE(QDir(m_form->DirectoryListBox1->directory()).canonicalPath(),
                 QDir(ProgramDirectory()).canonicalPath());
    } else {
        // The dialog opens; Escape inside it closes it.
        QVERIFY(usingDialog([&] { m_input->key(qPrintable(key)); },
                            [&](QWidget &) { m_input->key("Escape"); }));
    }
}

// Each right click on the choice list adds a line to the notes memo, and the
// memo shows it.
void XInputTest::memoFollowsRightClicks() {
    ChoiceBox &box = *m_form->ComboBox1;
    m_input->click(*box.lineEdit(), QPoint(30, box.lineEdit()->height() / 2));
    for (int click = 1; click <= 24; ++click) {
        box.setTextQuietly(u"note %1"_s.arg(click));
        box.lineEdit()->selectAll();
        // A step aside each time, or two clicks would make a double click.
        m_input->click(*box.lineEdit(), QPoint(20 * click, box.lineEdit()->height() / 2), 3);
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        m_input->key("Escape");
        QVERIFY(m_form->Memo1 != nullptr);
        const QPlainTextEdit &memo = *m_form->Memo1;
        QCOMPARE(memo.document()->blockCount(), click + 1);
        const QTextCursor last(memo.document()->lastBlock());
        QCOMPARE(last.block().text(), u"note %1"_s.arg(click));
        QVERIFY(memo.viewport()->rect().contains(memo.cursorRect(last)));
    }
}

// The program's window is of the class that its desktop entry names as
// StartupWMClass, so that a task bar or a dock shows it with the entry's name
// and icon.
void XInputTest::windowClassIsTheDesktopEntrys() {
    QFile entry(QStringLiteral(KVIZOR_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QByteArray entryClass;
    for (const QByteArray &line : entry.readAll().split('\n')) {
        if (line.startsWith("StartupWMClass=")) {
            entryClass = line.mid(15);
        }
    }
    QVERIFY(!entryClass.isEmpty());

    // The program itself, on the test's X server, with settings of its own.
    const QByteArray program = KVIZOR2_PROGRAM;
    const QByteArray directory = QFile::encodeName(m_top);
    const QByteArray config = "XDG_CONFIG_HOME=" + directory + "/config";
    std::vector<char *> environment;
    for (char **variable = environ; *variable != nullptr; ++variable) {
        if (!QByteArray(*variable).startsWith("XDG_CONFIG_HOME=")) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(const_cast<char *>(config.constData()));
    environment.push_back(nullptr);
    char *arguments[] = {const_cast<char *>(program.constData()), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        if (::chdir(directory.constData()) == 0) {
            ::execve(program.constData(), arguments, environment.data());
        }
        ::_exit(127);
    }
    QVERIFY(child > 0);
    QByteArrayList shown;
    const bool mapped =
        QTest::qWaitFor([&] { return !(shown = windowClassOf(child)).isEmpty(); }, kEventDeadline);
    ::kill(child, SIGTERM);
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                         kEventDeadline)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    QVERIFY(mapped);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1], entryClass);
    QCOMPARE(shown[0], QByteArray("kvizor2"));
}

int main(int argc, char *argv[]) {
    // No D-Bus: the toolkit would look for a session bus, which a machine
    // without a desktop does not have, and try to start one. Nor the desktop
    // portal, which the toolkit asks over that bus at start (Qt 6.8 keeps the
    // unanswered question's watcher to the end, where LeakSanitizer finds it).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    VirtualDisplay display;
    if (!display.start()) {
        return 1;
    }
    QApplication application(argc, argv);
    // In Russian, as the program speaks: the toolkit's dialogs then name their
    // parts and styles in Russian too.
    InstallToolkitTexts();
    XInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "xinput_test.moc"
