// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader reads it through the toolkit's accessibility,
// with a module open: the names, roles, descriptions and states of the
// controls, the labels of the browser's drop-down lists and of the font
// dialog's lists, the numbers that the spin fields hold, the names of the
// direction buttons, how the mask is spoken, and a name of its own for every
// control that takes the focus.
#include "tests/ui/uifixtures.h"
#include "ui/accessibility.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/kvizor02.h"
#include "ui/qtext.h"
#include "ui/spinfield.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::SpinField;
using kvizor::ui::spokenMask;

namespace {

constexpr qint64 kLowest = std::numeric_limits<std::int32_t>::min();
constexpr qint64 kHighest = std::numeric_limits<std::int32_t>::max();

// What a screen reader reads for `widget`; the test stops when there is nothing.
QAccessibleInterface &readerOf(QWidget &widget) {
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&widget);
    if (read == nullptr) {
        qFatal("nothing to read for %s", qPrintable(widget.objectName()));
    }
    return *read;
}

// The controls of `window` that take the focus themselves, by the keyboard or
// a click; parts that hand the focus on to their control (the edits of the
// spin fields and of the choice list) are read as part of it.
QList<QWidget *> focusableControls(QWidget &window) {
    QList<QWidget *> found;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() == &window && widget->isVisibleTo(&window) &&
            widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr) {
            found.push_back(widget);
        }
    }
    return found;
}

} // namespace

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();

    void names_data();
    void names();
    void states_data();
    void states();
    void dropDownListsAreLabelled_data();
    void dropDownListsAreLabelled();
    void directionButtonNames_data();
    void directionButtonNames();
    void directionButtonsOfADictionaryInOneScript();
    void answerFieldsDescribeTheQuestion();
    void choiceListKeepsItsNameAfterAPick_data();
    void choiceListKeepsItsNameAfterAPick();
    void spokenMasks_data();
    void spokenMasks();
    void fontDialogListsAreNamed();
    void numbers_data();
    void numbers();
    void numberSetByAScreenReader_data();
    void numberSetByAScreenReader();
    void textOfASpinField_data();
    void textOfASpinField();
    void focusableControlsHaveNamesOfTheirOwn_data();
    void focusableControlsHaveNamesOfTheirOwn();

private:
    QWidget &reader(const QString &name, bool editPart);
    SpinField &spinField(const QString &name) { return control<SpinField>(name); }
    void typeInto(SpinField &field, const QString &text);
};

// Every case reads the window with the animals module open.
void AccessibilityTest::init() {
    WindowFixture::init();
    open(u"animals.lrn"_s);
    QCOMPARE(m_form->SpinEdit2->text(), QString::number(kAnimals.size()));
}

// The control named `name`, or its edit part; the notes memo is shown first,
// as a right click on the choice list shows it.
QWidget &AccessibilityTest::reader(const QString &name, bool editPart) {
    if (name == u"Memo1"_s && m_form->Memo1 == nullptr) {
        rightClickChoices(*m_form);
    }
    if (editPart) {
        return *control<QComboBox>(name).lineEdit();
    }
    return control<QWidget>(name);
}

// Types `text` over the whole text of `field`, which keeps the focus.
void AccessibilityTest::typeInto(SpinField &field, const QString &text) {
    field.setFocus();
    QVERIFY(QTest::qWaitFor([&field] { return field.hasFocus(); }, kEventDeadline));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
    QCOMPARE(field.text(), text);
}

// Each control is read by its role and name, with a description: its hint,
// unless the control says more of itself.
void AccessibilityTest::names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("editPart");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hint");

    const QAccessible::Role spin = QAccessible::SpinBox;
    const QString choices = u"Выбор правильного ответа из случайного набора"_s;
    QTest::newRow("right count") << u"SpinEdit5"_s << false << spin << u"Правильные ответы"_s
                                 << u"Правильные ответы"_s << u"Правильные ответы"_s;
    QTest::newRow("wrong count") << u"SpinEdit6"_s << false << spin << u"Неправильные ответы"_s
                                 << u"Неправильные ответы"_s << u"Неправильные ответы"_s;
    QTest::newRow("word count, which says it is read-only")
        << u"SpinEdit2"_s << false << spin << u"Количество слов в модуле"_s
        << u"Только для чтения"_s << QString();
    QTest::newRow("gap field") << u"SpinEdit1"_s << false << spin
                               << u"Закрыть буквы с промежутком"_s
                               << u"Промежуток между вопросами"_s
                               << u"Промежуток между вопросами"_s;
    QTest::newRow("run field") << u"SpinEdit3"_s << false << spin << u"Закрыть буквы n раз подряд"_s
                               << u"Количество вопросов"_s << u"Количество вопросов"_s;
    QTest::newRow("file list") << u"FileListBox1"_s << false << QAccessible::List
                               << u"Список модулей"_s << QString() << QString();
    QTest::newRow("directory list") << u"DirectoryListBox1"_s << false << QAccessible::List
                                    << u"Список каталогов"_s << QString() << QString();
    QTest::newRow("font size scroll bar")
        << u"ScrollBar1"_s << false << QAccessible::ScrollBar
        << u"Размер шрифтов для полей со словами"_s << u"Размер шрифтов для полей со словами"_s
        << u"Размер шрифтов для полей со словами"_s;
    QTest::newRow("choice list, which describes the question")
        << u"ComboBox1"_s << false << QAccessible::ComboBox << choices << u"(question)"_s
        << QString();
    QTest::newRow("choice list's edit part")
        << u"ComboBox1"_s << true << QAccessible::EditableText << choices << QString() << QString();
    QTest::newRow("letter field, which describes the question")
        << u"Edit1"_s << false << QAccessible::EditableText
        << u"Ввод букв содержащихся в слове в произвольном порядке"_s << u"(question)"_s
        << QString();
    QTest::newRow("word field, which describes the question")
        << u"Edit2"_s << false << QAccessible::EditableText << u"Ввести слово целиком"_s
        << u"(question)"_s << QString();
    QTest::newRow("group of the letter field, by its own title")
        << u"GroupBox4"_s << false << QAccessible::Grouping
        << u"Ввод букв содержащихся в слове в произвольном порядке"_s << QString() << QString();
    QTest::newRow("group of the word field, by its own title")
        << u"GroupBox5"_s << false << QAccessible::Grouping << u"Ввести слово целиком"_s
        << QString() << QString();
    QTest::newRow("group of the order buttons") << u"Panel1"_s << false << QAccessible::Grouping
                                                << u"Порядок вопросов"_s << QString() << QString();
    QTest::newRow("group of the direction buttons")
        << u"Panel2"_s << false << QAccessible::Grouping << u"Раздел вопросов"_s
        << u"Выберете по какому разделу будут вопросы"_s
        << u"Выберете по какому разделу будут вопросы"_s;
    QTest::newRow("percentage, described by its group's caption")
        << u"Label3"_s << false << QAccessible::StaticText << u"0%"_s
        << u"Процент правильных ответов"_s << QString();
    QTest::newRow("notes memo") << u"Memo1"_s << false << QAccessible::EditableText << u"Заметки"_s
                                << QString() << QString();
}

void AccessibilityTest::names() {
    QFETCH(QString, control);
    QFETCH(bool, editPart);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, hint);

    if (description == u"(question)"_s) {
        const QString prompt = m_form->Label2->text();
        description = u"Вопрос, %1. Ответ, закрыто %2."_s.arg(prompt).arg(answerTo(prompt).size());
    }
    QWidget &widget = reader(control, editPart);
    QAccessibleInterface &read = readerOf(widget);
    QCOMPARE(read.role(), role);
    QCOMPARE(read.text(QAccessible::Name), name);
    QCOMPARE(read.text(QAccessible::Description), description);
    QCOMPARE(widget.toolTip(), hint);
}

// A screen reader knows which fields the user may change: the word count is
// read-only, the others are editable.
void AccessibilityTest::states_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("word count") << u"SpinEdit2"_s << true;
    QTest::newRow("gap field") << u"SpinEdit1"_s << false;
    QTest::newRow("run field") << u"SpinEdit3"_s << false;
    QTest::newRow("right count") << u"SpinEdit5"_s << false;
}

void AccessibilityTest::states() {
    QFETCH(QString, control);
    QFETCH(bool, readOnly);

    SpinField &field = spinField(control);
    const QAccessible::State state = readerOf(field).state();
    QCOMPARE(bool(state.readOnly), readOnly);
    QCOMPARE(bool(state.editable), !readOnly);
    QCOMPARE(bool(state.focusable), true);

    // Edits through a screen reader change an editable field only.
    const QString before = field.text();
    readerOf(field).editableTextInterface()->insertText(0, u"7"_s);
    QCOMPARE(field.text(), readOnly ? before : u"7"_s + before);
}

// A drop-down list of the browser is read by its text, and what it is by the
// label that names it; the label is never shown.
void AccessibilityTest::dropDownListsAreLabelled_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");

    QTest::newRow("drive list") << u"DriveComboBox1"_s << u"Список дисков"_s;
    QTest::newRow("filter list") << u"FilterComboBox1"_s << u"Фильтр списка модулей"_s;
}

void AccessibilityTest::dropDownListsAreLabelled() {
    QFETCH(QString, control);
    QFETCH(QString, label);

    auto &box = this->control<QComboBox>(control);
    QStringList labels;
    for (const auto &[other, relation] : readerOf(box).relations(QAccessible::Label)) {
        labels.push_back(other->text(QAccessible::Name));
        QVERIFY(!qobject_cast<QWidget *>(other->object())->isVisible());
    }
    QCOMPARE(labels, QStringList{label});
}

// A direction button is read by its caption when the caption tells it from
// the other; else by which side it asks.
void AccessibilityTest::directionButtonNames_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");

    QTest::newRow("two captions") << u"Английский"_s << u"Русский"_s << u"Английский"_s
                                  << u"Русский"_s;
    QTest::newRow("no captions, as before a module is opened")
        << QString() << QString() << u"Первый раздел"_s << u"Второй раздел"_s;
    QTest::newRow("the same caption twice")
        << u"Английские слова (латиница)"_s << u"Английские слова (латиница)"_s
        << u"Английские слова (латиница), первый раздел"_s
        << u"Английские слова (латиница), второй раздел"_s;
    QTest::newRow("one caption") << u"Слова"_s << QString() << u"Слова"_s << u"Второй раздел"_s;
}

void AccessibilityTest::directionButtonNames() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);

    m_form->setCaption(kvizor::Caption::RadioButton1, kvizor::ui::toText(first));
    m_form->setCaption(kvizor::Caption::RadioButton2, kvizor::ui::toText(second));
    QCOMPARE(m_form->RadioButton1->text(), first);
    QCOMPARE(m_form->RadioButton2->text(), second);
    QCOMPARE(readerOf(*m_form->RadioButton1).text(QAccessible::Name), firstName);
    QCOMPARE(readerOf(*m_form->RadioButton2).text(QAccessible::Name), secondName);
}

// A dictionary whose two sides are in Latin letters names both sides alike;
// its direction buttons are read apart all the same.
void AccessibilityTest::directionButtonsOfADictionaryInOneScript() {
    writeFile(m_dir->filePath(u"latin/latin.dic"_s), "red=rot\nblue=blau\n");
    QVERIFY(m_form->DirectoryListBox1->setDirectory(m_top + u"/latin"_s));
    open(u"latin.dic"_s);
    QCOMPARE(m_form->RadioButton1->text(), m_form->RadioButton2->text());
    const QString first = readerOf(*m_form->RadioButton1).text(QAccessible::Name);
    const QString second = readerOf(*m_form->RadioButton2).text(QAccessible::Name);
    QCOMPARE(first, m_form->RadioButton1->text() + u", первый раздел"_s);
    QCOMPARE(second, m_form->RadioButton2->text() + u", второй раздел"_s);
}

// Each answer field describes the question on screen and its mask as spoken;
// an answer given in one field has the others describe the next question,
// and the field itself describes it once entered again.
void AccessibilityTest::answerFieldsDescribeTheQuestion() {
    const auto described = [this] {
        const QString prompt = m_form->Label2->text();
        return u"Вопрос, %1. Ответ, %2."_s.arg(prompt, spokenMask(m_form->Label1->text()));
    };
    const QList<QWidget *> fields = {m_form->Edit1, m_form->Edit2, m_form->ComboBox1};
    for (QWidget *field : fields) {
        QCOMPARE(readerOf(*field).text(QAccessible::Description), described());
    }
    const QString first = m_form->Label2->text();
    m_form->Edit2->setFocus();
    QVERIFY(QTest::qWaitFor([this] { return m_form->Edit2->hasFocus(); }, kEventDeadline));
    typeText(*m_form->Edit2, answerTo(first));
    QCOMPARE(m_form->SpinEdit5->value(), 1);
    QCOMPARE(readerOf(*m_form->Edit1).text(QAccessible::Description), described());
    QCOMPARE(readerOf(*m_form->ComboBox1).text(QAccessible::Description), described());
    m_form->Edit1->setFocus();
    m_form->Edit2->setFocus();
    QVERIFY(QTest::qWaitFor([this] { return m_form->Edit2->hasFocus(); }, kEventDeadline));
    QCOMPARE(readerOf(*m_form->Edit2).text(QAccessible::Description), described());
}

// After a pick the choice list is still read by its caption: its edit part,
// which has the focus, by its name; the list itself, whose name the toolkit
// on Linux makes the text picked, by the group that labels it.
void AccessibilityTest::choiceListKeepsItsNameAfterAPick_data() {
    QTest::addColumn<bool>("right");

    QTest::newRow("a right pick") << true;
    QTest::newRow("a wrong pick") << false;
}

void AccessibilityTest::choiceListKeepsItsNameAfterAPick() {
    QFETCH(bool, right);

    QComboBox &choices = *m_form->ComboBox1;
    const QString answer = answerTo(m_form->Label2->text());
    int entry = 0;
    while (entry < choices.count() && (choices.itemText(entry) == answer) != right) {
        ++entry;
    }
    QVERIFY(entry < choices.count());
    pick(choices, entry);
    QCOMPARE(right ? m_form->SpinEdit5->value() : m_form->SpinEdit6->value(), 1);
    const QString caption = u"Выбор правильного ответа из случайного набора"_s;
    QCOMPARE(readerOf(*choices.lineEdit()).text(QAccessible::Name), caption);
    QStringList labels;
    for (const auto &[other, relation] : readerOf(choices).relations(QAccessible::Label)) {
        labels.push_back(other->text(QAccessible::Name));
    }
    QCOMPARE(labels, QStringList{caption});
}

// The open letters are spelt out, each run of closed ones counted.
void AccessibilityTest::spokenMasks_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("all closed") << u"???"_s << u"закрыто 3"_s;
    QTest::newRow("all open") << u"cat"_s << u"c a t"_s;
    QTest::newRow("one closed between open ones") << u"c?t"_s << u"c, закрыто 1, t"_s;
    QTest::newRow("runs") << u"ca???e??"_s << u"c a, закрыто 3, e, закрыто 2"_s;
    QTest::newRow("closed first") << u"??ка"_s << u"закрыто 2, к а"_s;
    QTest::newRow("a space") << u"ice c?eam"_s << u"i c e пробел c, закрыто 1, e a m"_s;
    QTest::newRow("nothing") << QString() << QString();
}

void AccessibilityTest::spokenMasks() {
    QFETCH(QString, mask);
    QFETCH(QString, spoken);

    QCOMPARE(spokenMask(mask), spoken);
}

// The font dialog's face, style and size lists are read by the labels above
// them, each by a name of its own.
void AccessibilityTest::fontDialogListsAreNamed() {
    QStringList names;
    QSet<QString> labels;
    const auto readTheLists = [&](QWidget &dialog) {
        const auto &fonts = *dialog.findChild<QFontDialog *>();
        for (const QLabel *label : fonts.findChildren<QLabel *>()) {
            labels.insert(QString(label->text()).remove(u'&'));
        }
        for (QListView *list : fonts.findChildren<QListView *>(Qt::FindDirectChildrenOnly)) {
            names.push_back(readerOf(*list).text(QAccessible::Name));
        }
        static_cast<QDialog &>(dialog).reject();
    };
    QVERIFY(usingDialog([this] { click(*m_form->Button2); }, readTheLists));
    QCOMPARE(names.size(), 3);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
    for (const QString &name : names) {
        QVERIFY2(labels.contains(name), qPrintable(name));
    }
}

// The number a spin field holds, as the field reads it, with its range.
void AccessibilityTest::numbers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input"); // "" leaves the field as it is
    QTest::addColumn<bool>("typed");    // typed by the user, else set by the program
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");

    QTest::newRow("word count of the module open")
        << u"SpinEdit2"_s << QString() << false << qint64{kAnimals.size()} << qint64{0}
        << qint64{10'000'000};
    QTest::newRow("gap set by the program")
        << u"SpinEdit1"_s << u"7"_s << false << qint64{7} << qint64{0} << qint64{255};
    QTest::newRow("run at its start")
        << u"SpinEdit3"_s << QString() << false << qint64{1} << qint64{1} << qint64{255};
    QTest::newRow("run typed beyond its range, still focused")
        << u"SpinEdit3"_s << u"300"_s << true << qint64{300} << qint64{1} << qint64{255};
    QTest::newRow("gap typed as a sign alone reads its minimum")
        << u"SpinEdit1"_s << u"-"_s << true << qint64{0} << qint64{0} << qint64{255};
    QTest::newRow("run typed as a sign alone reads its minimum")
        << u"SpinEdit3"_s << u"-"_s << true << qint64{1} << qint64{1} << qint64{255};
    QTest::newRow("right count at the top of the 32-bit range")
        << u"SpinEdit5"_s << u"2147483647"_s << false << kHighest << kLowest << kHighest;
    QTest::newRow("wrong count below zero")
        << u"SpinEdit6"_s << u"-5"_s << false << qint64{-5} << kLowest << kHighest;
    QTest::newRow("right count typed")
        << u"SpinEdit5"_s << u"42"_s << true << qint64{42} << kLowest << kHighest;
}

void AccessibilityTest::numbers() {
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(bool, typed);
    QFETCH(qint64, value);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);

    SpinField &field = spinField(control);
    if (typed) {
        typeInto(field, input);
    } else if (!input.isEmpty()) {
        field.setValue(input.toInt());
    }
    QAccessibleValueInterface *number = readerOf(field).valueInterface();
    QVERIFY(number != nullptr);
    QVERIFY(number->currentValue().isValid());
    QCOMPARE(number->currentValue().toDouble(), double(value));
    QCOMPARE(number->currentValue().toDouble(), double(field.value()));
    QVERIFY(number->minimumValue().isValid());
    QCOMPARE(number->minimumValue().toDouble(), double(minimum));
    QVERIFY(number->maximumValue().isValid());
    QCOMPARE(number->maximumValue().toDouble(), double(maximum));
}

// A number set through the Value interface is set as the program sets it,
// brought into the field's range, and a read-only field keeps its own.
void AccessibilityTest::numberSetByAScreenReader_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("given");
    QTest::addColumn<QString>("shown");

    QTest::newRow("gap within its range") << u"SpinEdit1"_s << 12.0 << u"12"_s;
    QTest::newRow("gap above its range") << u"SpinEdit1"_s << 300.0 << u"255"_s;
    QTest::newRow("run below its range") << u"SpinEdit3"_s << -4.0 << u"1"_s;
    QTest::newRow("a fraction rounds") << u"SpinEdit3"_s << 6.6 << u"7"_s;
    QTest::newRow("right count at the top of the 32-bit range")
        << u"SpinEdit5"_s << 2147483647.0 << u"2147483647"_s;
    QTest::newRow("wrong count below zero") << u"SpinEdit6"_s << -3.0 << u"-3"_s;
    QTest::newRow("read-only word count")
        << u"SpinEdit2"_s << 99.0 << QString::number(kAnimals.size());
}

void AccessibilityTest::numberSetByAScreenReader() {
    QFETCH(QString, control);
    QFETCH(double, given);
    QFETCH(QString, shown);

    SpinField &field = spinField(control);
    readerOf(field).valueInterface()->setCurrentValue(given);
    QCOMPARE(field.text(), shown);
    QCOMPARE(readerOf(field).valueInterface()->currentValue().toDouble(), shown.toDouble());
}

// The text of a spin field reads as it is shown, and edits as typing does.
void AccessibilityTest::textOfASpinField_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("inserted"); // at the end of the text
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("run field") << u"SpinEdit3"_s << u"2"_s << u"1"_s << u"12"_s;
    QTest::newRow("gap field") << u"SpinEdit1"_s << u"5"_s << u"0"_s << u"05"_s;
    QTest::newRow("right count") << u"SpinEdit5"_s << u"-"_s << u"0"_s << u"0-"_s;
}

void AccessibilityTest::textOfASpinField() {
    QFETCH(QString, control);
    QFETCH(QString, inserted);
    QFETCH(QString, before);
    QFETCH(QString, after);

    SpinField &field = spinField(control);
    QAccessibleInterface &read = readerOf(field);
    QAccessibleTextInterface *text = read.textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), before.size());
    QCOMPARE(text->text(0, text->characterCount()), before);
    QCOMPARE(read.text(QAccessible::Value), before);

    QAccessibleEditableTextInterface *edit = read.editableTextInterface();
    QVERIFY(edit != nullptr);
    edit->insertText(text->characterCount(), inserted);
    QCOMPARE(field.text(), after);
    QCOMPARE(text->text(0, text->characterCount()), after);
    QCOMPARE(read.text(QAccessible::Value), after);
}

// No control that takes the focus is read without a name or by the name of
// another, with the notes memo hidden and shown.
void AccessibilityTest::focusableControlsHaveNamesOfTheirOwn_data() {
    QTest::addColumn<bool>("notes");

    QTest::newRow("a module open") << false;
    QTest::newRow("a module open and the notes shown") << true;
}

void AccessibilityTest::focusableControlsHaveNamesOfTheirOwn() {
    QFETCH(bool, notes);

    if (notes) {
        rightClickChoices(*m_form);
        QVERIFY(m_form->Memo1 != nullptr && m_form->Memo1->isVisible());
    }
    const QList<QWidget *> controls = focusableControls(*m_form);
    QVERIFY(controls.contains(m_form->SpinEdit5));
    QCOMPARE(controls.contains(m_form->Memo1), notes);
    QMap<QString, QString> named; // name -> the control read by it
    for (QWidget *widget : controls) {
        const QString name = readerOf(*widget).text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        const QString other = named.value(name);
        QVERIFY2(other.isEmpty(), qPrintable(u"%1 and %2 are both read as \"%3\""_s.arg(
                                      other, widget->objectName(), name)));
        named.insert(name, widget->objectName());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
