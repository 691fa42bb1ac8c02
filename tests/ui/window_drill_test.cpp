// SPDX-License-Identifier: GPL-3.0-or-later

// The drill through the whole window, driven as the user drives it: the change
// events of the drill's view, opening a module, the three answer fields, the
// direction and order buttons, the counts and the sound cues.
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/qtext.h"
#include "ui/spinfield.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>

// The cues play through the toolkit's sound output to a sound server of the
// test's own; on Windows through the system's own player, with neither.
#ifndef Q_OS_WIN
#include "tests/ui/soundready.h"
#include "tests/ui/soundserver.h"

#include <QSoundEffect>
#endif

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

namespace {

// A field of the drill's view of the window: the control that shows it, and
// its state as the drill reads it, as one comparable line.
struct ViewField {
    QString control;
    std::function<QString(const TForm1 &)> read;
};

ViewField viewText(TextField field, const QString &control) {
    auto read = [field](const DrillWindow &view) {
        return toQString(view.text(field));
    };
    return {control, read};
}

ViewField viewNumber(NumberField field, const QString &control) {
    auto read = [field](const DrillWindow &view) {
        return QString::number(view.value(field));
    };
    return {control, read};
}

// The choice list's text and the number of its entries.
ViewField viewChoiceList() {
    auto read = [](const TForm1 &form) {
        const DrillWindow &view = form;
        return u"%1, %2 entries"_s.arg(toQString(view.text(TextField::ComboBox1)))
            .arg(form.ComboBox1->count());
    };
    return {u"ComboBox1"_s, read};
}

// A write through the drill's view of the window.
using ViewWrite = std::function<void(DrillWindow &)>;

// Counts the change notices that `control` gives the window's handlers.
std::unique_ptr<QSignalSpy> changeNotices(QObject &control) {
    if (auto *choice = qobject_cast<ChoiceBox *>(&control)) {
        return std::make_unique<QSignalSpy>(choice, &ChoiceBox::userChanged);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(&control)) {
        return std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged);
    }
    auto *count = qobject_cast<SpinField *>(&control);
    if (count == nullptr) {
        qFatal("no change notice for %s", qPrintable(control.objectName()));
    }
    return std::make_unique<QSignalSpy>(count, &SpinField::changed);
}

// What the user picks from the choice list after typing.
enum class Pick { Nothing, TheAnswer, AnotherEntry };

// Key clicks that type `keys`, letter by letter.
QTestEventList typing(const QString &keys) {
    QTestEventList events;
    events.addKeyClicks(keys);
    return events;
}

} // namespace

Q_DECLARE_METATYPE(ViewField)
Q_DECLARE_METATYPE(ViewWrite)
Q_DECLARE_METATYPE(Pick)

class WindowDrillTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();

    void changeEvents_data();
    void changeEvents();
    void openModule_data();
    void openModule();
    void errorBox();

    void letterField();
    void wordField_data();
    void wordField();
    void emptyingTheWordFieldIsJudged();
    void choiceList_data();
    void choiceList();
    void choiceHintFollowsTyping();

    void directionButtons();
    void orderButtonsCanHoldNeither();
    void counts();
    void cues();

#ifndef Q_OS_WIN
private:
    // The cues' sound device, the same on every machine: whether a cue turns
    // into the beep depends on its file alone, not on the machine's sound.
    std::unique_ptr<SoundServer> m_soundServer;
#endif
};

void WindowDrillTest::initTestCase() {
#ifndef Q_OS_WIN
    m_soundServer = std::make_unique<SoundServer>();
    QVERIFY2(m_soundServer->isRunning(), qPrintable(m_soundServer->error()));
#endif
}

// The drill's view of the window raises the change handlers as the toolkit
// does: a text field or count at once inside the write and only when the
// text changes; the choice list never for the program's writes.
void WindowDrillTest::changeEvents_data() {
    QTest::addColumn<ViewField>("field");
    QTest::addColumn<ViewWrite>("first");
    QTest::addColumn<ViewWrite>("second");
    QTest::addColumn<int>("raised");
    QTest::addColumn<QString>("shown");

    const ViewField letters = viewText(TextField::Edit1, u"Edit1"_s);
    const ViewField word = viewText(TextField::Edit2, u"Edit2"_s);
    const ViewField choice = viewChoiceList();
    const ViewField right = viewNumber(NumberField::SpinEdit5, u"SpinEdit5"_s);
    const ViewField wrong = viewNumber(NumberField::SpinEdit6, u"SpinEdit6"_s);
    const auto text = [](TextField field, const QString &value) -> ViewWrite {
        return [field, value](DrillWindow &view) {
            view.setText(field, toText(value));
        };
    };
    const auto number = [](NumberField field, std::int32_t value) -> ViewWrite {
        return [field, value](DrillWindow &view) {
            view.setValue(field, value);
        };
    };
    const ViewWrite refill = [](DrillWindow &view) {
        view.setChoices({u"a", u"b", u"c", u"d", u"e", u"f"});
    };

    QTest::newRow("letter field: a new text raises")
        << letters << text(TextField::Edit1, u"a"_s) << text(TextField::Edit1, u"ab"_s) << 1
        << u"ab"_s;
    QTest::newRow("letter field: the same text raises nothing")
        << letters << text(TextField::Edit1, u"a"_s) << text(TextField::Edit1, u"a"_s) << 0
        << u"a"_s;
    QTest::newRow("word field: emptying raises") << word << text(TextField::Edit2, u"word"_s)
                                                 << text(TextField::Edit2, {}) << 1 << QString();
    QTest::newRow("word field: empty again raises nothing")
        << word << text(TextField::Edit2, {}) << text(TextField::Edit2, {}) << 0 << QString();
    QTest::newRow("choice list: the program's text raises nothing")
        << choice << text(TextField::ComboBox1, u"a"_s) << text(TextField::ComboBox1, u"b"_s) << 0
        << u"b, 0 entries"_s;
    QTest::newRow("choice list: refilled entries raise nothing")
        << choice << text(TextField::ComboBox1, u"shown"_s) << refill << 0 << u"shown, 6 entries"_s;
    QTest::newRow("right count: a new value raises")
        << right << number(NumberField::SpinEdit5, 1) << number(NumberField::SpinEdit5, 2) << 1
        << u"2"_s;
    QTest::newRow("right count: the same value raises nothing")
        << right << number(NumberField::SpinEdit5, 3) << number(NumberField::SpinEdit5, 3) << 0
        << u"3"_s;
    QTest::newRow("wrong count: a new value raises")
        << wrong << number(NumberField::SpinEdit6, 0) << number(NumberField::SpinEdit6, -4) << 1
        << u"-4"_s;
}

void WindowDrillTest::changeEvents() {
    QFETCH(ViewField, field);
    QFETCH(ViewWrite, first);
    QFETCH(ViewWrite, second);
    QFETCH(int, raised);
    QFETCH(QString, shown);

    DrillWindow &view = *m_form;
    const std::unique_ptr<QSignalSpy> notices = changeNotices(control<QObject>(field.control));
    first(view);
    notices->clear();
    second(view);
    QCOMPARE(notices->count(), raised);
    QCOMPARE(field.read(*m_form), shown);
}

// How a module is chosen and what the window shows afterwards.
void WindowDrillTest::openModule_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<QString>("secondCaption");
    QTest::addColumn<QString>("box");

    QTest::newRow("a module by the button") << "animals.lrn" << false << "3"
                                            << "Английский"
                                            << "Русский"
                                            << "";
    QTest::newRow("a module by double click") << "animals.lrn" << true << "3"
                                              << "Английский"
                                              << "Русский"
                                              << "";
    QTest::newRow("a dictionary by double click") << "colours.dic" << true << "2"
                                                  << "Английские слова (латиница)"
                                                  << "Русские слова (кирилица)"
                                                  << "";
    QTest::newRow("an extension in capitals, by the button") << "UPPER.LRN" << false << "3"
                                                             << "A"
                                                             << "B"
                                                             << "";
    QTest::newRow("an extension in capitals, by double click") << "UPPER.LRN" << true << "3"
                                                               << "A"
                                                               << "B"
                                                               << "";
    QTest::newRow("no file selected, by the button") << "" << false << "0"
                                                     << ""
                                                     << ""
                                                     << "Файл не выбран";
    QTest::newRow("no file selected, by double click") << "" << true << "0"
                                                       << ""
                                                       << ""
                                                       << "Файл не выбран";
}

void WindowDrillTest::openModule() {
    QFETCH(QString, file);
    QFETCH(bool, doubleClick);
    QFETCH(QString, count);
    QFETCH(QString, firstCaption);
    QFETCH(QString, secondCaption);
    QFETCH(QString, box);

    FileList &files = *m_form->FileListBox1;
    const QList<SeenBox> boxes = answeringBoxes([&] {
        if (file.isEmpty() && doubleClick) {
            // Below the last entry: the double click selects nothing.
            const QPoint below(files.viewport()->width() / 2, files.viewport()->height() - 4);
            QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, below);
        } else if (doubleClick) {
            doubleClickEntry(files, file);
        } else {
            if (!file.isEmpty()) {
                select(file);
            }
            click(*m_form->Button1);
        }
    });

    QCOMPARE(m_form->SpinEdit2->text(), count);
    QCOMPARE(m_form->RadioButton1->text(), firstCaption);
    QCOMPARE(m_form->RadioButton2->text(), secondCaption);
    if (box.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].title, u"Информация"_s);
        QCOMPARE(boxes[0].text, box);
    }
    if (count != u"0"_s) {
        // The first question: a prompt of the second side, the mask of its
        // answer, six candidates.
        const QString mask = m_form->Label1->text();
        QVERIFY(m_form->Label2->text() != QString(38, u'?'));
        QVERIFY(!mask.isEmpty());
        QCOMPARE(mask, QString(mask.size(), u'?'));
        QCOMPARE(m_form->ComboBox1->count(), 6);
        QCOMPARE(m_form->Label2->size(), m_form->Label2->sizeHint());
    } else {
        QCOMPARE(m_form->Label2->text(), QString(38, u'?'));
        QCOMPARE(m_form->ComboBox1->count(), 0);
    }
}

void WindowDrillTest::errorBox() {
    select(u"animals.lrn"_s);
    QVERIFY(QFile::remove(m_dir->filePath(u"animals.lrn"_s)));
    const QList<SeenBox> boxes = answeringBoxes([&] { click(*m_form->Button1); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].title, QGuiApplication::applicationDisplayName());
    QCOMPARE(boxes[0].text, u"The specified file was not found."_s);
    QCOMPARE(m_form->SpinEdit2->text(), u"0"_s);
}

// Letters typed into the letter field open the closed places that hold them;
// the last one counts the answer and moves on.
void WindowDrillTest::letterField() {
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);

    QTest::keyClicks(m_form->Edit1, u"x"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    QTest::keyClicks(m_form->Edit1, u"T"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    QTest::keyClicks(m_form->Edit1, u"t"_s);
    QCOMPARE(m_form->Label1->text(), u"??t"_s);
    // A deletion tests the new last letter again; the caret in the middle
    // changes which letter is last only by what stands at the end.
    QTest::keyClick(m_form->Edit1, Qt::Key_Backspace);
    QCOMPARE(m_form->Edit1->text(), u"xT"_s);
    QTest::keyClick(m_form->Edit1, Qt::Key_Home);
    QTest::keyClicks(m_form->Edit1, u"c"_s);
    QCOMPARE(m_form->Label1->text(), u"??t"_s);
    QTest::keyClick(m_form->Edit1, Qt::Key_End);
    QTest::keyClicks(m_form->Edit1, u"c"_s);
    QCOMPARE(m_form->Label1->text(), u"c?t"_s);
    QCOMPARE(m_form->SpinEdit5->text(), u"0"_s);

    QTest::keyClicks(m_form->Edit1, u"a"_s);
    QCOMPARE(m_form->SpinEdit5->text(), u"1"_s);
    QCOMPARE(m_form->Label3->text(), u"100%"_s);
    QCOMPARE(m_form->Edit1->text(), QString());
    QCOMPARE(m_form->Label2->text(), u"пёс"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
}

// The word field counts the moment its text equals the answer.
void WindowDrillTest::wordField_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("left");

    QTestEventList slip = typing(u"cax"_s);
    slip.addKeyClick(Qt::Key_Backspace);
    slip.addKeyClicks(u"t"_s);

    QTest::newRow("the whole answer") << typing(u"cat"_s) << 1 << "";
    QTest::newRow("the answer in capitals") << typing(u"CAT"_s) << 0 << "CAT";
    QTest::newRow("another word") << typing(u"cap"_s) << 0 << "cap";
    QTest::newRow("a space after it") << typing(u"ca t"_s) << 0 << "ca t";
    QTest::newRow("a slip mended by Backspace") << slip << 1 << "";
}

void WindowDrillTest::wordField() {
    QFETCH(QTestEventList, keys);
    QFETCH(int, right);
    QFETCH(QString, left);

    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    keys.simulate(m_form->Edit2);
    QCOMPARE(m_form->SpinEdit5->value(), right);
    QCOMPARE(m_form->Edit2->text(), left);
    QCOMPARE(m_form->Label2->text(), right == 1 ? u"пёс"_s : u"кот"_s);
    QCOMPARE(m_form->SpinEdit6->value(), 0);
}

// The program's emptying of the word field is a change like a typed one: when
// the next answer is empty, it counts at once.
void WindowDrillTest::emptyingTheWordFieldIsJudged() {
    writeFile(m_dir->filePath(u"gaps.lrn"_s),
              lrnModule(u"A"_s, u"B"_s, {{u"cat"_s, u"кот"_s}, {{}, u"пусто"_s}}));
    // A new filter choice makes the file list read the directory again.
    m_form->FilterComboBox1->setCurrentIndex(1);
    m_form->FilterComboBox1->setCurrentIndex(0);
    open(u"gaps.lrn"_s);
    click(*m_form->RadioButton3);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);
    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 2);
    QCOMPARE(m_form->Label2->text(), u"пусто"_s);
    QCOMPARE(m_form->Edit2->text(), QString());
}

// Typing into and picking from the choice list; every change the user makes
// is judged, the program's refill after a right answer is not.
void WindowDrillTest::choiceList_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("typed"); // what the list shows after the keys
    QTest::addColumn<Pick>("picked");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("percent");

    QTestEventList deletion = typing(u"C"_s);
    deletion.addKeyClick(Qt::Key_Backspace);

    QTest::newRow("the answer's first letter completes to it")
        << typing(u"c"_s) << "" << Pick::Nothing << 1 << 0 << "100%";
    QTest::newRow("the first letter in capitals completes to a wrong text")
        << typing(u"C"_s) << "Cat" << Pick::Nothing << 0 << 1 << "0%";
    QTest::newRow("a deletion is judged too") << deletion << "C" << Pick::Nothing << 0 << 2 << "0%";
    QTest::newRow("picking the answer")
        << QTestEventList() << "" << Pick::TheAnswer << 1 << 0 << "100%";
    QTest::newRow("picking another entry")
        << QTestEventList() << "" << Pick::AnotherEntry << 0 << 1 << "0%";
}

void WindowDrillTest::choiceList() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, typed);
    QFETCH(Pick, picked);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, percent);

    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    ChoiceBox &box = *m_form->ComboBox1;
    const QString answer = answerTo(m_form->Label2->text());
    QCOMPARE(answer, u"cat"_s);
    // The answer stands after the first entry, which may hold it too.
    int answerEntry = 1;
    while (answerEntry < box.count() && box.itemText(answerEntry) != answer) {
        ++answerEntry;
    }
    QVERIFY(answerEntry < box.count());
    int otherEntry = 0;
    while (box.itemText(otherEntry) == answer) {
        ++otherEntry;
    }
    QSignalSpy cues(m_form->findChild<CuePlayer *>(), &CuePlayer::started);

    keys.simulate(&box);
    QCOMPARE(box.currentText(), typed);
    switch (picked) {
    case Pick::Nothing:
        break;
    case Pick::TheAnswer:
        pick(box, answerEntry);
        break;
    case Pick::AnotherEntry:
        pick(box, otherEntry);
        break;
    }
    QCOMPARE(m_form->SpinEdit5->value(), right);
    QCOMPARE(m_form->SpinEdit6->value(), wrong);
    QCOMPARE(m_form->Label3->text(), percent);
    QCOMPARE(cues.count(), right + wrong);
    if (right == 1) {
        QCOMPARE(box.currentText(), QString());
        QCOMPARE(m_form->Label2->text(), u"пёс"_s);
        QVERIFY(box.findText(u"dog"_s) >= 0);
    } else {
        QCOMPARE(m_form->Label2->text(), u"кот"_s);
    }
}

// The choice list's hint is the text highlighted when the latest key was typed.
void WindowDrillTest::choiceHintFollowsTyping() {
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    ChoiceBox &box = *m_form->ComboBox1;
    QTest::keyClicks(&box, u"x"_s);
    QCOMPARE(hintAt(box, {5, 5}), QString());
    box.setTextQuietly(QString());
    QTest::keyClicks(&box, u"C"_s);
    QCOMPARE(box.selectedText(), u"at"_s);
    QCOMPARE(hintAt(box, {5, 5}), QString());
    QTest::keyClicks(&box, u"a"_s);
    QCOMPARE(hintAt(box, {5, 5}), u"at"_s);
    QCOMPARE(hintAt(*box.lineEdit(), {5, 5}), u"at"_s);
}

// Selecting the other direction asks the same pair the other way round and
// empties the word field; a selected button clicked again does nothing.
void WindowDrillTest::directionButtons() {
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    QTest::keyClicks(m_form->Edit2, u"ca"_s);

    click(*m_form->RadioButton1);
    QVERIFY(m_form->RadioButton1->isChecked());
    QVERIFY(!m_form->RadioButton2->isChecked());
    QCOMPARE(m_form->Label2->text(), u"cat"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    QCOMPARE(m_form->Edit2->text(), QString());
    QVERIFY(m_form->ComboBox1->findText(u"кот"_s) >= 0);

    const QStringList before = entries(*m_form->ComboBox1);
    typeText(*m_form->Edit2, u"к"_s);
    click(*m_form->RadioButton1);
    QCOMPARE(m_form->Edit2->text(), u"к"_s);
    QCOMPARE(entries(*m_form->ComboBox1), before);

    // The hint of the panel shows over its buttons.
    QCOMPARE(hintAt(*m_form->RadioButton1, {4, 4}), u"Выберете по какому разделу будут вопросы"_s);
}

// The program may leave an order group with neither button selected: then a
// right answer is counted, but nothing new is presented.
void WindowDrillTest::orderButtonsCanHoldNeither() {
    open(u"animals.lrn"_s);
    setSelected(*m_form->RadioButton3, true);
    QVERIFY(!m_form->RadioButton4->isChecked());
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    const QStringList before = entries(*m_form->ComboBox1);
    setSelected(*m_form->RadioButton3, false);
    QCOMPARE(entries(*m_form->ComboBox1), before);
    QVERIFY(!m_form->RadioButton3->isChecked());
    QVERIFY(!m_form->RadioButton4->isChecked());
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 1);
    QCOMPARE(m_form->Edit2->text(), u"cat"_s);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    click(*m_form->RadioButton4);
    QVERIFY(m_form->RadioButton4->isChecked());
    QVERIFY(kAnimals.contains({answerTo(m_form->Label2->text()), m_form->Label2->text()}));
}

// Counts typed by the user bring the percentage up to date at once.
void WindowDrillTest::counts() {
    SpinField &right = *m_form->SpinEdit5;
    SpinField &wrong = *m_form->SpinEdit6;
    right.selectAll();
    QTest::keyClicks(&right, u"5"_s);
    QCOMPARE(m_form->Label3->text(), u"100%"_s);
    wrong.selectAll();
    QTest::keyClicks(&wrong, u"-"_s);
    QCOMPARE(m_form->Label3->text(), u"100%"_s);
    QTest::keyClicks(&wrong, u"1"_s);
    QCOMPARE(m_form->Label3->text(), u"125%"_s);
    QTest::keyClick(&wrong, Qt::Key_Down);
    QCOMPARE(m_form->Label3->text(), u"167%"_s);
    QCOMPARE(m_form->Label3->size(), m_form->Label3->sizeHint());
}

// The cues are looked up below the current directory when they are due, and
// only with sound on.
void WindowDrillTest::cues() {
    auto &player = *m_form->findChild<CuePlayer *>();
    QSignalSpy started(&player, &CuePlayer::started);
    QSignalSpy beeped(&player, &CuePlayer::beeped);
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);

    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toUrl(), QUrl::fromLocalFile(m_top + u"/speech/right.wav"_s));
#ifndef Q_OS_WIN
    const auto *sound = player.findChild<QSoundEffect *>();
    QVERIFY(sound != nullptr);
    QVERIFY(readsReady(*sound));
#endif
    QTest::keyClicks(m_form->ComboBox1, u"x"_s);
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toUrl(), QUrl::fromLocalFile(m_top + u"/speech/wrong.wav"_s));
#ifndef Q_OS_WIN
    QVERIFY(readsReady(*sound));
#endif
    QCOMPARE(beeped.count(), 0);

    // A directory without the cues: the beep stands in for the missing file;
    // on Windows the system's player is given it and sounds its default sound.
#ifdef Q_OS_WIN
    const int missingStarted = 1;
#else
    const int missingStarted = 0;
#endif
    doubleClickEntry(*m_form->DirectoryListBox1, u"lessons"_s);
    QTest::keyClicks(m_form->Edit2, u"dog"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 2);
    QCOMPARE(started.count(), 2 + missingStarted);
    QCOMPARE(beeped.count(), 1 - missingStarted);

    click(*m_form->CheckBox1);
    QVERIFY(!m_form->CheckBox1->isChecked());
    QTest::keyClicks(m_form->Edit2, u"horse"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 3);
    QCOMPARE(started.count(), 2 + missingStarted);
    QCOMPARE(beeped.count(), 1 - missingStarted);
}

QTEST_MAIN(WindowDrillTest)
#include "window_drill_test.moc"
