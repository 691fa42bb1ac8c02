// The whole window, driven as the user drives it: real clicks and keys on its
// controls, modules of a few bytes in a temporary directory.
#include "tests/ui/uifixtures.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/qtext.h"
#include "ui/spinfield.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;
using namespace kvizor::testing;

namespace {

// How a control finds its size: as the table gives it, from its text, or its
// height from its font.
enum class Fit { Fixed, Text, Height };

// One row of the window table: the object name that findChild looks up, the class name that
// metaObject reports (so window classes are written with their namespace), the parent's object
// name, and the position and size to check. The fit decides how much of the size is compared.
// FontDialog1's row carries an empty rectangle, because layout compares geometry only for objects
// that are widgets.
struct Place {
    const char *name;
    const char *kind;
    const char *parent;
    // The top-left corner is compared for every widget row. Under Fit::Height only the width is
    // taken from here, and under Fit::Text neither dimension is.
    QRect geometry;
    Fit fit = Fit::Fixed;
};

// Every control of the window in the order of making.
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
    {"Panel1", "QFrame", "Form1", {248, 8, 105, 49}},
    {"RadioButton3", "QRadioButton", "Panel1", {8, 8, 89, 17}},
    {"RadioButton4", "QRadioButton", "Panel1", {8, 24, 89, 17}},
    {"Panel2", "QFrame", "Form1", {361, 9, 553, 49}},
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
    {"Memo1", "QPlainTextEdit", "Form1", {40, 199, 865, 251}},
    {"FontDialog1", "kvizor::ui::FontDialog", "Form1", {}},
};

// The animals module: every prompt names its answer, and on either side no two
// words begin with the same letter.
const QList<std::pair<QString, QString>> kAnimals = {
    {u"cat"_s, u"кот"_s}, {u"dog"_s, u"пёс"_s}, {u"horse"_s, u"лошадь"_s}};

} // namespace

// Qt Test runs each private slot as a test function. A slot named X_data fills the rows that X
// then reads with QFETCH. init runs before every test function and cleanup after it, so each test
// gets a fresh temporary directory, working directory and window.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Builds the temporary module tree, makes it the working directory, points the settings
    // location into it, then creates and shows the window.
    void init();
    // Tears down in the reverse order of init.
    void cleanup();

    // These slots check the window as it stands at start: the table, the texts, the fonts and the
    // initial values.
    void layout_data();
    void layout();
    void creationOrder();
    void texts_data();
    void texts();
    void fontsAndColours_data();
    void fontsAndColours();
    void startState();

    // These slots drive the drill itself: opening modules, answering in the three fields, and the
    // counts.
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
    void directionButtons();
    void orderButtonsCanHoldNeither();
    void counts();

    // These slots cover fonts, the notes memo and the hints shown under the pointer.
    void fontSizeScrollBar();
    void fontButtons_data();
    void fontButtons();
    void notesMemo();
    void hints_data();
    void hints();
    void choiceHintFollowsTyping();
    void directoryHintFollowsPointer();

    // These slots cover the directory, drive, file and filter lists, and the sound cues that
    // depend on the working directory.
    void browserStart();
    void browserMoves();
    void namesInTheWindowsCodePage();
    void filters_data();
    void filters();
    void cues();

private:
    // Looks a control up by object name anywhere below the form, with the given type.
    template <typename Control> Control &control(const char *name) const;
    // Gives the other side of an animals pair for a prompt from either side.
    QString answerTo(const QString &prompt) const;
    // Selects a file in the file list by clicking its entry.
    void select(const QString &fileName);
    // Clicks a button at a fixed point near its left edge.
    void click(QAbstractButton &button);
    // Opens a module the way a user does: select the file, then press Button1.
    void open(const QString &fileName);
    // Picks an entry from a combo box by clicking it in the popup list.
    void pick(QComboBox &box, int entry);

    // The working directory before the test. cleanup restores it.
    QString m_start;
    // Owns the temporary directory. Resetting the pointer deletes the directory and everything
    // written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_top; // the temporary directory's canonical path
    // The window under test, recreated for every test function.
    std::unique_ptr<TForm1> m_form;
};

void WindowTest::init() {
    m_start = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The directory lists and the working directory report resolved paths. Comparing them with the
    // resolved form keeps the tests right even when the temporary location lies behind a symbolic
    // link.
    m_top = QDir(m_dir->path()).canonicalPath();
    // The animals module has three pairs with distinct first letters. openModule expects a count
    // of 3 and the captions "Английский" and "Русский" from it.
    writeFile(m_dir->filePath(u"animals.lrn"_s),
              lrnModule(u"Английский"_s, u"Русский"_s, kAnimals));
    // A dictionary in the Windows Cyrillic code page with two pairs, so opening it shows a count
    // of 2.
    writeFile(m_dir->filePath(u"colours.dic"_s), cp1251(u"red=красный\nblue=синий\n"));
    // Holds the same pairs as animals.lrn, but its extension is in capitals. The file list shows
    // it, yet opening it leaves the count at 0.
    writeFile(m_dir->filePath(u"UPPER.LRN"_s), lrnModule(u"A"_s, u"B"_s, kAnimals));
    // notes.txt and README are listed only under the "Все файлы" filter. The file that begins with
    // a dot appears in no listing the tests expect.
    writeFile(m_dir->filePath(u"notes.txt"_s), "notes");
    writeFile(m_dir->filePath(u"README"_s), "readme");
    writeFile(m_dir->filePath(u".hidden.lrn"_s), "hidden");
    // These files give the directory list its "lessons" and "speech" entries. verbs.dic holds one
    // pair whose first side is Cyrillic.
    writeFile(m_dir->filePath(u"lessons/verbs.dic"_s), cp1251(u"читать=to read\n"));
    // The cues test expects right.wav and wrong.wav under speech/ in the working directory.
    writeFile(m_dir->filePath(u"speech/right.wav"_s), silentWav());
    writeFile(m_dir->filePath(u"speech/wrong.wav"_s), silentWav());
    // The directory browser starts from the working directory (see browserStart), so it has to be
    // set before the window is built.
    QDir::setCurrent(m_dir->path());
    // Each test starts without settings, in a folder of its own.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"config"_s).toUtf8());

    // The window gets a callable that returns 1, 2, 3 and so on with each call, because the
    // mutable seed is incremented before it is returned. Whatever the window derives from these
    // values is therefore the same in every run.
    m_form = std::make_unique<TForm1>([seed = std::uint64_t{0}]() mutable { return ++seed; });
    m_form->show();
    // Tests check visibility, grab pixels and send mouse clicks, and all of these need the window
    // to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The window is destroyed while its directory still exists. The old working directory is then
// restored, so the temporary directory is no longer current when it is deleted.
void WindowTest::cleanup() {
    m_form.reset();
    QDir::setCurrent(m_start);
    m_dir.reset();
}

// findChild searches all descendants by object name. A missing control aborts the whole run
// through qFatal rather than failing one test, so the reference returned is never null.
template <typename Control> Control &WindowTest::control(const char *name) const {
    auto *found = m_form->findChild<Control *>(QLatin1StringView(name));
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return *found;
}

// Searches both sides of every pair: "кот" gives "cat" and "cat" gives "кот". A prompt found on
// neither side gives an empty string.
QString WindowTest::answerTo(const QString &prompt) const {
    for (const auto &[first, second] : kAnimals) {
        if (prompt == first) {
            return second;
        }
        if (prompt == second) {
            return first;
        }
    }
    return {};
}

// Exactly one entry must carry the name. The click lands at the centre of that entry, and the
// list's own idea of the selection must then agree.
void WindowTest::select(const QString &fileName) {
    FileList &files = *m_form->FileListBox1;
    const QList<QListWidgetItem *> found = files.findItems(fileName, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(fileName));
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                      files.visualItemRect(found.front()).center());
    QCOMPARE(files.selectedName(), std::optional<QString>(fileName));
}

// Four pixels in from the left at mid-height stays inside even the 17-pixel-wide font buttons.
void WindowTest::click(QAbstractButton &button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
}

// Button1 opens whatever the file list has selected, so select has to run first.
void WindowTest::open(const QString &fileName) {
    select(fileName);
    click(*m_form->Button1);
}

// Picks entry `entry` of `box` from its dropped-down list.
void WindowTest::pick(QComboBox &box, int entry) {
    // The entry is clicked in the real popup instead of being set with setCurrentIndex. This way
    // the box's user-change signals fire as they would for a person.
    box.showPopup();
    QAbstractItemView &list = *box.view();
    // The popup is a separate top-level window, and clicks sent before it is exposed can be lost.
    QVERIFY(QTest::qWaitForWindowExposed(list.window()));
    const QRect place = list.visualRect(list.model()->index(entry, 0));
    // The pointer is moved onto the entry before the click, as it would be by hand.
    QTest::mouseMove(list.viewport(), place.center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// One row per table entry, named after its control, so a failure names the control at fault.
void WindowTest::layout_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(std::size(kPlaces)); ++row) {
        QTest::newRow(kPlaces[row].name) << row;
    }
}

// Checks, in turn, the class, the parent, visibility, position and the size the row's fit asks
// for.
void WindowTest::layout() {
    QFETCH(int, row);
    const Place &place = kPlaces[row];
    QObject &object = control<QObject>(place.name);
    QCOMPARE(object.metaObject()->className(), place.kind);
    // The parent is compared by object name, so the form itself must be named "Form1" (startState
    // checks this).
    QCOMPARE(object.parent()->objectName(), QLatin1StringView(place.parent));
    auto *widget = qobject_cast<QWidget *>(&object);
    // An object that is not a widget is checked only for class and parent.
    if (widget == nullptr) {
        return;
    }
    // Memo1 starts hidden (see startState), so it is the one widget excused from being visible.
    QVERIFY(widget->isVisible() || widget == m_form->Memo1);
    QCOMPARE(widget->pos(), place.geometry.topLeft());
    switch (place.fit) {
    case Fit::Fixed:
        QCOMPARE(widget->size(), place.geometry.size());
        break;
    case Fit::Text:
        // An auto-sized label takes exactly its size hint, which depends on the text and font
        // shown.
        QCOMPARE(widget->size(), widget->sizeHint());
        break;
    case Fit::Height:
        // Edits and the choice list keep the table width, but their height follows the font
        // through the size hint.
        QCOMPARE(widget->width(), place.geometry.width());
        QCOMPARE(widget->height(), widget->sizeHint().height());
        break;
    }
}

// The order of making is the order of stacking within each parent and the
// order of keyboard focus through the window.
void WindowTest::creationOrder() {
    // The names of all table rows. They filter out internal children and focus stops that are not
    // window controls.
    QStringList everyControl;
    for (const Place &place : kPlaces) {
        everyControl.push_back(QLatin1StringView(place.name));
    }
    // The table holds 44 rows. Adding or removing a control means changing this number too.
    QCOMPARE(everyControl.size(), 44);
    // The parents are collected in order of first appearance, with Form1 first, so each parent's
    // children are checked in one pass.
    QStringList parents = {u"Form1"_s};
    for (const Place &place : kPlaces) {
        if (!parents.contains(QLatin1StringView(place.parent))) {
            parents.push_back(QLatin1StringView(place.parent));
        }
    }
    for (const QString &parent : parents) {
        QStringList expected;
        for (const Place &place : kPlaces) {
            if (QLatin1StringView(place.parent) == parent) {
                expected.push_back(QLatin1StringView(place.name));
            }
        }
        // Form1 is the window itself and is not found by findChild, so it is taken directly.
        const QObject &owner =
            parent == u"Form1"_s ? *m_form : control<QObject>(qPrintable(parent));
        QStringList made;
        // children() lists the children in the order they were created. Keeping only table names
        // makes the result comparable with the table's order for that parent.
        for (const QObject *child : owner.children()) {
            if (everyControl.contains(child->objectName())) {
                made.push_back(child->objectName());
            }
        }
        // For example, GroupBox10's children must come out as Label3, SpinEdit5 and SpinEdit6,
        // which is their order in the table.
        QCOMPARE(made, expected);
    }
    // Walks the focus chain from the form until it comes back round. Each name is recorded once,
    // because composite controls can put several widgets with the same object name into the chain.
    QStringList focusOrder;
    for (QWidget *widget = m_form->nextInFocusChain(); widget != m_form.get();
         widget = widget->nextInFocusChain()) {
        if (everyControl.contains(widget->objectName()) &&
            !focusOrder.contains(widget->objectName())) {
            focusOrder.push_back(widget->objectName());
        }
    }
    // FontDialog1 has no place in the focus chain, so the focus order must equal the table order
    // without it.
    everyControl.removeAll(u"FontDialog1"_s);
    QCOMPARE(focusOrder, everyControl);
}

// Captions and hints at start; a control not listed has neither.
void WindowTest::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    const QString fontHint = u"Изменить шрифт"_s;
    const QString orderHint = u"Порядок выбора слов из модуля"_s;
    // Label1 and Label2 start with 38 question marks.
    const QString questionMarks(38, u'?');
    // The hint defaults to empty, so a row without one also checks that the control has no
    // tooltip.
    const auto row = [](const char *name, const QString &caption, const QString &hint = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << hint;
    };
    row("Button1", u"Открыть модуль"_s, u"Загружает значения"_s);
    row("GroupBox1", u"Исходные данные"_s);
    row("Label2", questionMarks);
    row("GroupBox2", u"Вводимые данные"_s);
    row("Label1", questionMarks);
    row("GroupBox4", u"Ввод букв содержащихся в слове в произвольном порядке"_s);
    // An empty caption on an edit or list checks that the control starts with no text.
    row("Edit1", {});
    row("GroupBox5", u"Ввести слово целиком"_s);
    row("Edit2", {});
    row("GroupBox3", u"Выбор правильного ответа из случайного набора"_s);
    row("ComboBox1", {});
    row("RadioButton3", u"По порядку"_s, orderHint);
    row("RadioButton4", u"Случайно"_s, orderHint);
    // Panel2 shows no text of its own but carries the hint that its radio buttons show too (see
    // hints and directionButtons).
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
    row("Memo1", {});
}

// Reads the text a user sees, by control type. The button, group box and label casts are tried
// before the edit kinds. A widget matching none of the casts reads as empty, so its row must give
// an empty caption.
void WindowTest::texts() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    QWidget &widget = control<QWidget>(qPrintable(name));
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
        // For the editable choice list, currentText is the text in its edit field.
        shown = box->currentText();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(&widget)) {
        shown = memo->toPlainText();
    }
    QCOMPARE(shown, caption);
    QCOMPARE(widget.toolTip(), hint);
}

// Font sizes in points, text colours and backgrounds.
void WindowTest::fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    const QColor blue(0, 0, 255);
    const QColor navy(0, 0, 128);
    const QColor black(0, 0, 0);
    const QColor silver(192, 192, 192);
    // A default QColor is invalid, and in these rows it means the colour is not checked.
    const QColor none;
    const auto row = [](const char *name, int points, QColor text, QColor background) {
        QTest::newRow(name) << QString::fromLatin1(name) << points << text << background;
    };
    // The form's own 8-point font is what controls without a font of their own inherit.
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
    row("Memo1", 8, none, QColor(192, 220, 192));
}

// The family is checked on every row. The text colour is checked by drawing, the background
// through the palette.
void WindowTest::fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    QWidget &widget = name == u"Form1"_s ? *m_form : control<QWidget>(qPrintable(name));
    QCOMPARE(widget.font().family(), u"MS Sans Serif"_s);
    QCOMPARE(widget.font().pointSize(), points);
    // Edits and the choice list start empty and would draw no text. They get a word first, and
    // setTextQuietly fills the choice list without raising its user-change signal.
    if (text.isValid()) {
        // The text is drawn in that colour.
        if (auto *edit = qobject_cast<QLineEdit *>(&widget)) {
            edit->setText(u"Шрифт"_s);
        } else if (auto *box = qobject_cast<ChoiceBox *>(&widget)) {
            box->setTextQuietly(u"Шрифт"_s);
        }
        // Only pixels of exactly the expected colour are counted. Requiring more than 20 asks for
        // a solid body of text in that colour while leaving room for smoothed edges.
        const QImage drawn = widget.grab().toImage();
        int inColour = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                inColour += drawn.pixelColor(x, y) == text ? 1 : 0;
            }
        }
        QVERIFY(inColour > 20);
    }
    if (background.isValid()) {
        // A plain text edit paints its page from the Base role. Other widgets use Window and paint
        // it only when autoFillBackground is on, which is why that flag is checked as well.
        const bool memo = qobject_cast<QPlainTextEdit *>(&widget) != nullptr;
        QCOMPARE(widget.palette().color(memo ? QPalette::Base : QPalette::Window), background);
        QVERIFY(memo || widget.autoFillBackground());
    }
}

void WindowTest::startState() {
    QCOMPARE(m_form->objectName(), u"Form1"_s);
    QCOMPARE(m_form->windowTitle(), u"Квизор 2.0"_s);
    QCOMPARE(m_form->size(), QSize(1252, 509));
    QVERIFY(!m_form->windowIcon().isNull());
    QVERIFY(!m_form->RadioButton1->isChecked());
    QVERIFY(m_form->RadioButton2->isChecked());
    QVERIFY(!m_form->RadioButton3->isChecked());
    QVERIFY(m_form->RadioButton4->isChecked());
    QVERIFY(m_form->CheckBox1->isChecked());
    // The count of words is shown read-only in SpinEdit2, with a ceiling of ten million.
    QCOMPARE(m_form->SpinEdit2->range().max, 10'000'000);
    QVERIFY(m_form->SpinEdit2->isReadOnly());
    QVERIFY(!m_form->SpinEdit1->isReadOnly());
    QCOMPARE(m_form->SpinEdit1->range().max, 255);
    QCOMPARE(m_form->SpinEdit3->range().min, 1);
    // The right and wrong counts have no bounds, so they can go negative (changeEvents writes -4
    // and counts types -1).
    QVERIFY(!m_form->SpinEdit5->range().bounded());
    QVERIFY(!m_form->SpinEdit6->range().bounded());
    QCOMPARE(m_form->ComboBox1->count(), 0);
    QCOMPARE(m_form->ComboBox1->maxVisibleItems(), 8);
    QCOMPARE(m_form->ScrollBar1->orientation(), Qt::Vertical);
    // The scroll bar runs from 8 to 24 in steps of 1 and starts at 24. fontSizeScrollBar depends
    // on this range.
    QCOMPARE(m_form->ScrollBar1->minimum(), 8);
    QCOMPARE(m_form->ScrollBar1->maximum(), 24);
    QCOMPARE(m_form->ScrollBar1->value(), 24);
    QCOMPARE(m_form->ScrollBar1->singleStep(), 1);
    QCOMPARE(m_form->ScrollBar1->pageStep(), 1);
    QVERIFY(m_form->Memo1->isHidden());
    // An empty document still has one block, so this confirms the memo starts empty.
    QCOMPARE(m_form->Memo1->document()->blockCount(), 1);
    QCOMPARE(m_form->Panel1->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(m_form->Panel2->frameStyle(), QFrame::Panel | QFrame::Raised);
    // The initial file masks allow exactly .lrn and .dic files.
    QCOMPARE(m_form->FileListBox1->masks(), u"*.lrn;*.dic;"_s);
    QCOMPARE(m_form->FilterComboBox1->currentIndex(), 0);
    QVERIFY(!m_form->FilterComboBox1->isEditable());
    QVERIFY(m_form->ComboBox1->isEditable());
}

// The drill's view of the window raises the change handlers as the toolkit
// does: a text field or count at once inside the write and only when the
// text changes; the choice list never for the program's writes.
void WindowTest::changeEvents_data() {
    // Each row writes `first`, then `second`, and expects `raised` change signals from the second
    // write alone.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("raised");

    QTest::newRow("letter field: a new text raises") << "Edit1"
                                                     << "a"
                                                     << "ab" << 1;
    QTest::newRow("letter field: the same text raises nothing") << "Edit1"
                                                                << "a"
                                                                << "a" << 0;
    QTest::newRow("word field: emptying raises") << "Edit2"
                                                 << "word"
                                                 << "" << 1;
    QTest::newRow("word field: empty again raises nothing") << "Edit2"
                                                            << ""
                                                            << "" << 0;
    QTest::newRow("choice list: the program's text raises nothing") << "ComboBox1"
                                                                    << "a"
                                                                    << "b" << 0;
    // The text "(entries)" makes the write call setChoices with six entries instead of setting the
    // text.
    QTest::newRow("choice list: refilled entries raise nothing") << "ComboBox1"
                                                                 << "shown"
                                                                 << "(entries)" << 0;
    QTest::newRow("right count: a new value raises") << "SpinEdit5"
                                                     << "1"
                                                     << "2" << 1;
    QTest::newRow("right count: the same value raises nothing") << "SpinEdit5"
                                                                << "3"
                                                                << "3" << 0;
    // A negative value is accepted, since the wrong count is unbounded.
    QTest::newRow("wrong count: a new value raises") << "SpinEdit6"
                                                     << "0"
                                                     << "-4" << 1;
}

void WindowTest::changeEvents() {
    QFETCH(QString, field);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, raised);

    // Writes and reads go through the form's DrillWindow interface, the same way the drill logic
    // reaches the controls, not through the widgets.
    DrillWindow &window = *m_form;
    // Each field kind has its own signal to watch: textChanged for the edits, userChanged for the
    // choice list and changed for the count fields.
    std::unique_ptr<QSignalSpy> spy;
    std::function<void(const QString &)> write;
    std::function<QString()> read;
    if (field.startsWith(u"Edit"_s)) {
        const TextField which = field == u"Edit1"_s ? TextField::Edit1 : TextField::Edit2;
        spy = std::make_unique<QSignalSpy>(&control<QLineEdit>(qPrintable(field)),
                                           &QLineEdit::textChanged);
        write = [&window, which](const QString &text) {
            window.setText(which, toText(text));
        };
        read = [&window, which] {
            return toQString(window.text(which));
        };
    } else if (field == u"ComboBox1"_s) {
        spy = std::make_unique<QSignalSpy>(m_form->ComboBox1, &ChoiceBox::userChanged);
        write = [&window](const QString &text) {
            if (text == u"(entries)"_s) {
                window.setChoices({u"a", u"b", u"c", u"d", u"e", u"f"});
            } else {
                window.setText(TextField::ComboBox1, toText(text));
            }
        };
        read = [&window] {
            return toQString(window.text(TextField::ComboBox1));
        };
    } else {
        const NumberField which =
            field == u"SpinEdit5"_s ? NumberField::SpinEdit5 : NumberField::SpinEdit6;
        spy = std::make_unique<QSignalSpy>(&control<SpinField>(qPrintable(field)),
                                           &SpinField::changed);
        write = [&window, which](const QString &text) {
            window.setValue(which, text.toInt());
        };
        read = [&window, which] {
            return QString::number(window.value(which));
        };
    }
    // The first write sets up the state. Its signals are then cleared, so only the second write is
    // counted.
    write(first);
    spy->clear();
    write(second);
    QCOMPARE(spy->count(), raised);
    // Refilling the entries must leave the text that was shown before and give the box six
    // entries.
    if (second == u"(entries)"_s) {
        QCOMPARE(read(), first);
        QCOMPARE(m_form->ComboBox1->count(), 6);
    } else {
        QCOMPARE(read(), second);
    }
}

// How a module is chosen and what the window shows afterwards.
void WindowTest::openModule_data() {
    // count is compared with SpinEdit2's text, and box is the text of the one expected information
    // box, with an empty value meaning none.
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
    // A dictionary's side captions come from fixed wording rather than from the file, unlike the
    // module rows above.
    QTest::newRow("a dictionary by double click") << "colours.dic" << true << "2"
                                                  << "Английские слова (латиница)"
                                                  << "Русские слова (кирилица)"
                                                  << "";
    // UPPER.LRN is listed, but opening it changes nothing: the count stays 0, the captions stay
    // empty and no box appears.
    QTest::newRow("an extension in capitals is no module") << "UPPER.LRN" << false << "0"
                                                           << ""
                                                           << ""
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

// Opens or fails to open a file in one of the ways a user can. Every message box shown during the
// action is recorded and answered by answeringBoxes.
void WindowTest::openModule() {
    QFETCH(QString, file);
    QFETCH(bool, doubleClick);
    QFETCH(QString, count);
    QFETCH(QString, firstCaption);
    QFETCH(QString, secondCaption);
    QFETCH(QString, box);

    FileList &files = *m_form->FileListBox1;
    const QList<SeenBox> boxes = answeringBoxes([&] {
        // With only three files listed, a point 4 pixels above the bottom of the viewport lies
        // below every entry.
        if (file.isEmpty() && doubleClick) {
            // Below the last entry: the double click selects nothing.
            const QPoint below(files.viewport()->width() / 2, files.viewport()->height() - 4);
            QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, below);
        } else if (doubleClick) {
            const QListWidgetItem *entry = files.findItems(file, Qt::MatchExactly).front();
            QTest::mouseDClick(files.viewport(), Qt::LeftButton, {},
                               files.visualItemRect(entry).center());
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
        QCOMPARE(boxes[0].text, box);
    }
    // A loaded module presents its first question at once.
    if (count != u"0"_s) {
        // The first question: a prompt of the second side, the mask of its
        // answer, six candidates.
        const QString mask = m_form->Label1->text();
        // Label2 no longer shows the 38 question marks. Label1 holds only question marks, one for
        // each letter of the answer, and the choice list holds six candidates.
        QVERIFY(m_form->Label2->text() != QString(38, u'?'));
        QVERIFY(!mask.isEmpty());
        QCOMPARE(mask, QString(mask.size(), u'?'));
        QCOMPARE(m_form->ComboBox1->count(), 6);
        // The prompt label resizes itself to its new text.
        QCOMPARE(m_form->Label2->size(), m_form->Label2->sizeHint());
    } else {
        QCOMPARE(m_form->Label2->text(), QString(38, u'?'));
        QCOMPARE(m_form->ComboBox1->count(), 0);
    }
}

// The file is deleted after it is selected, so opening it fails. A critical box then carries the
// system's message, the title is the application's display name, and the word count stays at 0.
void WindowTest::errorBox() {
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
void WindowTest::letterField() {
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);

    // "x" is not in "cat", and "T" does not match "t" because letters are matched with case, so
    // neither opens a place.
    QTest::keyClicks(m_form->Edit1, u"x"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    QTest::keyClicks(m_form->Edit1, u"T"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    // The lowercase "t" opens the third place.
    QTest::keyClicks(m_form->Edit1, u"t"_s);
    QCOMPARE(m_form->Label1->text(), u"??t"_s);
    // A deletion tests the new last letter again; the caret in the middle
    // changes which letter is last only by what stands at the end.
    QTest::keyClick(m_form->Edit1, Qt::Key_Backspace);
    QCOMPARE(m_form->Edit1->text(), u"xT"_s);
    // With the caret at the start, typing "c" gives "cxT". The last letter is still "T", so the
    // mask does not change.
    QTest::keyClick(m_form->Edit1, Qt::Key_Home);
    QTest::keyClicks(m_form->Edit1, u"c"_s);
    QCOMPARE(m_form->Label1->text(), u"??t"_s);
    // Typing "c" at the end gives "cxTc", and the final "c" opens the first place.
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
void WindowTest::wordField_data() {
    // keys are typed one at a time, with '\b' standing for Backspace. right is the expected right
    // count and left the text left in the field.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("left");

    QTest::newRow("the whole answer") << "cat" << 1 << "";
    // The comparison is case-sensitive, so "CAT" is not counted.
    QTest::newRow("the answer in capitals") << "CAT" << 0 << "CAT";
    QTest::newRow("another word") << "cap" << 0 << "cap";
    QTest::newRow("a space after it") << "ca t" << 0 << "ca t";
    // "ca", then "x", then Backspace gives "ca", and "t" then makes "cat", which counts.
    QTest::newRow("a slip mended by Backspace") << "cax\bt" << 1 << "";
}

void WindowTest::wordField() {
    QFETCH(QString, keys);
    QFETCH(int, right);
    QFETCH(QString, left);

    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    // Each character is a separate key so that the field is judged after every keystroke, as it
    // would be when typing.
    for (QChar key : keys) {
        if (key == u'\b') {
            QTest::keyClick(m_form->Edit2, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(m_form->Edit2, QString(key));
        }
    }
    QCOMPARE(m_form->SpinEdit5->value(), right);
    QCOMPARE(m_form->Edit2->text(), left);
    // The prompt moves on only when the answer counts.
    QCOMPARE(m_form->Label2->text(), right == 1 ? u"пёс"_s : u"кот"_s);
    // Words that do not match are never counted as wrong in the word field, so the wrong count
    // stays 0 in every row.
    QCOMPARE(m_form->SpinEdit6->value(), 0);
}

// The program's emptying of the word field is a change like a typed one: when
// the next answer is empty, it counts at once.
void WindowTest::emptyingTheWordFieldIsJudged() {
    // gaps.lrn pairs "cat"/"кот" with an empty first side against "пусто".
    writeFile(m_dir->filePath(u"gaps.lrn"_s),
              lrnModule(u"A"_s, u"B"_s, {{u"cat"_s, u"кот"_s}, {{}, u"пусто"_s}}));
    // A new filter choice makes the file list read the directory again.
    m_form->FilterComboBox1->setCurrentIndex(1);
    m_form->FilterComboBox1->setCurrentIndex(0);
    open(u"gaps.lrn"_s);
    click(*m_form->RadioButton3);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);
    // After "cat" counts, the program empties the field. That emptying matches the next, empty
    // answer, so it counts too and the right count reaches 2 without another key.
    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 2);
    QCOMPARE(m_form->Label2->text(), u"пусто"_s);
    QCOMPARE(m_form->Edit2->text(), QString());
}

// Typing into and picking from the choice list; every change the user makes
// is judged, the program's refill after a right answer is not.
void WindowTest::choiceList_data() {
    // how says what is done in the choice list. right and wrong are the counts expected after it,
    // and percent is Label3's text.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("percent");

    QTest::newRow("the answer's first letter completes to it")
        << "first letter" << 1 << 0 << "100%";
    // "C" completes to "Cat". Since letters are compared with case, that text is judged wrong.
    QTest::newRow("the first letter in capitals completes to a wrong text")
        << "first capital" << 0 << 1 << "0%";
    // The completion counts one wrong. Backspace removes the highlighted "at", leaving "C", which
    // is a second wrong change.
    QTest::newRow("a deletion is judged too") << "capital and Backspace" << 0 << 2 << "0%";
    QTest::newRow("picking the answer") << "pick answer" << 1 << 0 << "100%";
    QTest::newRow("picking another entry") << "pick other" << 0 << 1 << "0%";
}

// After opening animals.lrn in order, the prompt is "кот" and the answer "cat". Every judged
// change also starts one sound cue.
void WindowTest::choiceList() {
    QFETCH(QString, how);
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
    // Sound is on at start, and the cue files exist in the working directory, so each judged
    // change should start exactly one cue.
    QSignalSpy cues(m_form->findChild<CuePlayer *>(), &CuePlayer::started);

    if (how == u"first letter"_s) {
        QTest::keyClicks(&box, u"c"_s);
    } else if (how == u"first capital"_s) {
        QTest::keyClicks(&box, u"C"_s);
        QCOMPARE(box.currentText(), u"Cat"_s);
    } else if (how == u"capital and Backspace"_s) {
        QTest::keyClicks(&box, u"C"_s);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.currentText(), u"C"_s);
    } else if (how == u"pick answer"_s) {
        pick(box, answerEntry);
    } else {
        // Takes the first entry whose text differs from the answer. Picking it must count as
        // wrong.
        int other = 0;
        while (box.itemText(other) == answer) {
            ++other;
        }
        pick(box, other);
    }
    QCOMPARE(m_form->SpinEdit5->value(), right);
    QCOMPARE(m_form->SpinEdit6->value(), wrong);
    QCOMPARE(m_form->Label3->text(), percent);
    QCOMPARE(cues.count(), right + wrong);
    // A right answer empties the box and presents "пёс". The entries are refilled with candidates
    // that include "dog", and that refill itself is not judged.
    if (right == 1) {
        QCOMPARE(box.currentText(), QString());
        QCOMPARE(m_form->Label2->text(), u"пёс"_s);
        QVERIFY(box.findText(u"dog"_s) >= 0);
    } else {
        QCOMPARE(m_form->Label2->text(), u"кот"_s);
    }
}

// Selecting the other direction asks the same pair the other way round and
// empties the word field; a selected button clicked again does nothing.
void WindowTest::directionButtons() {
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    // "ca" is not the answer, so nothing counts, but the field is no longer empty.
    QTest::keyClicks(m_form->Edit2, u"ca"_s);

    click(*m_form->RadioButton1);
    QVERIFY(m_form->RadioButton1->isChecked());
    QVERIFY(!m_form->RadioButton2->isChecked());
    QCOMPARE(m_form->Label2->text(), u"cat"_s);
    QCOMPARE(m_form->Label1->text(), u"???"_s);
    QCOMPARE(m_form->Edit2->text(), QString());
    QVERIFY(m_form->ComboBox1->findText(u"кот"_s) >= 0);

    QStringList entries;
    for (int i = 0; i < m_form->ComboBox1->count(); ++i) {
        entries.push_back(m_form->ComboBox1->itemText(i));
    }
    // typeText is a helper from the shared test support. The "к" it leaves in Edit2 shows whether
    // the next click empties the field.
    typeText(*m_form->Edit2, u"к"_s);
    // Clicking the button that is already selected keeps the field's text and the candidates
    // unchanged.
    click(*m_form->RadioButton1);
    QCOMPARE(m_form->Edit2->text(), u"к"_s);
    QStringList after;
    for (int i = 0; i < m_form->ComboBox1->count(); ++i) {
        after.push_back(m_form->ComboBox1->itemText(i));
    }
    QCOMPARE(after, entries);

    // The hint of the panel shows over its buttons.
    QCOMPARE(hintAt(*m_form->RadioButton1, {4, 4}), u"Выберете по какому разделу будут вопросы"_s);
}

// The program may leave an order group with neither button selected: then a
// right answer is counted, but nothing new is presented.
void WindowTest::orderButtonsCanHoldNeither() {
    open(u"animals.lrn"_s);
    // setSelected is a helper from the shared test support. Selecting RadioButton3 clears
    // RadioButton4, and the first prompt in order is "кот".
    setSelected(*m_form->RadioButton3, true);
    QVERIFY(!m_form->RadioButton4->isChecked());
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    const auto entries = [&] {
        QStringList shown;
        for (int i = 0; i < m_form->ComboBox1->count(); ++i) {
            shown.push_back(m_form->ComboBox1->itemText(i));
        }
        return shown;
    };
    const QStringList before = entries();
    // Clearing RadioButton3 leaves neither order button selected, and the question on show stays
    // as it is.
    setSelected(*m_form->RadioButton3, false);
    QCOMPARE(entries(), before);
    QVERIFY(!m_form->RadioButton3->isChecked());
    QVERIFY(!m_form->RadioButton4->isChecked());
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    // The answer still counts, but with no order chosen nothing new is presented, so the field
    // keeps "cat" and the prompt stays "кот".
    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 1);
    QCOMPARE(m_form->Edit2->text(), u"cat"_s);
    QCOMPARE(m_form->Label2->text(), u"кот"_s);

    // Choosing "Случайно" presents a question again. The new prompt must be the second side of one
    // of the animal pairs.
    click(*m_form->RadioButton4);
    QVERIFY(m_form->RadioButton4->isChecked());
    QVERIFY(kAnimals.contains({answerTo(m_form->Label2->text()), m_form->Label2->text()}));
}

// Counts typed by the user bring the percentage up to date at once.
void WindowTest::counts() {
    SpinField &right = *m_form->SpinEdit5;
    SpinField &wrong = *m_form->SpinEdit6;
    // Typing over the selection puts 5 into the right count. 5 right and 0 wrong give 5 / 5 =
    // 100%.
    right.selectAll();
    QTest::keyClicks(&right, u"5"_s);
    QCOMPARE(m_form->Label3->text(), u"100%"_s);
    wrong.selectAll();
    // A lone "-" is not yet a number, so the percentage stays at 100%.
    QTest::keyClicks(&wrong, u"-"_s);
    QCOMPARE(m_form->Label3->text(), u"100%"_s);
    // Wrong becomes -1, so 5 / (5 − 1) = 125%.
    QTest::keyClicks(&wrong, u"1"_s);
    QCOMPARE(m_form->Label3->text(), u"125%"_s);
    // Down steps wrong to -2, so 5 / 3 = 166.7, which is shown as 167%.
    QTest::keyClick(&wrong, Qt::Key_Down);
    QCOMPARE(m_form->Label3->text(), u"167%"_s);
    QCOMPARE(m_form->Label3->size(), m_form->Label3->sizeHint());
}

// The scroll bar sets the size of all five word fields; the edits follow
// their fonts in height.
void WindowTest::fontSizeScrollBar() {
    // Edit2 is first given 30 points and italics. The scroll bar must later change only the size
    // and keep the italics.
    QFont earlier = m_form->Edit2->font();
    earlier.setPointSize(30);
    earlier.setItalic(true);
    m_form->Edit2->setFont(earlier);
    // Edit1's height at 24 points, used to check that it shrinks at 8.
    const int tall = m_form->Edit1->height();

    // On a vertical scroll bar, Up lowers the value: 16 steps from 24 reach the minimum of 8.
    for (int step = 0; step < 16; ++step) {
        QTest::keyClick(m_form->ScrollBar1, Qt::Key_Up);
    }
    QCOMPARE(m_form->ScrollBar1->value(), 8);
    // The five word fields are the two labels, the two edits and the choice list. They all take
    // the scroll bar's size and MS Sans Serif, with heights that follow the font.
    for (QWidget *field : std::initializer_list<QWidget *>{
             m_form->Label1, m_form->Label2, m_form->Edit1, m_form->Edit2, m_form->ComboBox1}) {
        QCOMPARE(field->font().pointSize(), 8);
        QCOMPARE(field->font().family(), u"MS Sans Serif"_s);
        QCOMPARE(field->height(), field->sizeHint().height());
    }
    QVERIFY(m_form->Edit2->font().italic());
    QVERIFY(m_form->Edit1->height() < tall);
    QCOMPARE(m_form->Label2->size(), m_form->Label2->sizeHint());

    // One step Down brings every word field to 9 points.
    QTest::keyClick(m_form->ScrollBar1, Qt::Key_Down);
    QCOMPARE(m_form->ComboBox1->font().pointSize(), 9);
}

// Each font button edits its field's font in the dialog; cancelling changes
// nothing, and the scroll bar does not follow.
void WindowTest::fontButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("confirm");

    // Each font button belongs to one word field, and each pair is tried once confirmed and once
    // cancelled, giving ten rows.
    const char *pairs[][2] = {{"Button2", "Label2"},
                              {"Button3", "Label1"},
                              {"Button4", "Edit1"},
                              {"Button5", "Edit2"},
                              {"Button6", "ComboBox1"}};
    for (const auto &[button, field] : pairs) {
        QTest::addRow("%s confirmed", button) << button << field << true;
        QTest::addRow("%s cancelled", button) << button << field << false;
    }
}

void WindowTest::fontButtons() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(bool, confirm);

    // The dialog must open with the field's current size and colour. On confirmation the field
    // takes the chosen font and "Красный".
    QWidget &target = control<QWidget>(qPrintable(field));
    const QFont before = target.font();
    const QColor colourBefore = textColour(target);
    QFont chosen(u"Liberation Serif"_s, 30);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    QFont offered;
    QColor offeredColour;

    // answeringDialog is a helper from the shared test support. The first function opens the
    // dialog, and the second works inside it and returns whether to confirm. The dialog holds a
    // QFontDialog and a combo box named "colours" whose entries carry QColor data.
    answeringDialog([&] { click(control<QPushButton>(qPrintable(button))); },
                    [&](QWidget &dialog) {
                        auto &fonts = *dialog.findChild<QFontDialog *>();
                        auto &colours = *dialog.findChild<QComboBox *>(u"colours"_s);
                        offered = fonts.currentFont();
                        offeredColour = colours.currentData().value<QColor>();
                        fonts.setCurrentFont(chosen);
                        colours.setCurrentIndex(colours.findText(u"Красный"_s));
                        return confirm;
                    });

    QCOMPARE(offered.pointSize(), before.pointSize());
    QCOMPARE(offeredColour, colourBefore);
    if (confirm) {
        QCOMPARE(target.font().family(), u"Liberation Serif"_s);
        QCOMPARE(target.font().pointSize(), 30);
        QVERIFY(target.font().italic());
        QVERIFY(target.font().underline());
        // The "Красный" entry applies pure red, 255 0 0.
        QCOMPARE(textColour(target), QColor(255, 0, 0));
    } else {
        QCOMPARE(target.font(), before);
        QCOMPARE(textColour(target), colourBefore);
    }
    // Changing a field's font through the dialog leaves the scroll bar at its starting 24, even
    // after choosing 30 points.
    QCOMPARE(m_form->ScrollBar1->value(), 24);
}

// Each context-menu request on the choice list shows the notes memo and adds
// the highlighted text as its last line; the memo then covers the answer
// fields but not the choice list.
void WindowTest::notesMemo() {
    ChoiceBox &box = *m_form->ComboBox1;
    QLineEdit &edit = *box.lineEdit();
    // Sends the choice list's edit a context-menu event directly. closingMenus is a helper from
    // the shared test support, and exactly one popup menu must appear and be closed.
    const auto rightClick = [&] {
        const QPoint at(10, edit.height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
        QCOMPARE(closingMenus([&] { QApplication::sendEvent(&edit, &event); }), 1);
    };

    // The first request, with nothing highlighted, shows the memo and adds an empty line. The memo
    // started as one empty block, so it now reads as a single newline.
    rightClick();
    QVERIFY(m_form->Memo1->isVisible());
    QCOMPARE(m_form->Memo1->toPlainText(), u"\n"_s);

    // After typing "xyz", Shift+Left twice highlights "yz", and the second request adds "yz" as a
    // new last line.
    QTest::keyClicks(&box, u"xyz"_s);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    rightClick();
    QCOMPARE(m_form->Memo1->toPlainText(), u"\n\nyz"_s);
    // The highlight survives the menu.
    QCOMPARE(box.selectedText(), u"yz"_s);

    // Finds the topmost widget at a control's centre. The memo or one of its inner widgets must
    // cover both edits and Label1, while the choice list stays uncovered.
    const auto shownAt = [&](QWidget &widget) {
        return m_form->childAt(widget.mapTo(m_form.get(), widget.rect().center()));
    };
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Edit1)));
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Label1)));
    QVERIFY(m_form->Memo1->isAncestorOf(shownAt(*m_form->Edit2)));
    QWidget *overChoices = shownAt(box);
    QVERIFY(overChoices == &box || box.isAncestorOf(overChoices));
}

// The hints at start where the pointer rests.
void WindowTest::hints_data() {
    // hintAt is a helper from the shared test support. It reads the hint a user sees when the
    // pointer rests at the given point.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    QTest::newRow("Button1") << "Button1"
                             << "Загружает значения";
    // The radio button has no tooltip of its own, yet the pointer over it shows its panel's hint.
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
    QTest::newRow("ComboBox1 has none before typing") << "ComboBox1"
                                                      << "";
    QTest::newRow("DirectoryListBox1 has none before the pointer moves") << "DirectoryListBox1"
                                                                         << "";
    QTest::newRow("Edit1 has none") << "Edit1"
                                    << "";
    QTest::newRow("Label2 has none") << "Label2"
                                     << "";
}

// The pointer rests 5 pixels in from the control's top-left corner.
void WindowTest::hints() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QCOMPARE(hintAt(control<QWidget>(qPrintable(name)), {5, 5}), hint);
}

// The choice list's hint is the text highlighted when the latest key was typed.
void WindowTest::choiceHintFollowsTyping() {
    // After opening animals.lrn in order, the answer is "cat".
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);
    ChoiceBox &box = *m_form->ComboBox1;
    // "x" completes to nothing, so nothing is highlighted and the hint stays empty.
    QTest::keyClicks(&box, u"x"_s);
    QCOMPARE(hintAt(box, {5, 5}), QString());
    // Empties the box without raising its user-change signal.
    box.setTextQuietly(QString());
    // "C" completes to "Cat" with "at" highlighted. The hint is still empty, because nothing was
    // highlighted when the key was typed.
    QTest::keyClicks(&box, u"C"_s);
    QCOMPARE(box.selectedText(), u"at"_s);
    QCOMPARE(hintAt(box, {5, 5}), QString());
    // When "a" is typed, "at" is highlighted, so it becomes the hint on both the box and its edit
    // field.
    QTest::keyClicks(&box, u"a"_s);
    QCOMPARE(hintAt(box, {5, 5}), u"at"_s);
    QCOMPARE(hintAt(*box.lineEdit(), {5, 5}), u"at"_s);
}

// The hint is the path of the directory under the pointer and changes only when the pointer moves.
// After the double click on "lessons" and no move, the hint still reads the old top path.
void WindowTest::directoryHintFollowsPointer() {
    DirectoryList &list = *m_form->DirectoryListBox1;
    QTest::mouseMove(list.viewport(), {20, 20});
    QCOMPARE(hintAt(*list.viewport(), {20, 20}), m_top);

    const QListWidgetItem *lessons = list.findItems(u"lessons"_s, Qt::MatchExactly).front();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(lessons).center());
    QCOMPARE(hintAt(*list.viewport(), {20, 20}), m_top);
    QTest::mouseMove(list.viewport(), {20, 24});
    QCOMPARE(hintAt(*list.viewport(), {20, 24}), m_top + u"/lessons"_s);
}

// At start the browser shows the current directory.
void WindowTest::browserStart() {
    // The directory list shows the working directory, with its subdirectories "lessons" and
    // "speech" as the last two entries and the directory itself as the current entry.
    DirectoryList &directories = *m_form->DirectoryListBox1;
    QCOMPARE(directories.directory(), m_top);
    QCOMPARE(QDir::currentPath(), m_top);
    QCOMPARE(directories.item(directories.count() - 2)->text(), u"lessons"_s);
    QCOMPARE(directories.item(directories.count() - 1)->text(), u"speech"_s);
    QCOMPARE(directories.currentItem()->text(), QDir(m_top).dirName());

    // Only .lrn and .dic files are listed, including UPPER.LRN with its capital extension and
    // excluding the file that begins with a dot, in the order shown.
    QStringList files;
    for (int row = 0; row < m_form->FileListBox1->count(); ++row) {
        files.push_back(m_form->FileListBox1->item(row)->text());
    }
    QCOMPARE(files, (QStringList{u"animals.lrn"_s, u"colours.dic"_s, u"UPPER.LRN"_s}));
    QCOMPARE(m_form->FileListBox1->directory(), m_top);
    QVERIFY(m_form->DriveComboBox1->currentIndex() >= 0);
    // The selected drive entry's text is a leading part of the top path.
    QVERIFY(m_top.startsWith(m_form->DriveComboBox1->currentText()));
}

// Every move of the directory list moves the file list and the current
// directory: a double click, "Перейти", and choosing a drive.
void WindowTest::browserMoves() {
    DirectoryList &directories = *m_form->DirectoryListBox1;
    FileList &files = *m_form->FileListBox1;
    // A double click on "lessons" moves the working directory and the file list with it. The file
    // list then holds only verbs.dic.
    const QListWidgetItem *lessons = directories.findItems(u"lessons"_s, Qt::MatchExactly).front();
    QTest::mouseDClick(directories.viewport(), Qt::LeftButton, {},
                       directories.visualItemRect(lessons).center());
    QCOMPARE(QDir::currentPath(), m_top + u"/lessons"_s);
    QCOMPARE(files.directory(), m_top + u"/lessons"_s);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.item(0)->text(), u"verbs.dic"_s);

    // The module opens relative to the directory shown.
    open(u"verbs.dic"_s);
    QCOMPARE(m_form->SpinEdit2->text(), u"1"_s);
    QCOMPARE(m_form->RadioButton1->text(), u"Русские слова (кирилица)"_s);

    // Button7 moves everything to the program's directory. ProgramDirectory reports it with a
    // trailing slash, while the lists and the working directory use the resolved form without one.
    click(*m_form->Button7);
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    QCOMPARE(ProgramDirectory(), QCoreApplication::applicationDirPath() + u'/');
    QCOMPARE(directories.directory(), program);
    QCOMPARE(files.directory(), program);
    QCOMPARE(QDir::currentPath(), program);

    // The drive entry whose data is "/" moves the directory list, the working directory and the
    // file list to the root.
    DriveList &drives = *m_form->DriveComboBox1;
    const int root = drives.findData(u"/"_s);
    QVERIFY(root >= 0);
    pick(drives, root);
    QCOMPARE(directories.directory(), u"/"_s);
    QCOMPARE(QDir::currentPath(), u"/"_s);
    QCOMPARE(files.directory(), u"/"_s);
}

// Names that are not UTF-8, as archives made on Windows unpack: shown in the
// Windows code page, entered and opened by their own bytes.
void WindowTest::namesInTheWindowsCodePage() {
    // The file and directory names are written as raw Windows Cyrillic bytes, which are not valid
    // UTF-8, just as names arrive from archives unpacked here.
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

    // The file is found by its decoded name, opens without a message box, and presents "сова".
    QList<SeenBox> boxes = answeringBoxes([&] { open(u"птицы.lrn"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"1"_s);
    QCOMPARE(m_form->Label2->text(), u"сова"_s);

    DirectoryList &directories = *m_form->DirectoryListBox1;
    // value(0) gives null when the entry is absent, so the check fails cleanly instead of
    // dereferencing an empty list.
    const QListWidgetItem *entry = directories.findItems(u"уроки"_s, Qt::MatchExactly).value(0);
    QVERIFY(entry != nullptr);
    QTest::mouseDClick(directories.viewport(), Qt::LeftButton, {},
                       directories.visualItemRect(entry).center());
    // The list keeps the directory's own bytes for file access, and shows the decoded name as
    // text. The process's working directory ends up at exactly those bytes.
    QCOMPARE(directories.directoryBytes(), lessons);
    QCOMPARE(directories.directory(), m_top + u"/уроки"_s);
    QCOMPARE(QByteArray::fromStdString(std::filesystem::current_path().native()), lessons);
    QCOMPARE(m_form->FileListBox1->directoryBytes(), lessons);

    // The dictionary inside the code-page directory opens too, with its two pairs.
    boxes = answeringBoxes([&] { open(u"глаголы.dic"_s); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(m_form->SpinEdit2->text(), u"2"_s);
}

// Choosing a filter entry lists the files its masks match.
void WindowTest::filters_data() {
    // entry is the filter's index, shown its visible text, and files the names listed after
    // choosing it, in order.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("LRN и Glossator")
        << 0 << "LRN и Glossator" << QStringList{"animals.lrn", "colours.dic", "UPPER.LRN"};
    QTest::newRow("Модули - LRN") << 1 << "Модули - LRN" << QStringList{"animals.lrn", "UPPER.LRN"};
    QTest::newRow("Словари Glossator") << 2 << "Словари Glossator" << QStringList{"colours.dic"};
    // Even under "Все файлы" the file that begins with a dot stays unlisted.
    QTest::newRow("Все файлы") << 3 << "Все файлы (*.*)"
                               << QStringList{"animals.lrn", "colours.dic", "notes.txt", "README",
                                              "UPPER.LRN"};
}

void WindowTest::filters() {
    QFETCH(int, entry);
    QFETCH(QString, shown);
    QFETCH(QStringList, files);

    FilterList &filter = *m_form->FilterComboBox1;
    // The filter is chosen with the keyboard: Home goes to entry 0 and each Down moves one entry
    // on.
    QCOMPARE(filter.count(), 4);
    filter.setFocus();
    QTest::keyClick(&filter, Qt::Key_Home);
    for (int step = 0; step < entry; ++step) {
        QTest::keyClick(&filter, Qt::Key_Down);
    }
    QCOMPARE(filter.currentText(), shown);
    QStringList listed;
    for (int row = 0; row < m_form->FileListBox1->count(); ++row) {
        listed.push_back(m_form->FileListBox1->item(row)->text());
    }
    QCOMPARE(listed, files);

    // Another extension is no module: nothing happens, the score included.
    if (files.contains(u"notes.txt"_s)) {
        m_form->SpinEdit5->setValue(4);
        const QList<SeenBox> boxes = answeringBoxes([&] { open(u"notes.txt"_s); });
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(m_form->SpinEdit5->value(), 4);
        QCOMPARE(m_form->SpinEdit2->value(), 0);
    }
}

// The cues are looked up below the current directory when they are due, and
// only with sound on.
void WindowTest::cues() {
    // The window's single CuePlayer. started carries the URL of each file played, and beeped
    // counts the cases where no file is played.
    auto &player = *m_form->findChild<CuePlayer *>();
    QSignalSpy started(&player, &CuePlayer::started);
    QSignalSpy beeped(&player, &CuePlayer::beeped);
    open(u"animals.lrn"_s);
    click(*m_form->RadioButton3);

    // A right answer in the word field plays speech/right.wav below the working directory, and a
    // wrong completion in the choice list plays speech/wrong.wav.
    QTest::keyClicks(m_form->Edit2, u"cat"_s);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toUrl(), QUrl::fromLocalFile(m_top + u"/speech/right.wav"_s));
    QTest::keyClicks(m_form->ComboBox1, u"x"_s);
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toUrl(), QUrl::fromLocalFile(m_top + u"/speech/wrong.wav"_s));

    const QListWidgetItem *lessons =
        m_form->DirectoryListBox1->findItems(u"lessons"_s, Qt::MatchExactly).front();
    // Moving to "lessons", which has no speech folder, makes the next right answer beep instead of
    // playing a file.
    QTest::mouseDClick(m_form->DirectoryListBox1->viewport(), Qt::LeftButton, {},
                       m_form->DirectoryListBox1->visualItemRect(lessons).center());
    QTest::keyClicks(m_form->Edit2, u"dog"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 2);
    QCOMPARE(started.count(), 2);
    QCOMPARE(beeped.count(), 1);

    // With sound off, a right answer neither plays nor beeps, though it still counts.
    click(*m_form->CheckBox1);
    QVERIFY(!m_form->CheckBox1->isChecked());
    QTest::keyClicks(m_form->Edit2, u"horse"_s);
    QCOMPARE(m_form->SpinEdit5->value(), 3);
    QCOMPARE(started.count(), 2);
    QCOMPARE(beeped.count(), 1);
}

// Creates the application, which the window needs, and runs every test slot of WindowTest.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
