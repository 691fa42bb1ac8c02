// SPDX-License-Identifier: GPL-3.0-or-later

// The window's own widgets, one at a time, through real key and mouse events.
#include "tests/ui/soundready.h"
#include "tests/ui/soundserver.h"
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/hintswitch.h"
#include "ui/spinfield.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

// A key of a test row: a character, or one of a few named keys in braces, sent
// with the text that X11 gives it (Delete U+007F, Backspace U+0008, Enter "\r").
namespace {

// One named key: the Qt key code and the text its event carries, empty for keys that type nothing,
// such as the arrows, Home and End.
struct NamedKey {
    Qt::Key key;
    QString text;
};

// Walks `keys` one character at a time, sending each plain character as a key click. A "{" starts
// a key name that runs to the next "}", so every brace must be closed and every name must be in
// the table. For example, "12{Left}{Delete}" sends "1" and "2". At the brace it finds the "}" five
// places on and sends Left with no text, then continues with "{Delete}".
void press(QWidget &widget, const QString &keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != u'{') {
            // One character as one click, so the widget sees each key on its own, as when typing.
            QTest::keyClicks(&widget, keys.mid(i, 1));
            continue;
        }
        // The closing brace after this one; the name lies strictly between the two.
        const qsizetype end = keys.indexOf(u'}', i);
        const QString name = keys.mid(i + 1, end - i - 1);
        // Built once and shared by every call. The texts follow X11, so a widget that reads the
        // event's text sees Backspace and Delete as control characters, as it would in the running
        // program.
        static const QHash<QString, NamedKey> named = {
            {u"Backspace"_s, {Qt::Key_Backspace, u"\b"_s}},
            {u"Delete"_s, {Qt::Key_Delete, u"\x7f"_s}},
            {u"Left"_s, {Qt::Key_Left, {}}},
            {u"End"_s, {Qt::Key_End, {}}},
            {u"Home"_s, {Qt::Key_Home, {}}},
            {u"Enter"_s, {Qt::Key_Return, u"\r"_s}},
            {u"Up"_s, {Qt::Key_Up, {}}},
            {u"Down"_s, {Qt::Key_Down, {}}},
        };
        // The name must be one of the keys above.
        const NamedKey key = named.value(name);
        // Click is a press followed by a release, carrying the key's text as the event text rather
        // than the text Qt would make up.
        QTest::sendKeyEvent(QTest::Click, &widget, key.key, key.text, Qt::NoModifier);
        // The loop's increment then steps past the "}", onto the key that follows it.
        i = end;
    }
}

// Waits until `spy` has seen `count` signals, and says whether it has seen
// exactly that many. A file that fails to be read may say so while its cue is
// being started or a while later.
bool reaches(const QSignalSpy &spy, qsizetype count) {
    // The wait ends as soon as the count reaches `count`, or after the deadline, and then the
    // exact count is compared. A signal beyond `count` that has already arrived fails the test,
    // but one that comes only after the check goes unseen.
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, kEventDeadline) &&
           spy.count() == count;
}

} // namespace

// QTest runs the private slots in the order they are declared, feeding each slot that ends in
// "_data" as rows to the slot of the same name without that suffix. initTestCase runs once, before
// all of them.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void choiceCompletion_data();
    void choiceCompletion();
    void choiceProgramChangesAreQuiet();
    void choicePickFromList();
    void choiceKeyNoticeComesFirst();

    void spinTyping_data();
    void spinTyping();
    void spinFocusOut_data();
    void spinFocusOut();
    void spinProgramAndSteps_data();
    void spinProgramAndSteps();

    void radioGroupCanHoldNeither();
    void hintSwitch();
    void memoLines();

    void masks_data();
    void masks();
    void shownNames_data();
    void shownNames();
    void listing();
    void namesNotInUtf8();
    void directoryList();
    void cuesFollowCurrentDirectory();
    void cueCutsOffTheOneBefore();
    void cueFileMendedIsPlayed();
    void cueFoldersHeldOpenStayFew();

private:
    // The cue tests' sound device, the same on every machine.
    std::unique_ptr<SoundServer> m_soundServer;
};

// One sound server for the whole run. If it fails to start, initTestCase fails with the server's
// own error as the message, and QTest then runs none of the test functions.
void WidgetsTest::initTestCase() {
    m_soundServer = std::make_unique<SoundServer>();
    QVERIFY2(m_soundServer->isRunning(), qPrintable(m_soundServer->error()));
}

// Entries "dog", "cat", "Cow", "cattle"; the keys typed; then the text, its
// highlighted part and the number of user changes raised.
void WidgetsTest::choiceCompletion_data() {
    // The keys use the brace names that press understands; "selected" is the highlighted
    // completion that is left after the last key.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("changes");

    // Entries are tried in list order, so "c" completes to "cat" before "Cow" or "cattle" can
    // match.
    QTest::newRow("a first letter completes to the first entry") << "c"
                                                                 << "cat"
                                                                 << "at" << 1;
    QTest::newRow("letter case is ignored, the typed case kept") << "C"
                                                                 << "Cat"
                                                                 << "at" << 1;
    // After "c" completes to "cat", "a" and "t" match the highlighted rest, so they only shrink
    // the highlight and raise no further change.
    QTest::newRow("letters that keep the completion raise nothing") << "cat"
                                                                    << "cat"
                                                                    << "" << 1;
    // The second "t" leaves "cat" behind, and "cattle" is the next entry that begins with "catt".
    // That is the second user change.
    QTest::newRow("a longer text completes to a later entry") << "catt"
                                                              << "cattle"
                                                              << "le" << 2;
    // "A" matches the highlighted "a" without regard to case, so the completed text keeps its own
    // lower case and only "t" stays highlighted.
    QTest::newRow("a letter in the other case keeps the completion") << "cA"
                                                                     << "cat"
                                                                     << "t" << 1;
    QTest::newRow("the whole entry in the other case keeps it") << "cAT"
                                                                << "cat"
                                                                << "" << 1;
    // As with "catt", but the typed "T" is kept in the text, giving "catTle".
    QTest::newRow("a letter in the other case that begins another entry") << "catT"
                                                                          << "catTle"
                                                                          << "le" << 2;
    QTest::newRow("text no entry begins with stays as typed") << "x"
                                                              << "x"
                                                              << "" << 1;
    QTest::newRow("a letter that leaves every entry types plainly") << "cx"
                                                                    << "cx"
                                                                    << "" << 2;
    // "o" leaves "cat", and "Cow" begins with "co" when case is ignored. The typed lower case is
    // kept, so the text reads "cow" with "w" highlighted: two changes in all.
    QTest::newRow("completion by letter case of a later entry") << "co"
                                                                << "cow"
                                                                << "w" << 2;
    // "c" completes to "cat" with "at" highlighted. Backspace removes only the highlight, and that
    // removal counts as a second change.
    QTest::newRow("Backspace deletes the completed rest") << "c{Backspace}"
                                                          << "c"
                                                          << "" << 2;
    QTest::newRow("Backspace on typed text is a change") << "x{Backspace}"
                                                         << ""
                                                         << "" << 2;
    // Delete with the caret at the end has nothing to remove, so the count stays at one.
    QTest::newRow("Delete at the end changes nothing") << "x{Delete}"
                                                       << "x"
                                                       << "" << 1;
    // Left puts the caret before "x"; a "c" typed there makes "cx", and completion happens only
    // with the caret at the end.
    QTest::newRow("with the caret inside, nothing completes") << "x{Left}c"
                                                              << "cx"
                                                              << "" << 2;
    QTest::newRow("Down picks the first entry") << "{Down}"
                                                << "dog"
                                                << "" << 1;
    // "C" completes to "Cat", End clears the highlight, and Enter leaves the text alone.
    // choiceCompletion also checks that the entry count stays at four, so Enter adds nothing.
    QTest::newRow("Enter neither adds nor rewrites") << "C{End}{Enter}"
                                                     << "Cat"
                                                     << "" << 1;
}

// Each row gets a fresh box, and the spy is connected before the first key, so every user change
// of the row is counted.
void WidgetsTest::choiceCompletion() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, changes);

    ChoiceBox box;
    box.setChoices({u"dog"_s, u"cat"_s, u"Cow"_s, u"cattle"_s});
    box.show();
    QSignalSpy userChanges(&box, &ChoiceBox::userChanged);
    press(box, keys);

    QCOMPARE(box.currentText(), text);
    QCOMPARE(box.selectedText(), selected);
    QCOMPARE(userChanges.count(), changes);
    // Typing, completion and Enter must never add or remove entries.
    QCOMPARE(box.count(), 4);
}

// Text and entries set by the program must raise no user change, and a refill of the list must
// leave the text, highlight and caret as they were.
void WidgetsTest::choiceProgramChangesAreQuiet() {
    ChoiceBox box;
    box.show();
    QSignalSpy userChanges(&box, &ChoiceBox::userChanged);

    box.setTextQuietly(u"hor"_s);
    // Selects two characters from position 1, which is "or", and so leaves the caret at 3.
    box.lineEdit()->setSelection(1, 2);
    box.setChoices({u"horse"_s, u"dog"_s});
    QCOMPARE(box.currentText(), u"hor"_s);
    QCOMPARE(box.selectedText(), u"or"_s);
    QCOMPARE(box.lineEdit()->cursorPosition(), 3);
    // The refill must not make "horse" current even though it begins with "hor".
    QCOMPARE(box.currentIndex(), -1);

    box.setTextQuietly(QString());
    box.setChoices({u"cat"_s});
    QCOMPARE(box.currentText(), QString());
    QCOMPARE(userChanges.count(), 0);

    // The refilled list completes what the user types next.
    QTest::keyClicks(&box, u"c"_s);
    QCOMPARE(box.currentText(), u"cat"_s);
    QCOMPARE(userChanges.count(), 1);
}

// A pick from the dropped-down list is a user change, raised once; a listener
// may refill the list at once.
void WidgetsTest::choicePickFromList() {
    // A pick through the mouse is reported exactly once, even when the listener replaces the list
    // and clears the text from inside the notice.
    ChoiceBox box;
    box.setChoices({u"dog"_s, u"cat"_s, u"cow"_s});
    box.show();
    // pick works the dropped-down list with the mouse at on-screen places, so the box must be
    // shown on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStringList seen;
    connect(&box, &ChoiceBox::userChanged, &box, [&] {
        seen.push_back(box.currentText());
        box.setChoices({u"horse"_s, u"sheep"_s});
        box.setTextQuietly(QString());
    });

    pick(box, 1);

    QCOMPARE(seen, QStringList{u"cat"_s});
    QCOMPARE(box.currentText(), QString());
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), u"horse"_s);
}

// The key notice sees the text and highlight as they were before the key.
void WidgetsTest::choiceKeyNoticeComesFirst() {
    // Trace: "c" is typed with nothing highlighted; "a" is typed while "at" is highlighted after
    // "c" completed to "cat". Backspace removes the highlighted "t", and Left moves the caret. The
    // last "t" meets no highlight, giving the three notices expected.
    ChoiceBox box;
    box.setChoices({u"cat"_s});
    box.show();
    QStringList highlighted;
    connect(&box, &ChoiceBox::characterTyped, &box,
            [&] { highlighted.push_back(box.selectedText()); });

    QTest::keyClicks(&box, u"ca"_s);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClicks(&box, u"t"_s);

    // Neither Backspace, whose text is a control character, nor the arrow key
    // types a character.
    QCOMPARE(highlighted, (QStringList{QString(), u"at"_s, QString()}));
}

// A field of range 0 to 255 and at most 3 characters, starting at "0" with
// everything selected; the keys typed and the text they leave.
void WidgetsTest::spinTyping_data() {
    // Every row starts from "0" with all of it selected, so the first key accepted replaces it.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << "12"
                            << "12";
    QTest::newRow("letters are refused") << "1a2"
                                         << "12";
    // Signs are let through while typing, even in places where they make no number.
    QTest::newRow("signs are accepted") << "-+"
                                        << "-+";
    QTest::newRow("the character limit") << "1234"
                                         << "123";
    // The range is not enforced while typing; spinFocusOut covers what happens to such text.
    QTest::newRow("typed text outside the range stays") << "999"
                                                        << "999";
    QTest::newRow("Enter is refused") << "7{Enter}"
                                      << "7";
    QTest::newRow("Backspace is a control key that works") << "12{Backspace}"
                                                           << "1";
    QTest::newRow("Delete is a control key that works") << "12{Left}{Delete}"
                                                        << "1";
    // At the three-character limit, Delete at the start still removes a character, so the limit
    // does not block control keys.
    QTest::newRow("Delete at the character limit") << "123{Home}{Delete}"
                                                   << "23";
    QTest::newRow("a space is refused") << "1 2"
                                        << "12";
}

// The field's range is 0 to 255, with at most three characters.
void WidgetsTest::spinTyping() {
    QFETCH(QString, keys);
    QFETCH(QString, text);

    SpinField field(SpinRange{0, 255}, 3);
    field.show();
    field.selectAll();
    press(field, keys);
    QCOMPARE(field.text(), text);
}

// What the field shows after losing focus with a typed text.
void WidgetsTest::spinFocusOut_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");

    QTest::newRow("above the range: the maximum") << "300"
                                                  << "255" << 255;
    QTest::newRow("inside the range: unchanged") << "42"
                                                 << "42" << 42;
    QTest::newRow("below the range: the minimum") << "-5"
                                                  << "0" << 0;
    QTest::newRow("not a number: stays, reads as the minimum") << "1-"
                                                               << "1-" << 0;
    QTest::newRow("empty: stays, reads as the minimum") << ""
                                                        << "" << 0;
}

// The field's text is checked twice: as typed while the field has focus, and again once focus
// moves to the line edit.
void WidgetsTest::spinFocusOut() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);

    QWidget window;
    auto *field = new SpinField(SpinRange{0, 255}, 3, &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    // Focus changes only take effect, and the field only sees a focus-out, once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    field->selectAll();
    // Clears the selected "0", so the field holds only what the row types.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);

    // Focus moving to the other control is what makes the field settle its text.
    other->setFocus();
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->value(), value);
}

// Program writes and steps, with the change notices they raise.
void WidgetsTest::spinProgramAndSteps_data() {
    // The rows run from a start value set by the program. Only notices raised by the keys are
    // counted, because the spy is made after setValue.
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("Up steps by one") << 0 << 255 << false << 5 << "{Up}"
                                     << "6" << 1;
    QTest::newRow("Down steps by one") << 0 << 255 << false << 5 << "{Down}{Down}"
                                       << "3" << 2;
    QTest::newRow("a step stops at the maximum") << 0 << 255 << false << 255 << "{Up}"
                                                 << "255" << 0;
    QTest::newRow("a step stops at the minimum") << 1 << 255 << false << 1 << "{Down}"
                                                 << "1" << 0;
    // A range of 0 to 0 acts as no range at all, so the value can go below zero.
    QTest::newRow("no range: below zero") << 0 << 0 << false << 0 << "{Down}"
                                          << "-1" << 1;
    // Without a range, one step up from the largest int wraps round to the smallest.
    QTest::newRow("no range: wraps at the top") << 0 << 0 << false << 2147483647 << "{Up}"
                                                << "-2147483648" << 1;
    // A read-only field ignores both the step key and the typed digit.
    QTest::newRow("read-only: steps change nothing") << 0 << 10000000 << true << 7 << "{Up}1"
                                                     << "7" << 0;
}

void WidgetsTest::spinProgramAndSteps() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, readOnly);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, changes);

    // Six characters leave room for every start value of the rows.
    SpinField field(SpinRange{min, max}, 6);
    field.setReadOnly(readOnly);
    field.setValue(start);
    field.show();
    QSignalSpy changed(&field, &SpinField::changed);
    press(field, keys);
    QCOMPARE(field.text(), text);
    QCOMPARE(changed.count(), changes);
}

// Sibling radio buttons are auto-exclusive in Qt, which does not let setChecked(false) uncheck the
// checked one. setSelected must still leave neither button checked, with a single toggle of the
// button it clears.
void WidgetsTest::radioGroupCanHoldNeither() {
    QFrame panel;
    auto *first = new QRadioButton(&panel);
    auto *second = new QRadioButton(&panel);
    second->setChecked(true);
    // The spies are made after the second button is checked, so that initial check is not counted.
    QSignalSpy firstSelected(first, &QRadioButton::toggled);
    QSignalSpy secondToggled(second, &QRadioButton::toggled);

    setSelected(*second, false);
    QVERIFY(!first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(firstSelected.count(), 0);
    QCOMPARE(secondToggled.count(), 1);
    QCOMPARE(secondToggled.at(0).at(0).toBool(), false);

    // From neither, selecting works as ever and keeps the group exclusive.
    setSelected(*first, true);
    // Checking the second button toggles it on, for a total of two toggles, and unchecks the
    // first.
    setSelected(*second, true);
    QVERIFY(!first->isChecked());
    QVERIFY(second->isChecked());

    // Selecting the selected button again raises nothing.
    setSelected(*second, true);
    QCOMPARE(secondToggled.count(), 2);
}

// With no hint of its own, a control shows its parent's hint. While the switch is off, no hint
// shows at all, not even one set later. Turning the switch on shows the control's own hint.
void WidgetsTest::hintSwitch() {
    QWidget parent;
    parent.setToolTip(u"the parent's hint"_s);
    auto *control = new QLineEdit(&parent);
    parent.show();
    QCOMPARE(hintAt(*control, {2, 2}), u"the parent's hint"_s);

    auto *hints = new HintSwitch(*control, false);
    QCOMPARE(hintAt(*control, {2, 2}), QString());
    control->setToolTip(u"its own"_s);
    QCOMPARE(hintAt(*control, {2, 2}), QString());

    hints->setOn(true);
    QCOMPARE(hintAt(*control, {2, 2}), u"its own"_s);
}

// An empty memo already holds one empty block. The results show that each appended line goes after
// a line break: an empty memo becomes "\nfirst" and then "\nfirst\n", while typed text gains
// "\nmore".
void WidgetsTest::memoLines() {
    QPlainTextEdit memo;
    QCOMPARE(memo.document()->blockCount(), 1);
    appendLine(memo, u"first"_s);
    appendLine(memo, QString());
    QCOMPARE(memo.toPlainText(), u"\nfirst\n"_s);

    memo.setPlainText(u"typed"_s);
    appendLine(memo, u"more"_s);
    QCOMPARE(memo.toPlainText(), u"typed\nmore"_s);
}

// Each row gives a name, a mask, and whether the name matches. The masks follow DOS rules: "*.*"
// also matches a name with no dot, and an empty mask matches nothing.
void WidgetsTest::masks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");

    QTest::newRow("extension") << "animals.lrn"
                               << "*.lrn" << true;
    QTest::newRow("other extension") << "colours.dic"
                                     << "*.lrn" << false;
    QTest::newRow("letter case ignored") << "ANIMALS.LRN"
                                         << "*.lrn" << true;
    QTest::newRow("extension is the end only") << "animals.lrn.bak"
                                               << "*.lrn" << false;
    QTest::newRow("star matches nothing too") << ".lrn"
                                              << "*.lrn" << true;
    QTest::newRow("question mark is one character") << "a1.dic"
                                                    << "a?.dic" << true;
    QTest::newRow("question mark is not zero characters") << "a.dic"
                                                          << "a?.dic" << false;
    QTest::newRow("star backtracks") << "ab.lrn.lrn"
                                     << "*b*.lrn" << true;
    QTest::newRow("all files") << "readme.txt"
                               << "*.*" << true;
    QTest::newRow("all files, also without extension") << "README"
                                                       << "*.*" << true;
    QTest::newRow("empty mask matches nothing") << "animals.lrn"
                                                << "" << false;
    QTest::newRow("Cyrillic letter case") << "ЖИВОТНЫЕ.lrn"
                                          << "животные.*" << true;
}

void WidgetsTest::masks() {
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(matchesMask(name, mask), matches);
}

// The expected lists show the rules of the listing. Names are sorted without regard to case, which
// puts "A.dic" before "a.lrn". Hidden names and directories are left out, even one named
// "sub.lrn", while a link to a module is listed. Empty parts between semicolons are skipped, and a
// directory that is missing gives an empty list.
void WidgetsTest::listing() {
    QTemporaryDir dir;
    for (const QString &name : {u"b.lrn"_s, u"A.dic"_s, u"c.LRN"_s, u"a.lrn"_s, u"notes.txt"_s,
                                u".hidden.lrn"_s, u"README"_s}) {
        writeFile(dir.filePath(name), "x");
    }
    QDir(dir.path()).mkpath(u"sub.lrn"_s);
    QDir(dir.path()).mkpath(u"Lessons"_s);
    QDir(dir.path()).mkpath(u".cache"_s);
    // A symbolic link on Unix, to a file of the same directory.
    QFile::link(dir.filePath(u"a.lrn"_s), dir.filePath(u"link.lrn"_s));

    const QStringList modules = {u"A.dic"_s, u"a.lrn"_s, u"b.lrn"_s, u"c.LRN"_s, u"link.lrn"_s};
    QCOMPARE(listFiles(dir.path(), u"*.lrn;*.dic;"), modules);
    QCOMPARE(listFiles(dir.path(), u"*.lrn;;"),
             (QStringList{u"a.lrn"_s, u"b.lrn"_s, u"c.LRN"_s, u"link.lrn"_s}));
    QCOMPARE(listFiles(dir.path(), u";"), QStringList());
    QCOMPARE(listFiles(dir.path(), u"*.*"), (modules + QStringList{u"notes.txt"_s, u"README"_s}));
    QStringList subdirectories;
    // Subdirectories are listed from the directory's bytes, without hidden ones, and sorted
    // without regard to case.
    for (const EntryName &entry : subdirectoryEntries(QFile::encodeName(dir.path()))) {
        subdirectories.push_back(entry.shown);
    }
    QCOMPARE(subdirectories, (QStringList{u"Lessons"_s, u"sub.lrn"_s}));
    QCOMPARE(listFiles(dir.filePath(u"missing"_s), u"*.*"), QStringList());
}

// Names from the disk: UTF-8 when they are valid UTF-8, else the modules'
// Windows code page, one byte a letter.
void WidgetsTest::shownNames_data() {
    // A null "name" marks a row that checks only the path.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    QTest::newRow("ASCII") << QByteArray("animals.lrn") << u"animals.lrn"_s << u"animals.lrn"_s;
    QTest::newRow("UTF-8 Cyrillic") << u"уроки.lrn"_s.toUtf8() << u"уроки.lrn"_s << u"уроки.lrn"_s;
    QTest::newRow("Windows-1251 Cyrillic")
        << cp1251(u"уроки.lrn") << u"уроки.lrn"_s << u"уроки.lrn"_s;
    // The byte has no letter in the code page, so it becomes the control character of the same
    // number.
    QTest::newRow("the byte 0x98, unassigned in the code page")
        << QByteArray("a\x98") << u"a\u0098"_s << u"a\u0098"_s;
    QTest::newRow("a UTF-8 byte-order mark is kept")
        << QByteArray("\xEF\xBB\xBFx") << u"\uFEFFx"_s << u"\uFEFFx"_s;
    // A lone lead byte is not valid UTF-8, so the whole name falls back to the code page, where
    // the byte is one letter.
    QTest::newRow("UTF-8 cut short") << QByteArray("\xD0") << u"Р"_s << u"Р"_s;
    // A path whose parts differ in encoding, one UTF-8 and one code page, is decoded part by part
    // into a single readable path.
    QTest::newRow("a path decoded name by name")
        << QByteArray("/home/") + u"ученик"_s.toUtf8() + "/" + cp1251(u"уроки") << QString()
        << u"/home/ученик/уроки"_s;
}

void WidgetsTest::shownNames() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, path);
    // Only rows that give a name check showName.
    if (!name.isNull()) {
        QCOMPARE(showName(bytes), name);
    }
    QCOMPARE(showPath(bytes), path);
}

// Entries whose names are not UTF-8 are listed by the text shown for them,
// and keep their bytes for opening.
void WidgetsTest::namesNotInUtf8() {
    // TemporaryDir, because it removes names that are not UTF-8, which QTemporaryDir would leave
    // behind.
    TemporaryDir dir;
    const QByteArray top = QFile::encodeName(dir.path());
    writeFileNamed(top + "/" + cp1251(u"птицы.lrn"), "x");
    writeFileNamed(top + "/" + cp1251(u"ёж.dic"), "x");
    writeFileNamed(top + "/" + u"рыбы.lrn"_s.toUtf8(), "x");
    QVERIFY(QDir(dir.path()).mkpath(u"Архив"_s));
    // Made with std::filesystem from raw bytes, because the name is not UTF-8 and cannot pass
    // through a QString.
    std::filesystem::create_directory((top + "/" + cp1251(u"уроки")).toStdString());

    // The results come in order of the text shown for each name, with "ёж" last. Each entry keeps
    // the exact bytes it has on disk, whichever encoding they are in.
    const QList<EntryName> files = fileEntries(top, u"*.lrn;*.dic");
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0].shown, u"птицы.lrn"_s);
    QCOMPARE(files[0].bytes, cp1251(u"птицы.lrn"));
    QCOMPARE(files[1].shown, u"рыбы.lrn"_s);
    QCOMPARE(files[1].bytes, u"рыбы.lrn"_s.toUtf8());
    QCOMPARE(files[2].shown, u"ёж.dic"_s);
    QCOMPARE(files[2].bytes, cp1251(u"ёж.dic"));
    // "Архив" is made through QDir and is therefore UTF-8; "уроки" is in the code page, and only
    // its bytes are checked.
    const QList<EntryName> directories = subdirectoryEntries(top);
    QCOMPARE(directories.size(), 2);
    QCOMPARE(directories[0].shown, u"Архив"_s);
    QCOMPARE(directories[1].shown, u"уроки"_s);
    QCOMPARE(directories[1].bytes, cp1251(u"уроки"));
}

// The directory list shows the path from the root down, then the
// subdirectories; opening an entry makes it the current directory.
void WidgetsTest::directoryList() {
    // ".git" is made so that the check can show hidden directories are left out of the list.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"lessons/week 1"_s);
    QDir(dir.path()).mkpath(u"Archive"_s);
    QDir(dir.path()).mkpath(u".git"_s);
    // directory() reports the canonical path, so the expected values are built from it.
    const QString top = QDir(dir.path()).canonicalPath();
    const QString start = QDir::currentPath();

    DirectoryList list;
    list.resize(300, 400);
    list.show();
    QSignalSpy moves(&list, &DirectoryList::directoryChanged);
    QVERIFY(list.setDirectory(dir.path()));
    QCOMPARE(list.directory(), top);
    QCOMPARE(QDir::currentPath(), top);

    const QStringList shown = entries(list);
    QStringList expected = {u"/"_s};
    // For example, a top of "/tmp/x" gives the entries "/", "tmp", "x", and then the
    // subdirectories. The entry of the current directory is the last path entry.
    expected += top.split(u'/', Qt::SkipEmptyParts);
    const qsizetype own = expected.size() - 1;
    expected += {u"Archive"_s, u"lessons"_s};
    QCOMPARE(shown, expected);
    QCOMPARE(list.currentRow(), own);

    // Opening by double click, then by Enter on the entry chosen.
    doubleClickEntry(list, u"lessons"_s);
    QCOMPARE(list.directory(), top + u"/lessons"_s);
    QCOMPARE(QDir::currentPath(), top + u"/lessons"_s);
    // The last row is "week 1", the only subdirectory of "lessons".
    list.setCurrentRow(list.count() - 1);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(QDir::currentPath(), top + u"/lessons/week 1"_s);
    list.setCurrentRow(0);
    // The keypad Enter opens an entry just as Return does; row 0 is the root.
    QTest::keyClick(&list, Qt::Key_Enter);
    QCOMPARE(list.directory(), u"/"_s);
    QCOMPARE(list.item(0)->text(), u"/"_s);
    // Four moves: the first setDirectory, the double click, Return, and Enter.
    QCOMPARE(moves.count(), 4);

    // A directory that cannot be entered leaves everything where it was.
    QVERIFY(!list.setDirectory(top + u"/missing"_s));
    QCOMPARE(list.directory(), u"/"_s);
    QCOMPARE(QDir::currentPath(), u"/"_s);
    QCOMPARE(moves.count(), 4);
    // setDirectory changes the process's current directory, so the start directory is put back for
    // the tests that follow.
    QDir::setCurrent(start);
}

// Cue paths are relative and are resolved against the current directory at each play. The test
// tries four directories: one with a good file, one with no file, one with a file cut short, and
// one with a file that is not a sound.
void WidgetsTest::cuesFollowCurrentDirectory() {
    QTemporaryDir dir;
    writeFile(dir.filePath(u"speech/right.wav"_s), silentWav());
    writeFile(dir.filePath(u"short/speech/right.wav"_s), "RIFF");
    writeFile(dir.filePath(u"broken/speech/right.wav"_s), QByteArray(100, 'x'));
    QDir(dir.path()).mkpath(u"empty"_s);
    const QString start = QDir::currentPath();

    CuePlayer player;
    QSignalSpy started(&player, &CuePlayer::started);
    QSignalSpy beeped(&player, &CuePlayer::beeped);

    QDir::setCurrent(dir.path());
    player.play(u"speech/right.wav"_s);
    // The cue is started with its absolute file URL.
    QCOMPARE(started.count(), 1);
    const QUrl played = QUrl::fromLocalFile(dir.filePath(u"speech/right.wav"_s));
    QCOMPARE(started.at(0).at(0).toUrl(), played);
    QVERIFY(readsReady(*player.findChild<QSoundEffect *>()));
    QCOMPARE(beeped.count(), 0);

    QDir::setCurrent(dir.filePath(u"empty"_s));
    player.play(u"speech/right.wav"_s);
    // A missing file is never started; a beep sounds instead.
    QCOMPARE(started.count(), 1);
    QCOMPARE(beeped.count(), 1);

    QDir::setCurrent(dir.filePath(u"short"_s));
    player.play(u"speech/right.wav"_s);
    QCOMPARE(beeped.count(), 2);

    // A file that turns out not to be a sound once it is read.
    QDir::setCurrent(dir.filePath(u"broken"_s));
    // The unreadable file is started, and its failure shows only later as a beep, so reaches waits
    // for it.
    player.play(u"speech/right.wav"_s);
    QCOMPARE(started.count(), 2);
    QVERIFY(reaches(beeped, 3));
    QDir::setCurrent(start);
}

// A cue that starts cuts off the one still playing; so does the beep that
// stands in for a missing file.
void WidgetsTest::cueCutsOffTheOneBefore() {
    // The cue lasts three seconds, so it is still playing when the next cue comes.
    QTemporaryDir dir;
    writeFile(dir.filePath(u"speech/right.wav"_s), silentWav(3000));
    const QString start = QDir::currentPath();
    QDir::setCurrent(dir.path());

    CuePlayer player;
    QSignalSpy beeped(&player, &CuePlayer::beeped);
    player.play(u"speech/right.wav"_s);
    auto *sound = player.findChild<QSoundEffect *>();
    QVERIFY(sound != nullptr);
    QVERIFY(QTest::qWaitFor([sound] { return sound->isPlaying(); }, kEventDeadline));

    // "wrong.wav" does not exist, so the beep sounds, and it must stop the sound that was playing.
    player.play(u"speech/wrong.wav"_s);
    QCOMPARE(beeped.count(), 1);
    QVERIFY(!sound->isPlaying());
    QDir::setCurrent(start);
}

// A file that could not be played is read again the next time it is due, so
// that a cue mended while the program runs is heard.
void WidgetsTest::cueFileMendedIsPlayed() {
    // While the file stays broken, each play starts the cue afresh and then beeps. Once the file
    // is rewritten as a real sound, it plays with no beep, through the same sound effect object.
    QTemporaryDir dir;
    writeFile(dir.filePath(u"speech/right.wav"_s), QByteArray(100, 'x'));
    const QString start = QDir::currentPath();
    QDir::setCurrent(dir.path());

    CuePlayer player;
    QSignalSpy started(&player, &CuePlayer::started);
    QSignalSpy beeped(&player, &CuePlayer::beeped);
    player.play(u"speech/right.wav"_s);
    QVERIFY(reaches(beeped, 1));
    auto *sound = player.findChild<QSoundEffect *>();
    QCOMPARE(sound->status(), QSoundEffect::Error);

    // Still broken: tried again, and the beep sounds again.
    player.play(u"speech/right.wav"_s);
    QVERIFY(reaches(beeped, 2));
    QCOMPARE(started.count(), 2);

    writeFile(dir.filePath(u"speech/right.wav"_s), silentWav());
    player.play(u"speech/right.wav"_s);
    QCOMPARE(started.count(), 3);
    QVERIFY(readsReady(*sound));
    QCOMPARE(beeped.count(), 2);
    QDir::setCurrent(start);
}

// A cue of a folder whose name is not UTF-8 is read through a descriptor of
// its folder, held open while the sound output may still read it; of a drill
// through many such folders only the last few stay open, and a folder whose
// descriptor was closed is opened again when its cue is next due.
void WidgetsTest::cueFoldersHeldOpenStayFew() {
    // Uses Linux's "/proc/self/fd", whose links point at canonical paths. `top` is therefore made
    // canonical, so that the prefix test below can match.
    const TemporaryDir dir;
    const QByteArray top =
        QByteArray::fromStdString(std::filesystem::canonical(dir.path().toStdString()).native());
    const QString start = QDir::currentPath();
    // The directories below `top` that this process holds open.
    const auto heldOpen = [&top] {
        int held = 0;
        for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(entry, error);
            // The "/" makes the test count only directories strictly below `top`, and not `top`
            // itself.
            held += !error && target.native().starts_with(top.toStdString() + '/') &&
                            std::filesystem::is_directory(target, error)
                        ? 1
                        : 0;
        }
        return held;
    };
    // Folder names in the code page, so no folder name is valid UTF-8.
    const auto folder = [&top](int number) {
        return top + '/' + cp1251(u"урок") + QByteArray::number(number);
    };

    CuePlayer player;
    QSignalSpy started(&player, &CuePlayer::started);
    QSignalSpy beeped(&player, &CuePlayer::beeped);
    constexpr int kFolders = 40;
    for (int number = 0; number < kFolders; ++number) {
        QVERIFY(std::filesystem::create_directories((folder(number) + "/speech").toStdString()));
        writeFileNamed(folder(number) + "/speech/right.wav", silentWav());
        // Entered by its bytes through chdir, because the name cannot pass through a QString.
        QVERIFY(::chdir(folder(number).constData()) == 0);
        player.play(u"speech/right.wav"_s);
        QCOMPARE(started.count(), number + 1);
        // The URL names a path under "/proc/self/fd", which shows the file is read through a
        // descriptor of its folder.
        QVERIFY(started.back().at(0).toUrl().path().startsWith(u"/proc/self/fd/"_s));
        QVERIFY(readsReady(*player.findChild<QSoundEffect *>()));
    }
    const int held = heldOpen();
    // After forty folders, at least one and at most sixteen folder descriptors may stay open; a
    // failure reports the count.
    QVERIFY2(held >= 1 && held <= 16, qPrintable(QString::number(held)));

    QVERIFY(::chdir(folder(0).constData()) == 0);
    // Folder 0 was passed long ago. Its cue must still start and play with no beep, and the number
    // of open folders must not grow.
    player.play(u"speech/right.wav"_s);
    QCOMPARE(started.count(), kFolders + 1);
    QVERIFY(readsReady(*player.findChild<QSoundEffect *>()));
    QCOMPARE(beeped.count(), 0);
    QCOMPARE(heldOpen(), held);
    QDir::setCurrent(start);
}

// QTEST_MAIN makes the application object and runs the test slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
