// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout and look: every control's class, parent and place, the
// order of making, texts, hints, fonts and colours at start, and the controls
// that change the look (the font size scroll bar, the font buttons, the notes).
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <initializer_list>
#include <iterator>

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

namespace {

// How a control finds its size: as the table gives it, from its text, or its
// height from its font.
enum class Fit { Fixed, Text, Height };

// One row of the window's layout table. kind is compared with metaObject()->className(), so it
// must be the fully qualified class name, namespace included; parent is the parent's objectName,
// not its class, and creationOrder groups the rows by it. geometry is relative to the parent, and
// fit decides how much of it is checked. An object that is not a widget stops in layout after the
// class and parent checks, so its geometry (empty for FontDialog1) is never read.
struct Place {
    const char *name;
    const char *kind;
    const char *parent;
    QRect geometry;
    // With Fit::Text only geometry's top-left is checked; with Fit::Height the top-left and the
    // width are.
    Fit fit = Fit::Fixed;
};

// Every control of the window in the order of making, but the notes memo: the
// last of them, it is made when it is first shown (see notesMemo).
const Place kPlaces[] = {
    {"Button1", "QPushButton", "Form1", {32, 8, 209, 49}},
    {"GroupBox1", "QGroupBox", "Form1", {32, 120, 881, 73}},
    {"Label2", "kvizor::ui::AutoSizeLabel", "GroupBox1", {8, 24, 646, 37}, Fit::Text},
    {"GroupBox2", "QGroupBox", "Form1", {32, 200, 881, 217}},
    {"Label1", "kvizor::ui::AutoSizeLabel", "GroupBox2", {8, 24, 646, 37}, Fit::Text},
    {"GroupBox4", "QGroupBox", "GroupBox2", {8, 56, 865, 73}},
    {"Edit1", "kvizor::ui::WordEdit", "GroupBox4", {8, 20, 849, 45}, Fit::Height},
    {"GroupBox5", "QGroupBox", "GroupBox2", {8, 136, 865, 73}},
    {"Edit2", "kvizor::ui::WordEdit", "GroupBox5", {8, 20, 849, 45}, Fit::Height},
    {"GroupBox3", "QGroupBox", "Form1", {31, 423, 881, 81}},
    {"ComboBox1", "kvizor::ui::ChoiceBox", "GroupBox3", {9, 24, 865, 45}, Fit::Height},
    {"Panel1", "kvizor::ui::ButtonPanel", "Form1", {248, 8, 105, 49}},
    {"RadioButton3", "QRadioButton", "Panel1", {8, 8, 89, 17}},
    {"RadioButton4", "QRadioButton", "Panel1", {8, 24, 89, 17}},
    {"Panel2", "kvizor::ui::ButtonPanel", "Form1", {361, 9, 553, 49}},
    {"RadioButton1", "QRadioButton", "Panel2", {8, 8, 385, 17}},
    {"RadioButton2", "QRadioButton", "Panel2", {8, 24, 385, 17}},
    {"Button2", "QPushButton", "Form1", {8, 128, 17, 65}},
    {"Button3", "QPushButton", "Form1", {8, 208, 17, 57}},
    {"Button4", "QPushButton", "Form1", {8, 272, 17, 57}},
    {"Button5", "QPushButton", "Form1", {8, 344, 17, 65}},
    {"Button6", "QPushButton", "Form1", {8, 432, 17, 73}},
    {"GroupBox6", "QGroupBox", "Form1", {920, 456, 169, 49}},
    {"SpinEdit2", "kvizor::ui::SpinField", "GroupBox6", {3, 24, 153, 22}},
    {"GroupBox7", "QGroupBox", "Form1", {208, 64, 169, 49}},
    {"SpinEdit1", "kvizor::ui::SpinField", "GroupBox7", {8, 19, 153, 22}},
    {"GroupBox8", "QGroupBox", "Form1", {920, 8, 169, 449}},
    {"FileListBox1", "kvizor::ui::FileList", "GroupBox8", {8, 17, 153, 425}},
    {"GroupBox9", "QGroupBox", "Form1", {32, 64, 169, 49}},
    {"SpinEdit3", "kvizor::ui::SpinField", "GroupBox9", {8, 19, 153, 22}},
    {"GroupBox10", "QGroupBox", "Form1", {384, 64, 169, 49}},
    {"Label3", "kvizor::ui::AutoSizeLabel", "GroupBox10", {127, 23, 14, 13}, Fit::Text},
    {"SpinEdit5", "kvizor::ui::SpinField", "GroupBox10", {8, 19, 57, 22}},
    {"SpinEdit6", "kvizor::ui::SpinField", "GroupBox10", {66, 19, 57, 22}},
    {"DirectoryListBox1", "kvizor::ui::DirectoryList", "Form1", {1096, 40, 153, 433}},
    {"DriveComboBox1", "kvizor::ui::DriveList", "Form1", {1096, 16, 153, 19}},
    {"FilterComboBox1", "kvizor::ui::FilterList", "Form1", {1095, 480, 153, 21}},
    {"GroupBox11", "QGroupBox", "Form1", {560, 64, 201, 49}},
    {"CheckBox1", "QCheckBox", "GroupBox11", {8, 16, 73, 25}},
    {"GroupBox12", "QGroupBox", "Form1", {768, 64, 145, 49}},
    {"Button7", "QPushButton", "GroupBox12", {8, 16, 129, 25}},
    {"ScrollBar1", "QScrollBar", "Form1", {8, 8, 18, 114}},
    {"FontDialog1", "kvizor::ui::FontDialog", "Form1", {}},
};

} // namespace

// Each slot runs against the fixture's window m_form, whose controls are found by object name
// through control<T>(); the table kPlaces drives layout and creationOrder, and the other tests
// check start state and the look-changing controls.
class WindowLayoutTest : public WindowFixture {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void creationOrder();
    void texts_data();
    void texts();
    void fontsAndColours_data();
    void fontsAndColours();
    void startState();
    void hints_data();
    void hints();

    void fontSizeScrollBar();
    void fontButtons_data();
    void fontButtons();
    void fontSampleShowsTheColour_data();
    void fontSampleShowsTheColour();
    void notesMemo();
};

// One row per table entry, tagged with the control's name so a failure names its control. Only the
// index travels in the row, since Place has no declared metatype and so cannot be a test column.
void WindowLayoutTest::layout_data() {
    QTest::addColumn<int>("row");
    // std::size gives an unsigned count; the cast keeps the comparison between ints.
    for (int row = 0; row < static_cast<int>(std::size(kPlaces)); ++row) {
        QTest::newRow(kPlaces[row].name) << row;
    }
}

// Looks up the row's object by name, checks its exact class and its parent's name, and then, for
// widgets only, checks visibility, position and the size that the row's fit calls for.
void WindowLayoutTest::layout() {
    QFETCH(int, row);
    const Place &place = kPlaces[row];
    QObject &object = control<QObject>(place.name);
    QCOMPARE(object.metaObject()->className(), place.kind);
    // Every row names a parent, so parent() is expected to be non-null here.
    QCOMPARE(object.parent()->objectName(), QLatin1StringView(place.parent));
    auto *widget = qobject_cast<QWidget *>(&object);
    if (widget == nullptr) {
        return;
    }
    // isVisible also needs every ancestor shown, so a control inside a hidden group fails here
    // too.
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->pos(), place.geometry.topLeft());
    // Fixed compares the table's size. Text ignores it: Label2 must be its sizeHint, not 646x37,
    // so it follows its text and font. Height keeps the table's width (849 for Edit1) but takes
    // its height from the sizeHint, so it tracks the font size.
    switch (place.fit) {
    case Fit::Fixed:
        QCOMPARE(widget->size(), place.geometry.size());
        break;
    case Fit::Text:
        QCOMPARE(widget->size(), widget->sizeHint());
        break;
    case Fit::Height:
        QCOMPARE(widget->width(), place.geometry.width());
        QCOMPARE(widget->height(), widget->sizeHint().height());
        break;
    }
}

// The order of making is the order of stacking within each parent and the
// order of keyboard focus through the window.
void WindowLayoutTest::creationOrder() {
    // All 43 names in table order, FontDialog1 included; used both as the filter for children and
    // as the expected focus order.
    QStringList everyControl;
    for (const Place &place : kPlaces) {
        everyControl.push_back(QLatin1StringView(place.name));
    }
    // Guards the table itself: a dropped or doubled row would change this count before any order
    // is compared.
    QCOMPARE(everyControl.size(), 43);
    // Form1 first, then each other parent in the order it first appears in the table: GroupBox1,
    // GroupBox2, GroupBox4 and so on.
    QStringList parents = {u"Form1"_s};
    for (const Place &place : kPlaces) {
        if (!parents.contains(QLatin1StringView(place.parent))) {
            parents.push_back(QLatin1StringView(place.parent));
        }
    }
    // For each parent, its rows in table order must equal its listed children in the order
    // children() holds them, which is the order they were made; for GroupBox10 that is Label3,
    // SpinEdit5, SpinEdit6.
    for (const QString &parent : parents) {
        QStringList expected;
        for (const Place &place : kPlaces) {
            if (QLatin1StringView(place.parent) == parent) {
                expected.push_back(QLatin1StringView(place.name));
            }
        }
        const QObject &owner = control<QObject>(parent);
        QStringList made;
        // children() also holds objects the toolkit adds, such as inner editors and layouts; the
        // name filter skips them so only listed controls are compared.
        for (const QObject *child : owner.children()) {
            if (everyControl.contains(child->objectName())) {
                made.push_back(child->objectName());
            }
        }
        QCOMPARE(made, expected);
    }
    // The walk starts after the form and stops on coming back to it. nextInFocusChain visits every
    // widget whatever its focus policy, so group boxes and labels count too, and inner widgets
    // with other names are filtered out.
    QStringList focusOrder;
    for (QWidget *widget = m_form->nextInFocusChain(); widget != m_form.get();
         widget = widget->nextInFocusChain()) {
        // A listed name already seen is not added again, so only each control's first visit in the
        // chain counts.
        if (everyControl.contains(widget->objectName()) &&
            !focusOrder.contains(widget->objectName())) {
            focusOrder.push_back(widget->objectName());
        }
    }
    // The test expects FontDialog1 to have no place in the focus chain, so it leaves the expected
    // list.
    everyControl.removeAll(u"FontDialog1"_s);
    // Focus order must therefore run through the whole window in table order, across parents:
    // Button1, GroupBox1, Label2, GroupBox2 and on.
    QCOMPARE(focusOrder, everyControl);
}

// Captions and hints at start; a control not listed has neither.
void WindowLayoutTest::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    const QString fontHint = u"Изменить шрифт"_s;
    const QString orderHint = u"Порядок выбора слов из модуля"_s;
    // The prompt and mask labels show 38 question marks before any module is open.
    const QString questionMarks(38, u'?');
    // name serves as both the row tag and the name column; the hint defaults to empty, which means
    // no tooltip of its own.
    const auto row = [](const char *name, const QString &caption, const QString &hint = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << hint;
    };
    row("Button1", u"Открыть модуль"_s, u"Загружает значения"_s);
    row("GroupBox1", u"Исходные данные"_s);
    row("Label2", questionMarks);
    row("GroupBox2", u"Вводимые данные"_s);
    row("Label1", questionMarks);
    row("GroupBox4", u"Ввод букв содержащихся в слове в произвольном порядке"_s);
    row("Edit1", {});
    row("GroupBox5", u"Ввести слово целиком"_s);
    row("Edit2", {});
    row("GroupBox3", u"Выбор правильного ответа из случайного набора"_s);
    row("ComboBox1", {});
    row("RadioButton3", u"По порядку"_s, orderHint);
    row("RadioButton4", u"Случайно"_s, orderHint);
    // texts reads no caption from a widget that matches none of its casts, so such a widget must
    // be given an empty caption.
    row("Panel2", {}, u"Выберете по какому разделу будут вопросы"_s);
    row("RadioButton1", {});
    row("RadioButton2", {});
    row("Button2", u"Ш"_s, fontHint);
    row("Button3", u"Ш"_s, fontHint);
    row("Button4", u"Ш"_s, fontHint);
    row("Button5", u"Ш"_s, fontHint);
    row("Button6", u"Ш"_s, fontHint);
    row("GroupBox6", u"Количество слов в модуле"_s);
    row("SpinEdit2", u"0"_s);
    row("GroupBox7", u"Закрыть буквы с промежутком"_s);
    row("SpinEdit1", u"0"_s, u"Промежуток между вопросами"_s);
    row("GroupBox8", u"Список модулей"_s);
    row("GroupBox9", u"Закрыть буквы n раз подряд"_s);
    row("SpinEdit3", u"1"_s, u"Количество вопросов"_s);
    row("GroupBox10", u"Процент правильных ответов"_s);
    row("Label3", u"0%"_s);
    row("SpinEdit5", u"0"_s, u"Правильные ответы"_s);
    row("SpinEdit6", u"0"_s, u"Неправильные ответы"_s);
    row("GroupBox11", u"Ответ - Правильно или Неправильно"_s);
    row("CheckBox1", u"Озвучить"_s);
    row("GroupBox12", u"Каталог программы"_s);
    row("Button7", u"Перейти"_s);
    row("ScrollBar1", {}, u"Размер шрифтов для полей со словами"_s);
}

// Reads the caption the way the widget's kind shows it. The casts are tried in order and the first
// match wins; QAbstractButton comes first and covers push, radio and check buttons alike.
void WindowLayoutTest::texts() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    QWidget &widget = control<QWidget>(name);
    QString shown;
    if (auto *button = qobject_cast<QAbstractButton *>(&widget)) {
        shown = button->text();
    } else if (auto *group = qobject_cast<QGroupBox *>(&widget)) {
        shown = group->title();
    } else if (auto *label = qobject_cast<QLabel *>(&widget)) {
        shown = label->text();
    } else if (auto *edit = qobject_cast<QLineEdit *>(&widget)) {
        shown = edit->text();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(&widget)) {
        shown = spin->text();
    } else if (auto *box = qobject_cast<QComboBox *>(&widget)) {
        shown = box->currentText();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(&widget)) {
        shown = memo->toPlainText();
    }
    QCOMPARE(shown, caption);
    // Only the widget's own tooltip is compared here; a hint inherited from a panel shows through
    // hintAt in hints.
    QCOMPARE(widget.toolTip(), hint);
}

// Font sizes in points, text colours and backgrounds.
void WindowLayoutTest::fontsAndColours_data() {
    // An invalid colour in the text or background column means that property is not checked for
    // the row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    const QColor blue(0, 0, 255);
    const QColor navy(0, 0, 128);
    const QColor black(0, 0, 0);
    const QColor silver(192, 192, 192);
    const QColor none;
    const auto row = [](const char *name, int points, QColor text, QColor background) {
        QTest::newRow(name) << QString::fromLatin1(name) << points << text << background;
    };
    row("Form1", 8, none, none);
    row("Button1", 12, none, none);
    row("GroupBox1", 12, black, silver);
    row("Label2", 24, blue, silver);
    row("GroupBox2", 12, none, silver);
    row("Label1", 24, blue, silver);
    row("GroupBox4", 12, none, none);
    row("Edit1", 24, blue, none);
    row("Edit2", 24, blue, none);
    row("GroupBox3", 12, none, none);
    row("ComboBox1", 24, navy, none);
    row("Button2", 8, none, none);
    row("GroupBox6", 8, none, none);
    row("SpinEdit5", 8, none, none);
    row("Label3", 8, none, none);
    row("CheckBox1", 8, none, none);
    row("Button7", 8, none, none);
}

void WindowLayoutTest::fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    QWidget &widget = control<QWidget>(name);
    // QFont::family returns the requested family, so this holds whether or not the font is
    // installed.
    QCOMPARE(widget.font().family(), u"MS Sans Serif"_s);
    QCOMPARE(widget.font().pointSize(), points);
    // A text colour is checked by drawing: the edit or choice list is first given a word so there
    // is text to draw, labels and group boxes draw their captions. More than 20 pixels must match
    // the colour exactly, so stray anti-aliased pixels alone do not pass.
    if (text.isValid()) {
        // The text is drawn in that colour.
        if (auto *edit = qobject_cast<QLineEdit *>(&widget)) {
            edit->setText(u"Шрифт"_s);
        } else if (auto *box = qobject_cast<ChoiceBox *>(&widget)) {
            box->setTextQuietly(u"Шрифт"_s);
        }
        const QImage drawn = widget.grab().toImage();
        int inColour = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                inColour += drawn.pixelColor(x, y) == text ? 1 : 0;
            }
        }
        QVERIFY(inColour > 20);
    }
    // The background is read from the palette role the widget paints with: Base for a memo, Window
    // for the rest. The Window colour shows only when the widget fills its own background, hence
    // the autoFillBackground check; GroupBox1's silver is an example.
    if (background.isValid()) {
        const bool memo = qobject_cast<QPlainTextEdit *>(&widget) != nullptr;
        QCOMPARE(widget.palette().color(memo ? QPalette::Base : QPalette::Window), background);
        QVERIFY(memo || widget.autoFillBackground());
    }
}

void WindowLayoutTest::startState() {
    QCOMPARE(m_form->objectName(), u"Form1"_s);
    QCOMPARE(m_form->windowTitle(), u"Квизор 2.0"_s);
    QCOMPARE(m_form->size(), QSize(1252, 509));
    QVERIFY(!m_form->windowIcon().isNull());
    QVERIFY(!m_form->RadioButton1->isChecked());
    QVERIFY(m_form->RadioButton2->isChecked());
    QVERIFY(!m_form->RadioButton3->isChecked());
    QVERIFY(m_form->RadioButton4->isChecked());
    QVERIFY(m_form->CheckBox1->isChecked());
    QCOMPARE(m_form->SpinEdit2->range().max, 10'000'000);
    QVERIFY(m_form->SpinEdit2->isReadOnly());
    QVERIFY(!m_form->SpinEdit1->isReadOnly());
    QCOMPARE(m_form->SpinEdit1->range().max, 255);
    QCOMPARE(m_form->SpinEdit3->range().min, 1);
    // The right and wrong counts have no bounds, so a count may go negative.
    QVERIFY(!m_form->SpinEdit5->range().bounded());
    QVERIFY(!m_form->SpinEdit6->range().bounded());
    QCOMPARE(m_form->ComboBox1->count(), 0);
    QCOMPARE(m_form->ComboBox1->maxVisibleItems(), 8);
    QCOMPARE(m_form->ScrollBar1->orientation(), Qt::Vertical);
    // The range 8 to 24 starts at its top, the word fields' 24 points; single and page steps of 1
    // make each key press move exactly one point.
    QCOMPARE(m_form->ScrollBar1->minimum(), 8);
    QCOMPARE(m_form->ScrollBar1->maximum(), 24);
    QCOMPARE(m_form->ScrollBar1->value(), 24);
    QCOMPARE(m_form->ScrollBar1->singleStep(), 1);
    QCOMPARE(m_form->ScrollBar1->pageStep(), 1);
    // The notes memo is made when it is first shown.
    QCOMPARE(m_form->Memo1, nullptr);
    // Not just an unassigned member: no plain-text memo exists anywhere under the form yet.
    QCOMPARE(m_form->findChild<QPlainTextEdit *>(), nullptr);
    QCOMPARE(m_form->Panel1->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(m_form->Panel2->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(m_form->FileListBox1->masks(), u"*.lrn;*.dic;"_s);
    QCOMPARE(m_form->FilterComboBox1->currentIndex(), 0);
    QVERIFY(!m_form->FilterComboBox1->isEditable());
    QVERIFY(m_form->ComboBox1->isEditable());
}

// The hints at start where the pointer rests.
void WindowLayoutTest::hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    QTest::newRow("Button1") << "Button1"
                             << "Загружает значения";
    // RadioButton2 has no tooltip of its own (texts expects none), yet the pointer over it shows
    // its panel's hint.
    QTest::newRow("RadioButton2 shows its panel's") << "RadioButton2"
                                                    << "Выберете по какому разделу будут вопросы";
    QTest::newRow("RadioButton3") << "RadioButton3"
                                  << "Порядок выбора слов из модуля";
    QTest::newRow("SpinEdit1") << "SpinEdit1"
                               << "Промежуток между вопросами";
    QTest::newRow("SpinEdit2 has none") << "SpinEdit2"
                                        << "";
    QTest::newRow("SpinEdit6") << "SpinEdit6"
                               << "Неправильные ответы";
    QTest::newRow("ScrollBar1") << "ScrollBar1"
                                << "Размер шрифтов для полей со словами";
    QTest::newRow("Button4") << "Button4"
                             << "Изменить шрифт";
    // The choice list gains a hint only after typing.
    QTest::newRow("ComboBox1 has none before typing") << "ComboBox1"
                                                      << "";
    QTest::newRow("DirectoryListBox1 has none before the pointer moves") << "DirectoryListBox1"
                                                                         << "";
    QTest::newRow("Edit1 has none") << "Edit1"
                                    << "";
    QTest::newRow("Label2 has none") << "Label2"
                                     << "";
}

// Asks the fixture's hintAt for the hint with the pointer at (5, 5) inside the widget; an empty
// string means no hint appears.
void WindowLayoutTest::hints() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QCOMPARE(hintAt(control<QWidget>(name), {5, 5}), hint);
}

// The scroll bar sets the size of all five word fields; the edits follow
// their fonts in height.
void WindowLayoutTest::fontSizeScrollBar() {
    // Edit2 is first made 30 points and italic: the scroll bar must then set only the size,
    // leaving italic and family as they were.
    QFont earlier = m_form->Edit2->font();
    earlier.setPointSize(30);
    earlier.setItalic(true);
    m_form->Edit2->setFont(earlier);
    // Edit1's height at 24 points, to show the edit shrinks with its font.
    const int tall = m_form->Edit1->height();

    // Up lowers a vertical scroll bar's value; sixteen single steps take 24 down to the minimum 8.
    for (int step = 0; step < 16; ++step) {
        QTest::keyClick(m_form->ScrollBar1, Qt::Key_Up);
    }
    QCOMPARE(m_form->ScrollBar1->value(), 8);
    // All five word fields end at 8 points, Edit2's 30 overwritten too, and each keeps the height
    // its sizeHint gives.
    for (QWidget *field : std::initializer_list<QWidget *>{
             m_form->Label1, m_form->Label2, m_form->Edit1, m_form->Edit2, m_form->ComboBox1}) {
        QCOMPARE(field->font().pointSize(), 8);
        QCOMPARE(field->font().family(), u"MS Sans Serif"_s);
        QCOMPARE(field->height(), field->sizeHint().height());
    }
    QVERIFY(m_form->Edit2->font().italic());
    QVERIFY(m_form->Edit1->height() < tall);
    QCOMPARE(m_form->Label2->size(), m_form->Label2->sizeHint());

    // One step back up gives 9 points.
    QTest::keyClick(m_form->ScrollBar1, Qt::Key_Down);
    QCOMPARE(m_form->ComboBox1->font().pointSize(), 9);
}

// Each font button edits its field's font in the dialog; cancelling changes
// nothing, and the scroll bar does not follow.
void WindowLayoutTest::fontButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("confirm");

    // Each font button and the word field whose font it edits.
    const char *pairs[][2] = {{"Button2", "Label2"},
                              {"Button3", "Label1"},
                              {"Button4", "Edit1"},
                              {"Button5", "Edit2"},
                              {"Button6", "ComboBox1"}};
    // Two rows per pair, ten in all: one confirming the dialog, one cancelling it.
    for (const auto &[button, field] : pairs) {
        QTest::addRow("%s confirmed", button) << button << field << true;
        QTest::addRow("%s cancelled", button) << button << field << false;
    }
}

// Opens the font dialog from the button, records what it offers, picks a new font and red, then
// confirms or cancels; the field must take exactly the choice or keep exactly its old look.
void WindowLayoutTest::fontButtons() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(bool, confirm);

    QWidget &target = control<QWidget>(field);
    const QFont before = target.font();
    const QColor colourBefore = textColour(target);
    // The chosen font differs from every start font in family, size, italic and underline, so a
    // confirmed choice shows in each check.
    QFont chosen(u"Liberation Serif"_s, 30);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    QFont offered;
    QColor offeredColour;
    QString title;
    QString colourLabel;
    QStringList colourNames;

    // The first lambda opens the dialog; the second works inside it and returns confirm, and the
    // checks below expect the choice applied only when that is true.
    answeringDialog([&] { click(control<QPushButton>(button)); },
                    [&](QWidget &dialog) {
                        // The dialog holds a font dialog and a combo box named colours, whose item
                        // data is the QColor each entry names.
                        auto &fonts = *dialog.findChild<QFontDialog *>();
                        auto &colours = *dialog.findChild<QComboBox *>(u"colours"_s);
                        title = dialog.windowTitle();
                        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
                            // The colour list's caption is the label whose buddy is the list.
                            if (label->buddy() == &colours) {
                                colourLabel = label->text();
                            }
                        }
                        colourNames = entries(colours);
                        offered = fonts.currentFont();
                        offeredColour = colours.currentData().value<QColor>();
                        fonts.setCurrentFont(chosen);
                        colours.setCurrentIndex(colours.findText(u"Красный"_s));
                        return confirm;
                    });

    QCOMPARE(title, u"Шрифт"_s);
    QCOMPARE(colourLabel, u"Цвет:"_s);
    // The sixteen basic colours, the field's own among them.
    QCOMPARE(colourNames,
             (QStringList{u"Чёрный"_s, u"Бордовый"_s, u"Зелёный"_s, u"Оливковый"_s,
                          u"Тёмно-синий"_s, u"Фиолетовый"_s, u"Сине-зелёный"_s, u"Серый"_s,
                          u"Серебристый"_s, u"Красный"_s, u"Ярко-зелёный"_s, u"Жёлтый"_s,
                          u"Синий"_s, u"Фуксия"_s, u"Голубой"_s, u"Белый"_s}));
    // The dialog opens on the field's own size and colour, not on defaults.
    QCOMPARE(offered.pointSize(), before.pointSize());
    QCOMPARE(offeredColour, colourBefore);
    if (confirm) {
        QCOMPARE(target.font().family(), u"Liberation Serif"_s);
        QCOMPARE(target.font().pointSize(), 30);
        QVERIFY(target.font().italic());
        QVERIFY(target.font().underline());
        QCOMPARE(textColour(target), QColor(255, 0, 0));
    } else {
        QCOMPARE(target.font(), before);
        QCOMPARE(textColour(target), colourBefore);
    }
    // Even a confirmed 30-point font leaves the scroll bar at 24.
    QCOMPARE(m_form->ScrollBar1->value(), 24);
}

// The font dialog's sample text is drawn in the colour chosen, from the
// field's own when the dialog opens to each one picked from the list.
void WindowLayoutTest::fontSampleShowsTheColour_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picked"); // "" for none: the field's own colour
    QTest::addColumn<QColor>("colour");

    // With nothing picked the sample shows the field's own colour: Button2 edits Label2, blue;
    // Button6 edits the choice list, navy.
    QTest::newRow("the prompt's blue") << "Button2"
                                       << "" << QColor(0, 0, 255);
    QTest::newRow("the choice list's navy") << "Button6"
                                            << "" << QColor(0, 0, 128);
    QTest::newRow("red picked") << "Button4"
                                << "Красный" << QColor(255, 0, 0);
    QTest::newRow("green picked") << "Button3"
                                  << "Ярко-зелёный" << QColor(0, 255, 0);
    // Button5 edits Edit2, whose blue must give way to the picked black.
    QTest::newRow("black picked for a blue field") << "Button5"
                                                   << "Чёрный" << QColor(0, 0, 0);
}

void WindowLayoutTest::fontSampleShowsTheColour() {
    QFETCH(QString, button);
    QFETCH(QString, picked);
    QFETCH(QColor, colour);

    // The pixels of the sample's text: those far from its background, and
    // how many of them are near `wanted`.
    struct Drawn {
        int text = 0;
        int wanted = 0;
    };
    // distance is the sum of the red, green and blue differences, from 0 to 765. On a white base a
    // pure blue pixel is 510 from the base, so it is text, and 0 from blue, so it is wanted; an
    // anti-aliased (128, 128, 255) is 254 from white, text too, but 256 from blue, so not wanted.
    const auto drawnIn = [](QWidget &sample, const QColor &wanted) {
        const QImage image = sample.grab().toImage();
        const QColor base = sample.palette().color(QPalette::Base);
        const auto distance = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        Drawn drawn;
        // A margin of 3 pixels on each side keeps the sample's frame out of the count.
        for (int y = 3; y < image.height() - 3; ++y) {
            for (int x = 3; x < image.width() - 3; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (distance(pixel, base) > 200) {
                    ++drawn.text;
                    drawn.wanted += distance(pixel, wanted) < 90 ? 1 : 0;
                }
            }
        }
        return drawn;
    };
    Drawn drawn;
    answeringDialog([&] { click(control<QPushButton>(button)); },
                    [&](QWidget &dialog) {
                        if (!picked.isEmpty()) {
                            auto &colours = *dialog.findChild<QComboBox *>(u"colours"_s);
                            colours.setCurrentIndex(colours.findText(picked));
                        }
                        // The sample: the line edit that the font dialog shows in a box.
                        QLineEdit *sample = nullptr;
                        // The last line edit whose parent is a group box is taken as the sample;
                        // if none is found, drawn stays zero and the checks below fail.
                        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
                            if (qobject_cast<QGroupBox *>(edit->parentWidget()) != nullptr) {
                                sample = edit;
                            }
                        }
                        if (sample != nullptr) {
                            drawn = drawnIn(*sample, colour);
                        }
                        // The dialog is always cancelled here, so the field keeps its font.
                        return false;
                    });
    QVERIFY2(drawn.text > 20, qPrintable(QString::number(drawn.text)));
    // More than half of the text's pixels must lie near the expected colour, which allows for
    // anti-aliased edges.
    QVERIFY2(drawn.wanted * 2 > drawn.text,
             qPrintable(u"%1 of %2"_s.arg(drawn.wanted).arg(drawn.text)));
}

// Each context-menu request on the choice list shows the notes memo and adds
// the highlighted text as its last line; the memo then covers the answer
// fields but not the choice list. The first request makes the memo, the last of
// the window's controls: over all the others and last in the focus order, in its
// place, font and colour, with one empty line before the first note.
void WindowLayoutTest::notesMemo() {
    ChoiceBox &box = *m_form->ComboBox1;
    QLineEdit &edit = *box.lineEdit();
    // Sends one mouse context-menu request to the choice list's line edit, 10 pixels in at
    // mid-height, and expects closingMenus to report exactly one menu for it.
    const auto rightClick = [&] {
        const QPoint at(10, edit.height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
        QCOMPARE(closingMenus([&] { QApplication::sendEvent(&edit, &event); }), 1);
    };

    // Nothing is highlighted yet, so the first note is an empty line after the memo's first empty
    // line.
    rightClick();
    QPlainTextEdit &memo = control<QPlainTextEdit>(u"Memo1"_s);
    QCOMPARE(m_form->Memo1, &memo);
    QVERIFY(memo.isVisible());
    QCOMPARE(memo.toPlainText(), u"\n"_s);
    QCOMPARE(memo.parent(), m_form.get());
    // In the form's coordinates, so it spans y from 199 to 449.
    QCOMPARE(memo.geometry(), QRect(40, 199, 865, 251));
    QCOMPARE(memo.font().family(), u"MS Sans Serif"_s);
    QCOMPARE(memo.font().pointSize(), 8);
    QCOMPARE(memo.palette().color(QPalette::Base), QColor(192, 220, 192));
    QCOMPARE(memo.toolTip(), QString());
    // The last direct child of the form is stacked over all the others.
    QCOMPARE(m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).back(), &memo);
    QWidget *lastInFocus = m_form->previousInFocusChain();
    // The last widget in the chain may be the memo's own inner viewport rather than the memo.
    QVERIFY(lastInFocus == &memo || memo.isAncestorOf(lastInFocus));

    // Typing xyz and then two Shift+Left presses highlight yz, which the second request appends as
    // a new last line.
    QTest::keyClicks(&box, u"xyz"_s);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    rightClick();
    QCOMPARE(memo.toPlainText(), u"\n\nyz"_s);
    QCOMPARE(box.selectedText(), u"yz"_s);

    // childAt gives the topmost widget under the centre of the given one, so a covered field
    // reports the memo or its viewport.
    const auto shownAt = [&](QWidget &widget) {
        return m_form->childAt(widget.mapTo(m_form.get(), widget.rect().center()));
    };
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Edit1)));
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Label1)));
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Edit2)));
    // The choice list's top lies at 423 + 24 = 447 in the form, so its centre is below the memo's
    // bottom edge at 449 and it stays uncovered.
    QWidget *overChoices = shownAt(box);
    QVERIFY(overChoices == &box || box.isAncestorOf(overChoices));
}

// QTEST_MAIN supplies main; the class is declared with Q_OBJECT in this source file, so its
// generated moc file must be included after it.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
