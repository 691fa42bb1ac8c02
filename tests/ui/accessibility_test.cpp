// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader reads it through the toolkit's accessibility,
// with a module open: the names and descriptions of the controls, the numbers
// that the spin fields hold, and a name of its own for every control that
// takes the focus.
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;
using kvizor::ui::SpinField;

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

// Each control is read by its name, with its hint as its description.
void AccessibilityTest::names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("editPart");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const QAccessible::Role spin = QAccessible::SpinBox;
    QTest::newRow("right count") << u"SpinEdit5"_s << false << spin << u"Правильные ответы"_s
                                 << u"Правильные ответы"_s;
    QTest::newRow("wrong count") << u"SpinEdit6"_s << false << spin << u"Неправильные ответы"_s
                                 << u"Неправильные ответы"_s;
    QTest::newRow("word count") << u"SpinEdit2"_s << false << spin << u"Количество слов в модуле"_s
                                << QString();
    QTest::newRow("gap field") << u"SpinEdit1"_s << false << spin
                               << u"Закрыть буквы с промежутком"_s
                               << u"Промежуток между вопросами"_s;
    QTest::newRow("run field") << u"SpinEdit3"_s << false << spin << u"Закрыть буквы n раз подряд"_s
                               << u"Количество вопросов"_s;
    QTest::newRow("file list") << u"FileListBox1"_s << false << QAccessible::List
                               << u"Список модулей"_s << QString();
    QTest::newRow("directory list") << u"DirectoryListBox1"_s << false << QAccessible::List
                                    << u"Список каталогов"_s << QString();
    QTest::newRow("font size scroll bar")
        << u"ScrollBar1"_s << false << QAccessible::ScrollBar
        << u"Размер шрифтов для полей со словами"_s << u"Размер шрифтов для полей со словами"_s;
    QTest::newRow("choice list") << u"ComboBox1"_s << false << QAccessible::ComboBox
                                 << u"Выбор правильного ответа из случайного набора"_s << QString();
    QTest::newRow("choice list's edit part")
        << u"ComboBox1"_s << true << QAccessible::EditableText
        << u"Выбор правильного ответа из случайного набора"_s << QString();
    QTest::newRow("notes memo") << u"Memo1"_s << false << QAccessible::EditableText << u"Заметки"_s
                                << QString();
}

void AccessibilityTest::names() {
    QFETCH(QString, control);
    QFETCH(bool, editPart);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget &widget = reader(control, editPart);
    QAccessibleInterface &read = readerOf(widget);
    QCOMPARE(read.role(), role);
    QCOMPARE(read.text(QAccessible::Name), name);
    QCOMPARE(read.text(QAccessible::Description), description);
    QCOMPARE(widget.toolTip(), description);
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
