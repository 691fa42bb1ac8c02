// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tells a screen reader as the user works it by the keyboard:
// after each answer one notice, with the verdict, the score and, after a right
// answer, the next question; the new value of a spin field; the current entry
// of a list that the focus enters, and never an entry of a list without the
// focus. The toolkit's accessibility events are recorded as a screen reader
// receives them.
#include "tests/ui/accessibilitybus.h"
#include "tests/ui/uifixtures.h"
#include "tests/ui/xinput.h"
#include "ui/accessibility.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::noticeSpoken;
using kvizor::ui::SpinField;

namespace {

// An event as a screen reader was told of it.
struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child;
    QVariant value; // of a value change
};

// While it lives, records what the toolkit tells screen readers, and the
// notices that a screen reader speaks of it.
class ScreenReader {
public:
    ScreenReader()
        : m_previous(QAccessible::installUpdateHandler(&ScreenReader::receive)) {
        s_listening = this;
    }
    ~ScreenReader() {
        QAccessible::installUpdateHandler(m_previous);
        s_listening = nullptr;
    }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    const QStringList &notices() const { return m_notices; }
    const QList<Told> &told() const { return m_told; }
    // The events of `type` of `object`, in order.
    QList<Told> told(QAccessible::Event type, const QObject *object) const {
        QList<Told> found;
        for (const Told &event : m_told) {
            if (event.type == type && event.object == object) {
                found.push_back(event);
            }
        }
        return found;
    }

private:
    static void receive(QAccessibleEvent *event) {
        ScreenReader &reader = *s_listening;
        if (event->type() == QAccessible::Focus) {
            reader.m_focus = event->object();
        }
        QVariant value;
        if (event->type() == QAccessible::ValueChanged) {
            value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        }
        reader.m_told.push_back({event->type(), event->object(), event->child(), value});
        if (const std::optional<QString> notice = noticeSpoken(*event, reader.m_focus)) {
            reader.m_notices.push_back(*notice);
        }
    }

    static inline ScreenReader *s_listening = nullptr;
    QAccessible::UpdateHandler m_previous;
    QPointer<QObject> m_focus;
    QList<Told> m_told;
    QStringList m_notices;
};

enum class Route { Letters, Word, Choice };

} // namespace

Q_DECLARE_METATYPE(Route)

class ScreenReaderTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();

    void oneNoticeForEachAnswer_data();
    void oneNoticeForEachAnswer();
    void spinFieldsTellTheirNewValue_data();
    void spinFieldsTellTheirNewValue();
    void listsTellOfTheirEntryOnlyWithTheFocus_data();
    void listsTellOfTheirEntryOnlyWithTheFocus();
    void enteringAListTellsOfItsEntry();
    void returnInTheModuleListOpensTheModule_data();
    void returnInTheModuleListOpensTheModule();
    void theFontDialogTellsOfTheFocusedList();

private:
    void focus(QWidget &control);
    // What a screen reader says of the question on screen.
    QString question() const;
    // The entry of the choice list that shows `text`; -1 for none.
    int entryOf(const QString &text) const;
};

// Every case starts with the animals module open, its first question asked.
void ScreenReaderTest::init() {
    WindowFixture::init();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    open(u"animals.lrn"_s);
    QCOMPARE(m_form->SpinEdit2->value(), kAnimals.size());
}

void ScreenReaderTest::focus(QWidget &control) {
    control.setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&control] { return control.hasFocus(); }, kEventDeadline));
}

QString ScreenReaderTest::question() const {
    const QString prompt = m_form->Label2->text();
    return u"Вопрос, %1. Ответ, закрыто %2."_s.arg(prompt).arg(answerTo(prompt).size());
}

int ScreenReaderTest::entryOf(const QString &text) const {
    return m_form->ComboBox1->findText(text, Qt::MatchExactly);
}

// Each answer is told of once, whatever it changed on the way; letters that
// open are told of by the mask, which a screen reader says letter by letter.
void ScreenReaderTest::oneNoticeForEachAnswer_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("right");

    QTest::newRow("the whole word, right") << Route::Word << true;
    QTest::newRow("the whole word, not yet right") << Route::Word << false;
    QTest::newRow("the letters, right") << Route::Letters << true;
    QTest::newRow("a letter that is not in the answer") << Route::Letters << false;
    QTest::newRow("a right pick") << Route::Choice << true;
    QTest::newRow("a wrong pick") << Route::Choice << false;
}

void ScreenReaderTest::oneNoticeForEachAnswer() {
    QFETCH(Route, route);
    QFETCH(bool, right);

    const QString prompt = m_form->Label2->text();
    const QString answer = answerTo(prompt);
    QVERIFY(!answer.isEmpty());
    QStringList expected;
    const ScreenReader reader;
    switch (route) {
    case Route::Word:
        focus(*m_form->Edit2);
        typeText(*m_form->Edit2, right ? answer : answer.left(answer.size() - 1) + u'#');
        break;
    case Route::Letters:
        focus(*m_form->Edit1);
        if (!right) {
            typeText(*m_form->Edit1, u"#"_s);
            break;
        }
        for (qsizetype open = 1; open < answer.size(); ++open) {
            typeText(*m_form->Edit1, answer.mid(open - 1, 1));
            const QStringList letters = answer.left(open).split(QString(), Qt::SkipEmptyParts);
            expected.push_back(u"Ответ, %1, закрыто %2. Вопрос, %3."_s.arg(letters.join(u' '))
                                   .arg(answer.size() - open)
                                   .arg(prompt));
        }
        typeText(*m_form->Edit1, answer.right(1));
        break;
    case Route::Choice: {
        focus(*m_form->ComboBox1);
        const QStringList candidates = entries(*m_form->ComboBox1);
        const auto isWrong = [&answer](const QString &entry) {
            return entry != answer;
        };
        const auto wrong = std::find_if(candidates.begin(), candidates.end(), isWrong);
        QVERIFY(wrong != candidates.end());
        pick(*m_form->ComboBox1,
             right ? entryOf(answer) : static_cast<int>(wrong - candidates.begin()));
        break;
    }
    }
    const QString picked = route == Route::Choice ? answer + u", правильно"_s : u"Правильно"_s;
    if (right) {
        QCOMPARE(m_form->SpinEdit5->value(), 1);
        expected.push_back(u"%1. %2 Правильных 1, неправильных 0, 100%."_s.arg(picked, question()));
    } else if (route == Route::Choice) {
        QCOMPARE(m_form->SpinEdit6->value(), 1);
        expected.push_back(u"%1, неправильно. Правильных 0, неправильных 1, 0%. %2"_s.arg(
            m_form->ComboBox1->currentText(), question()));
    } else {
        QCOMPARE(m_form->SpinEdit5->value(), 0);
        QCOMPARE(m_form->SpinEdit6->value(), 0);
    }
    QCOMPARE(reader.notices(), expected);
}

// A spin field tells a screen reader its new value on every change: stepped
// by a key, typed, or set by the program.
void ScreenReaderTest::spinFieldsTellTheirNewValue_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");       // 0: typed or set
    QTest::addColumn<QString>("typed"); // typed over the field's text; "" set by an answer
    QTest::addColumn<int>("value");

    QTest::newRow("gap stepped up") << u"SpinEdit1"_s << int(Qt::Key_Up) << QString() << 1;
    QTest::newRow("run stepped up") << u"SpinEdit3"_s << int(Qt::Key_Up) << QString() << 2;
    QTest::newRow("wrong count stepped down")
        << u"SpinEdit6"_s << int(Qt::Key_Down) << QString() << -1;
    QTest::newRow("gap typed") << u"SpinEdit1"_s << 0 << u"12"_s << 12;
    QTest::newRow("right count set by a right answer") << u"SpinEdit5"_s << 0 << QString() << 1;
}

void ScreenReaderTest::spinFieldsTellTheirNewValue() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(int, value);

    auto &field = this->control<SpinField>(control);
    const ScreenReader reader;
    if (key != 0) {
        focus(field);
        QTest::keyClick(&field, Qt::Key(key));
    } else if (!typed.isEmpty()) {
        focus(field);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        typeText(field, typed);
    } else {
        focus(*m_form->Edit2);
        typeText(*m_form->Edit2, answerTo(m_form->Label2->text()));
    }
    QCOMPARE(field.value(), value);
    const QList<Told> changes = reader.told(QAccessible::ValueChanged, &field);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.back().value.toInt(), value);
}

// The browser's lists change their current entry when the program moves
// them; a screen reader then hears of nothing, and the focus stays where it is.
void ScreenReaderTest::listsTellOfTheirEntryOnlyWithTheFocus_data() {
    QTest::addColumn<bool>("programDirectory"); // "Перейти", else a module opened from outside

    QTest::newRow("Перейти") << true;
    QTest::newRow("a module opened from outside") << false;
}

void ScreenReaderTest::listsTellOfTheirEntryOnlyWithTheFocus() {
    QFETCH(bool, programDirectory);

    QWidget &focused = programDirectory ? static_cast<QWidget &>(*m_form->Button7)
                                        : static_cast<QWidget &>(*m_form->Edit2);
    focus(focused);
    const ScreenReader reader;
    if (programDirectory) {
        QTest::keyClick(m_form->Button7, Qt::Key_Space);
        QCOMPARE(m_form->DirectoryListBox1->directory() + u'/', ProgramDirectory());
    } else {
        m_form->openPath(QFile::encodeName(m_top + u"/colours.dic"_s));
        QCOMPARE(m_form->SpinEdit2->value(), 2);
    }
    QTest::qWait(0);
    QVERIFY(focused.hasFocus());
    QCOMPARE(reader.told(QAccessible::Focus, m_form->DirectoryListBox1).size(), 0);
    QCOMPARE(reader.told(QAccessible::Focus, m_form->FileListBox1).size(), 0);
}

// Entering a list, a screen reader hears of the list and then of its current
// entry; moving in it, of each entry in turn.
void ScreenReaderTest::enteringAListTellsOfItsEntry() {
    kvizor::ui::FileList &files = *m_form->FileListBox1;
    const int current = files.currentRow();
    QVERIFY(current >= 0);
    focus(*m_form->Button1);
    const ScreenReader reader;
    focus(files);
    const auto toldOfTheEntry = [&] {
        const QList<Told> told = reader.told(QAccessible::Focus, &files);
        return !told.isEmpty() && told.back().child == current;
    };
    QVERIFY(QTest::qWaitFor(toldOfTheEntry, kEventDeadline));
    const QList<Told> entering = reader.told(QAccessible::Focus, &files);
    QCOMPARE(entering.front().child, -1);
    QCOMPARE(reader.told().back().object, &files);

    QTest::keyClick(&files, Qt::Key_Down);
    QCOMPARE(files.currentRow(), current + 1);
    QCOMPARE(reader.told(QAccessible::Focus, &files).back().child, current + 1);
}

// Return or Enter in the module list opens the module selected, as a double
// click does.
void ScreenReaderTest::returnInTheModuleListOpensTheModule_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void ScreenReaderTest::returnInTheModuleListOpensTheModule() {
    QFETCH(int, key);

    select(u"colours.dic"_s);
    QCOMPARE(m_form->SpinEdit2->value(), kAnimals.size());
    QTest::keyClick(m_form->FileListBox1, Qt::Key(key));
    QCOMPARE(m_form->SpinEdit2->value(), 2);
    QVERIFY(m_form->FileListBox1->hasFocus());
}

// A new face in the font dialog fills its style and size lists, which tell a
// screen reader of their entries as if they had the focus: the face list,
// which has it, is told of last.
void ScreenReaderTest::theFontDialogTellsOfTheFocusedList() {
    const ScreenReader reader;
    QPointer<QObject> lastFocus;
    QPointer<QListView> faces;
    const auto moveInTheFaceList = [&](QWidget &dialog) {
        const auto &fonts = *dialog.findChild<QFontDialog *>();
        faces = fonts.findChildren<QListView *>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(faces != nullptr);
        focus(*faces);
        const int face = faces->currentIndex().row();
        QTest::keyClick(faces, Qt::Key_Down);
        QCOMPARE(faces->currentIndex().row(), face + 1);
        QTest::qWait(0);
        for (const Told &told : reader.told()) {
            if (told.type == QAccessible::Focus) {
                lastFocus = told.object;
            }
        }
        static_cast<QDialog &>(dialog).reject();
    };
    QVERIFY(usingDialog([this] { click(*m_form->Button2); }, moveInTheFaceList));
    QVERIFY(faces != nullptr);
    QCOMPARE(lastFocus.data(), faces.data());
}

int main(int argc, char *argv[]) {
    // Nor the desktop portal, which the toolkit asks over the session bus.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    VirtualDisplay display;
    AccessibilityBus bus;
    if (!display.start() || !bus.start()) {
        return 1;
    }
    QApplication application(argc, argv);
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, kEventDeadline)) {
        std::fprintf(stderr, "the toolkit did not find the accessibility bus on\n");
        return 1;
    }
    ScreenReaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screenreader_test.moc"
