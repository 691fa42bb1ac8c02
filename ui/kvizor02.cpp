// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kvizor02.h"

#include "ui/accessibility.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/filedrop.h"
#include "ui/fontdialog.h"
#include "ui/hintswitch.h"
#include "ui/qtext.h"
#include "ui/spinfield.h"
#include "ui/windowtexts.h"

#include "engine/moduleloader.h"
#include "profile/profilefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTranslator>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;
using namespace kvizor;
using namespace kvizor::ui;

namespace {

// The score as it changes, for checking the program from outside where no
// screen reader can read the window (under Wine): off unless the environment
// asks for it, QT_LOGGING_RULES="kvizor.score.info=true".
Q_LOGGING_CATEGORY(scoreTrace, "kvizor.score", QtWarningMsg)

// The face of the window's fonts. The systems this program runs on do not have
// it; a scalable sans of close metrics stands in for it.
const QString kFace = u"MS Sans Serif"_s;
const QString kStandIn = u"Liberation Sans"_s;

constexpr QRgb kSilver = 0xc0c0c0;
constexpr QRgb kBlue = 0x0000ff;
constexpr QRgb kNavy = 0x000080;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kPaleGreen = 0xc0dcc0;

void useStandInFace() {
    if (!QFont::substitutes(kFace).contains(kStandIn)) {
        QFont::insertSubstitution(kFace, kStandIn);
    }
}

// A control of the window: made on `parent` with its name and its place, in
// pixels at 96 dots per inch.
template <typename Control, typename... Arguments>
Control *make(QWidget *parent, const char *name, int left, int top, int width, int height,
              Arguments &&...arguments) {
    auto *control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(left, top, width, height);
    return control;
}

void setPoints(QWidget *control, int points) {
    control->setFont(QFont(kFace, points));
}

void setBackground(QWidget *control, QRgb colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// Runs `entered` each time `field` takes the focus, before a screen reader is
// told of it.
class FocusWatch final : public QObject {
public:
    FocusWatch(QWidget &field, std::function<void()> entered)
        : QObject(&field)
        , m_entered(std::move(entered)) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            m_entered();
        }
        return false;
    }

private:
    std::function<void()> m_entered;
};

// A drop-down list is read by its text, and what it is by the label that
// names it; `control` has one of its own, never shown, with the text `name`.
void nameByHiddenLabel(QWidget &control, const QString &name) {
    auto *label = new QLabel(name, control.parentWidget());
    label->setObjectName(control.objectName() + u"Label"_s);
    label->setBuddy(&control);
    label->hide();
}

void setRaisedEdge(QFrame *panel) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

// The program's icon, an image for each of its square sizes, each read when it
// is first drawn: only the dialogs show this icon (the window has its own), so
// most runs need none of them, and a QIcon given the files reads them all at once.
class ProgramIconEngine final : public QIconEngine {
public:
    ProgramIconEngine() {
        for (int side : {16, 32, 48, 64, 128}) {
            m_images.push_back({side, {}});
        }
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Image &image : m_images) {
            sizes.push_back({image.side, image.side});
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = imageFor(size).side;
        return QSize(side, side).boundedTo(size);
    }

    // The smallest image that covers `size` (else the largest), scaled down to
    // fit; drawn as the style draws an icon in another mode.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        Image &image = imageFor(size);
        if (image.pixmap.isNull()) {
            image.pixmap.load(u":/icons/kvizor-%1.png"_s.arg(image.side));
        }
        QPixmap shown = image.pixmap;
        if (image.side > size.width() || image.side > size.height()) {
            shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal) {
            const QStyleOption option;
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    struct Image {
        int side;
        QPixmap pixmap; // null until first drawn
    };

    Image &imageFor(const QSize &size) {
        for (Image &image : m_images) {
            if (image.side >= size.width() && image.side >= size.height()) {
                return image;
            }
        }
        return m_images.back();
    }

    QList<Image> m_images;
};

} // namespace

QString ProgramDirectory() {
    return programDirectoryOf(QCoreApplication::applicationDirPath());
}

QString programDirectoryOf(const QString &directory) {
    const QString examples =
        QDir::cleanPath(directory + u'/' + QStringLiteral(KVIZOR_EXAMPLES_DIR));
    const QString shown = QFileInfo(examples).isDir() ? examples : directory;
    return QDir::toNativeSeparators(shown) + QDir::separator();
}

QIcon ApplicationIcon() {
    return QIcon(new ProgramIconEngine);
}

void InstallToolkitTexts() {
    auto *texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(texts);
    } else {
        delete texts;
    }
}

TForm1::TForm1(SeedSource seeds, QWidget *parent)
    : QWidget(parent)
    , m_settingsPath(settingsFilePath())
    , m_earlierSettings(earlierSettingsFiles())
    , m_cues(new CuePlayer(this))
    , m_drill(*this, m_files, std::move(seeds)) {
    useStandInFace();
    setObjectName(u"Form1"_s);
    setWindowTitle(kWindowCaption);
    setWindowIcon(QIcon(u":/icons/kvizor-16.png"_s));
    resize(1252, 509);
    setFont(QFont(kFace, 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);

    createControls();
    m_files.follow(*FileListBox1);
    m_files.followUnlisted(m_unlistedFile);
    setUpControls();
    bindHandlers();
    FormCreate();
}

// The window's end is the program's: a cue's file still being read is read
// first, while the whole window is still there for the events meanwhile.
TForm1::~TForm1() {
    m_cues->finishReading();
}

// Every control in the order of making, which is also the order of stacking and
// of keyboard focus.
void TForm1::createControls() {
    // clang-format off
    //                                                parent        name                 left  top width height
    Button1           = make<QPushButton>  (this,       "Button1",             32,    8,  209,   49);
    GroupBox1         = make<QGroupBox>    (this,       "GroupBox1",           32,  120,  881,   73);
    Label2            = make<AutoSizeLabel>(GroupBox1,  "Label2",               8,   24,  646,   37);
    GroupBox2         = make<QGroupBox>    (this,       "GroupBox2",           32,  200,  881,  217);
    Label1            = make<AutoSizeLabel>(GroupBox2,  "Label1",               8,   24,  646,   37);
    GroupBox4         = make<QGroupBox>    (GroupBox2,  "GroupBox4",            8,   56,  865,   73);
    Edit1             = make<WordEdit>     (GroupBox4,  "Edit1",                8,   20,  849,   45);
    GroupBox5         = make<QGroupBox>    (GroupBox2,  "GroupBox5",            8,  136,  865,   73);
    Edit2             = make<WordEdit>     (GroupBox5,  "Edit2",                8,   20,  849,   45);
    GroupBox3         = make<QGroupBox>    (this,       "GroupBox3",           31,  423,  881,   81);
    ComboBox1         = make<ChoiceBox>    (GroupBox3,  "ComboBox1",            9,   24,  865,   45);
    Panel1            = make<ButtonPanel>  (this,       "Panel1",             248,    8,  105,   49);
    RadioButton3      = make<QRadioButton> (Panel1,     "RadioButton3",         8,    8,   89,   17);
    RadioButton4      = make<QRadioButton> (Panel1,     "RadioButton4",         8,   24,   89,   17);
    Panel2            = make<ButtonPanel>  (this,       "Panel2",             361,    9,  553,   49);
    RadioButton1      = make<QRadioButton> (Panel2,     "RadioButton1",         8,    8,  385,   17);
    RadioButton2      = make<QRadioButton> (Panel2,     "RadioButton2",         8,   24,  385,   17);
    Button2           = make<QPushButton>  (this,       "Button2",              8,  128,   17,   65);
    Button3           = make<QPushButton>  (this,       "Button3",              8,  208,   17,   57);
    Button4           = make<QPushButton>  (this,       "Button4",              8,  272,   17,   57);
    Button5           = make<QPushButton>  (this,       "Button5",              8,  344,   17,   65);
    Button6           = make<QPushButton>  (this,       "Button6",              8,  432,   17,   73);
    GroupBox6         = make<QGroupBox>    (this,       "GroupBox6",          920,  456,  169,   49);
    SpinEdit2         = make<SpinField>    (GroupBox6,  "SpinEdit2",            3,   24,  153,   22, SpinRange{0, 10'000'000}, 6);
    GroupBox7         = make<QGroupBox>    (this,       "GroupBox7",          208,   64,  169,   49);
    SpinEdit1         = make<SpinField>    (GroupBox7,  "SpinEdit1",            8,   19,  153,   22, SpinRange{0, 255}, 3);
    GroupBox8         = make<QGroupBox>    (this,       "GroupBox8",          920,    8,  169,  449);
    FileListBox1      = make<FileList>     (GroupBox8,  "FileListBox1",         8,   17,  153,  425);
    GroupBox9         = make<QGroupBox>    (this,       "GroupBox9",           32,   64,  169,   49);
    SpinEdit3         = make<SpinField>    (GroupBox9,  "SpinEdit3",            8,   19,  153,   22, SpinRange{1, 255}, 3);
    GroupBox10        = make<QGroupBox>    (this,       "GroupBox10",         384,   64,  169,   49);
    Label3            = make<AutoSizeLabel>(GroupBox10, "Label3",             127,   23,   14,   13);
    SpinEdit5         = make<SpinField>    (GroupBox10, "SpinEdit5",            8,   19,   57,   22, SpinRange{0, 0}, 0);
    SpinEdit6         = make<SpinField>    (GroupBox10, "SpinEdit6",           66,   19,   57,   22, SpinRange{0, 0}, 0);
    DirectoryListBox1 = make<DirectoryList>(this,       "DirectoryListBox1", 1096,   40,  153,  433);
    DriveComboBox1    = make<DriveList>    (this,       "DriveComboBox1",    1096,   16,  153,   19);
    FilterComboBox1   = make<FilterList>   (this,       "FilterComboBox1",   1095,  480,  153,   21);
    GroupBox11        = make<QGroupBox>    (this,       "GroupBox11",         560,   64,  201,   49);
    CheckBox1         = make<QCheckBox>    (GroupBox11, "CheckBox1",            8,   16,   73,   25);
    GroupBox12        = make<QGroupBox>    (this,       "GroupBox12",         768,   64,  145,   49);
    Button7           = make<QPushButton>  (GroupBox12, "Button7",              8,   16,  129,   25);
    ScrollBar1        = make<QScrollBar>   (this,       "ScrollBar1",           8,    8,   18,  114, Qt::Vertical);
    // Memo1, the last, is made when it is first shown (see notesMemo()).
    // clang-format on
    FontDialog1 = new FontDialog(*this);
    FontDialog1->setObjectName(u"FontDialog1"_s);
}

// Texts, hints, fonts, colours and settings at start, in the same order.
void TForm1::setUpControls() {
    // Enter presses the focused push button, as Space does.
    for (QPushButton *button : {Button1, Button2, Button3, Button4, Button5, Button6, Button7}) {
        button->setAutoDefault(true);
    }

    Button1->setText(kOpenModuleCaption);
    Button1->setToolTip(kOpenModuleHint);
    setPoints(Button1, 12);

    GroupBox1->setTitle(kPromptTitle);
    setPoints(GroupBox1, 12);
    setTextColour(*GroupBox1, kBlack);
    setBackground(GroupBox1, kSilver);
    setPoints(Label2, 24);
    setTextColour(*Label2, kBlue);
    setBackground(Label2, kSilver);
    Label2->setCaption(kNoWordCaption);

    GroupBox2->setTitle(kAnswerTitle);
    setPoints(GroupBox2, 12);
    setBackground(GroupBox2, kSilver);
    setPoints(Label1, 24);
    setTextColour(*Label1, kBlue);
    setBackground(Label1, kSilver);
    Label1->setCaption(kNoWordCaption);
    GroupBox4->setTitle(kLetterFieldTitle);
    // Read by its own title, not by that of the group around it.
    GroupBox4->setAccessibleName(kLetterFieldTitle);
    setPoints(Edit1, 24);
    setTextColour(*Edit1, kBlue);
    GroupBox5->setTitle(kWordFieldTitle);
    GroupBox5->setAccessibleName(kWordFieldTitle);
    setPoints(Edit2, 24);
    setTextColour(*Edit2, kBlue);

    GroupBox3->setTitle(kChoiceListTitle);
    setPoints(GroupBox3, 12);
    setPoints(ComboBox1, 24);
    setTextColour(*ComboBox1, kNavy);
    ComboBox1->setMaxVisibleItems(8);
    // Its edit part is read by the name of the choice list, its group's caption.
    ComboBox1->lineEdit()->setAccessibleName(kChoiceListTitle);
    m_choiceHints = new HintSwitch(*ComboBox1, false);
    // An answer field entered again describes the question alone, no longer
    // what came of the answer given in it; the screen reader, told before the
    // field has the focus, reads it then and does not speak the change.
    for (QWidget *field : std::initializer_list<QWidget *>{Edit1, Edit2, ComboBox1}) {
        new FocusWatch(*field, [this, field] { describe(*field, questionText()); });
    }

    setRaisedEdge(Panel1);
    Panel1->setAccessibleName(kOrderGroupName);
    RadioButton3->setText(kSequentialCaption);
    RadioButton3->setToolTip(kOrderHint);
    RadioButton4->setText(kRandomCaption);
    RadioButton4->setToolTip(kOrderHint);
    RadioButton4->setChecked(true);
    enterGroupAtSelection(*RadioButton3, *RadioButton4);

    setRaisedEdge(Panel2);
    Panel2->setToolTip(kDirectionHint);
    Panel2->setAccessibleName(kDirectionGroupName);
    nameDirectionButtons();
    RadioButton2->setChecked(true);
    enterGroupAtSelection(*RadioButton1, *RadioButton2);

    for (QPushButton *button : {Button2, Button3, Button4, Button5, Button6}) {
        button->setText(kFontButtonCaption);
        button->setToolTip(kFontButtonHint);
    }
    // A screen reader names each "Ш" button by the field that it changes.
    Button2->setAccessibleName(kPromptFontName);
    Button3->setAccessibleName(kMaskFontName);
    Button4->setAccessibleName(kLetterFieldFontName);
    Button5->setAccessibleName(kWordFieldFontName);
    Button6->setAccessibleName(kChoiceListFontName);

    GroupBox6->setTitle(kWordCountTitle);
    SpinEdit2->setReadOnly(true);
    SpinEdit2->setValue(0);
    SpinEdit2->setAccessibleDescription(kReadOnlyDescription);

    GroupBox7->setTitle(kGapTitle);
    SpinEdit1->setValue(0);
    SpinEdit1->setToolTip(kGapHint);

    GroupBox8->setTitle(kFileListTitle);
    FileListBox1->setMasks(u"*.lrn;*.dic;"_s);
    FileListBox1->setAccessibleName(kFileListName);

    GroupBox9->setTitle(kRunTitle);
    SpinEdit3->setValue(1);
    SpinEdit3->setToolTip(kRunHint);

    GroupBox10->setTitle(kPercentTitle);
    Label3->setCaption(kStartPercent);
    Label3->setAccessibleDescription(kPercentTitle);
    SpinEdit5->setValue(0);
    SpinEdit5->setToolTip(kRightCountHint);
    SpinEdit6->setValue(0);
    SpinEdit6->setToolTip(kWrongCountHint);
    SpinEdit5->setAccessibleName(kRightCountName);
    SpinEdit6->setAccessibleName(kWrongCountName);

    DirectoryListBox1->setAccessibleName(kDirectoryListName);
    // A drop-down list's own name is its entry on Linux, where the toolkit
    // tells what it is by a label; screen readers on Windows read it by its
    // name alone.
    nameByHiddenLabel(*DriveComboBox1, kDriveListName);
    nameByHiddenLabel(*FilterComboBox1, kFilterListName);
    DriveComboBox1->setAccessibleName(kDriveListName);
    FilterComboBox1->setAccessibleName(kFilterListName);

    FilterComboBox1->setFilter(kFilter);
    FilterComboBox1->setCurrentIndex(0);

    GroupBox11->setTitle(kSoundTitle);
    CheckBox1->setText(kSoundCaption);
    CheckBox1->setChecked(true);

    GroupBox12->setTitle(kProgramDirectoryTitle);
    Button7->setText(kGoCaption);

    ScrollBar1->setRange(8, 24);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setValue(24);
    ScrollBar1->setToolTip(kFontSizeHint);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    ScrollBar1->setAccessibleName(kFontSizeName);
}

void TForm1::bindHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(ComboBox1, &ChoiceBox::userChanged, this, &TForm1::ComboBox1Change);
    connect(ComboBox1, &ChoiceBox::contextMenuRequested, this, &TForm1::ComboBox1ContextPopup);
    connect(ComboBox1, &ChoiceBox::characterTyped, this, &TForm1::ComboBox1KeyPress);
    // A button's handler runs when it becomes selected, after its partner
    // was cleared; by the user or by the program alike.
    const auto onSelected = [this](QRadioButton *button, void (TForm1::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool selected) {
            if (selected) {
                (this->*handler)();
            }
        });
    };
    onSelected(RadioButton3, &TForm1::RadioButton3Click);
    onSelected(RadioButton4, &TForm1::RadioButton4Click);
    onSelected(RadioButton1, &TForm1::RadioButton1Click);
    onSelected(RadioButton2, &TForm1::RadioButton2Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(FileListBox1, &FileList::listDoubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(FileListBox1, &FileList::returnPressed, this, &TForm1::FileListBox1DblClick);
    connect(SpinEdit5, &SpinField::changed, this, &TForm1::SpinEdit5Change);
    connect(SpinEdit6, &SpinField::changed, this, &TForm1::SpinEdit6Change);
    connect(DirectoryListBox1, &DirectoryList::pointerMoved, this,
            &TForm1::DirectoryListBox1MouseMove);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    m_drops = new FileDrop(*this);
    connect(m_drops, &FileDrop::dropped, this, &TForm1::openPath);

    // The file browser: drive to directory to files, filter to files; the
    // drive list follows the directory shown.
    connect(DriveComboBox1, &DriveList::driveChosen, this, [this](const QString &root) {
        if (!DirectoryListBox1->setDirectoryBytes(driveDirectory(root))) {
            DriveComboBox1->showDriveOf(DirectoryListBox1->directory());
        }
    });
    connect(DirectoryListBox1, &DirectoryList::directoryChanged, FileListBox1,
            [this] { FileListBox1->setDirectory(DirectoryListBox1->directoryBytes()); });
    connect(DirectoryListBox1, &DirectoryList::directoryChanged, DriveComboBox1,
            &DriveList::showDriveOf);
    connect(FilterComboBox1, &FilterList::masksChosen, FileListBox1, &FileList::setMasks);
    // The browser starts on the directory current when the window is made,
    // taken as the system spells it: its name need not be UTF-8.
    DirectoryListBox1->setDirectory(u"."_s);
}

// Runs inside the window's making, before the window is first shown. The
// generator is seeded after the settings are applied, so handlers that the
// settings run draw from the generator as it was made.
void TForm1::FormCreate() {
    ReadParams();
    m_drill.seedRandom();
}

// Runs when the window is closing.
void TForm1::FormClose() {
    WriteParams();
}

void TForm1::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TForm1::Button1Click() {
    m_drill.OpenModule();
    // Answers, and their cues, follow the opening of a module: the sound output
    // is loaded now, once the question is on screen, rather than with the
    // first cue or at start-up.
    if (CheckBox1->isChecked()) {
        QTimer::singleShot(0, m_cues, &CuePlayer::prepare);
    }
}

void TForm1::RadioButton1Click() {
    m_drill.RadioButton1Click();
}

void TForm1::RadioButton2Click() {
    m_drill.RadioButton2Click();
}

void TForm1::RadioButton3Click() {
    m_drill.RadioButton3Click();
}

void TForm1::RadioButton4Click() {
    m_drill.RadioButton4Click();
}

void TForm1::Edit1Change() {
    judge(*Edit1, &Drill::Edit1Change);
}

void TForm1::Edit2Change() {
    judge(*Edit2, &Drill::Edit2Change);
}

void TForm1::ComboBox1Change() {
    judge(*ComboBox1, &Drill::ComboBox1Change);
}

// Runs the answer check of `field` and has a screen reader say what came of
// it, once, whatever the check changed on the way: the field describes the
// verdict with the score, after a right answer with the next question; or,
// when the check opened letters, the mask. A pick from the choice list is said
// with the verdict, which would otherwise cut it short. A check that the check
// runs in turn (emptying the answering field runs its check again) says
// nothing of its own.
void TForm1::judge(QWidget &field, void (Drill::*check)()) {
    if (m_judging) {
        (m_drill.*check)();
        return;
    }
    const std::int32_t right = SpinEdit5->value();
    const std::int32_t wrong = SpinEdit6->value();
    const QString mask = Label1->text();
    const QString picked = ComboBox1->currentText();
    {
        const QScopedValueRollback judging(m_judging, true);
        (m_drill.*check)();
    }
    const QString question = questionText();
    const QString score = kScoreNotice.arg(SpinEdit5->text(), SpinEdit6->text(), Label3->text());
    const auto verdict = [&](const QString &word) {
        return &field == ComboBox1 ? picked + u", "_s + word.toLower() : word;
    };
    QString told;
    if (SpinEdit5->value() != right) {
        told = verdict(kRightVerdict) + u". "_s + question + u' ' + score;
    } else if (SpinEdit6->value() != wrong) {
        told = verdict(kWrongVerdict) + u". "_s + score + u' ' + question;
    } else if (Label1->text() != mask) {
        told = kMaskNotice.arg(spokenMask(Label1->text()), Label2->text());
    }
    describeQuestion(&field, told);
}

// The question and the mask on screen, as a screen reader says them; nothing
// before the first question is shown.
QString TForm1::questionText() const {
    const QString prompt = Label2->text();
    if (prompt.isEmpty() || prompt == kNoWordCaption) {
        return {};
    }
    return kQuestionDescription.arg(prompt, spokenMask(Label1->text()));
}

// The answer fields describe the question they answer: a screen reader reads
// it with the field's name as the field is entered. What came of an answer
// just given in the field `answered`, `told`, is announced instead, after the
// other fields are described. While an answer check runs, the question is
// described when the check has ended.
void TForm1::describeQuestion(QWidget *answered, const QString &told) {
    if (m_judging) {
        return;
    }
    const QString question = questionText();
    for (QWidget *field : std::initializer_list<QWidget *>{Edit1, Edit2, ComboBox1}) {
        if (field != answered || told.isEmpty()) {
            describe(*field, question);
        }
    }
    if (answered != nullptr && !told.isEmpty()) {
        announceAnswer(*answered, told);
    }
}

// A direction button is read by its caption, unless the caption does not tell
// it from the other: empty, or the same as the other's.
void TForm1::nameDirectionButtons() {
    const QString first = RadioButton1->text();
    const QString second = RadioButton2->text();
    const auto name = [](const QString &caption, const QString &other, const QString &side) {
        if (caption.isEmpty()) {
            return side;
        }
        return caption == other ? caption + u", "_s + side.toLower() : caption;
    };
    RadioButton1->setAccessibleName(name(first, second, kFirstSideName));
    RadioButton2->setAccessibleName(name(second, first, kSecondSideName));
}

void TForm1::SpinEdit5Change() {
    m_drill.SpinEdit5Change();
    traceScore();
}

void TForm1::SpinEdit6Change() {
    m_drill.SpinEdit6Change();
    traceScore();
}

void TForm1::traceScore() const {
    qCInfo(scoreTrace, "%d right, %d wrong, %s", SpinEdit5->value(), SpinEdit6->value(),
           qUtf8Printable(Label3->text()));
}

// The font buttons: the dialog starts from the field's font and colour; only a
// confirmed choice reaches the field.
void TForm1::chooseFont(QWidget &field) {
    FontDialog1->setFont(field.font());
    FontDialog1->setColour(textColour(field));
    if (FontDialog1->execute()) {
        field.setFont(FontDialog1->font());
        setTextColour(field, FontDialog1->colour());
    }
}

void TForm1::Button2Click() {
    chooseFont(*Label2);
}

void TForm1::Button3Click() {
    chooseFont(*Label1);
}

void TForm1::Button4Click() {
    chooseFont(*Edit1);
}

void TForm1::Button5Click() {
    chooseFont(*Edit2);
}

void TForm1::Button6Click() {
    chooseFont(*ComboBox1);
}

// The common size of the five word fields, in points; faces, styles and colours stay.
void TForm1::ScrollBar1Change() {
    for (QWidget *field :
         std::initializer_list<QWidget *>{Label1, Label2, Edit1, Edit2, ComboBox1}) {
        QFont font = field->font();
        font.setPointSize(ScrollBar1->value());
        field->setFont(font);
    }
}

// The notes: each request adds the highlighted text of the choice list as a
// new last line; the memo, once shown, stays over the answer fields.
void TForm1::ComboBox1ContextPopup() {
    QPlainTextEdit &memo = notesMemo();
    memo.show();
    appendLine(memo, ComboBox1->selectedText());
}

// The memo is hidden until the first request shows it, and nothing of a hidden
// memo is on screen: it is made then, not with the window, which starts the
// sooner for it. Made after every other control, it lies over them and comes
// last in the focus order, as the last of the window's controls.
QPlainTextEdit &TForm1::notesMemo() {
    if (Memo1 == nullptr) {
        Memo1 = make<QPlainTextEdit>(this, "Memo1", 40, 199, 865, 251);
        QPalette memo = Memo1->palette();
        memo.setColor(QPalette::Base, kPaleGreen);
        Memo1->setPalette(memo);
        Memo1->setAccessibleName(kNotesName);
        m_drops->watch(*Memo1);
    }
    return *Memo1;
}

// The choice list's hint is what was highlighted when the latest key was typed.
void TForm1::ComboBox1KeyPress() {
    m_choiceHints->setOn(true);
    ComboBox1->setToolTip(ComboBox1->selectedText());
}

void TForm1::DirectoryListBox1MouseMove() {
    DirectoryListBox1->setToolTip(DirectoryListBox1->directory());
}

void TForm1::Button7Click() {
    DirectoryListBox1->setDirectory(ProgramDirectory());
}

void TForm1::FileListBox1DblClick() {
    Button1Click();
}

void TForm1::openPath(const SystemName &path) {
    std::error_code error;
    const std::filesystem::path given = systemPath(path);
    if (std::filesystem::is_directory(given, error)) {
        DirectoryListBox1->setDirectoryBytes(path);
        return;
    }
    const SystemName name = systemName(given.filename());
    if (formatOfName(toText(showName(name))) == ModuleFormat::None) {
        return;
    }
    const SystemName directory = systemName(given.parent_path());
    if (std::filesystem::exists(given, error) && DirectoryListBox1->setDirectoryBytes(directory)) {
        if (QListWidgetItem *listed = FileListBox1->entryNamed(name)) {
            FileListBox1->setCurrentItem(listed);
            FileListBox1->scrollToItem(listed);
            Button1Click();
            return;
        }
    }
    // A hidden file, one that the filter leaves out, or none at all: opened by
    // its full path, which also holds when the browser could not move there.
    m_unlistedFile = path;
    Button1Click();
    m_unlistedFile.reset();
}

std::optional<Text> TForm1::selectedFile() const {
    if (m_unlistedFile) {
        return toText(showPath(*m_unlistedFile));
    }
    const std::optional<QString> name = FileListBox1->selectedName();
    if (!name) {
        return std::nullopt;
    }
    return toText(*name);
}

Text TForm1::text(TextField field) const {
    switch (field) {
    case TextField::Edit1:
        return toText(Edit1->text());
    case TextField::Edit2:
        return toText(Edit2->text());
    case TextField::ComboBox1:
        return toText(ComboBox1->currentText());
    }
    return {};
}

void TForm1::setText(TextField field, TextView text) {
    switch (field) {
    case TextField::Edit1:
        Edit1->setText(toQString(text));
        break;
    case TextField::Edit2:
        Edit2->setText(toQString(text));
        break;
    case TextField::ComboBox1:
        ComboBox1->setTextQuietly(toQString(text));
        break;
    }
}

SpinField &TForm1::spinField(NumberField field) const {
    switch (field) {
    case NumberField::SpinEdit1:
        return *SpinEdit1;
    case NumberField::SpinEdit2:
        return *SpinEdit2;
    case NumberField::SpinEdit3:
        return *SpinEdit3;
    case NumberField::SpinEdit5:
        return *SpinEdit5;
    case NumberField::SpinEdit6:
        return *SpinEdit6;
    }
    return *SpinEdit6;
}

std::int32_t TForm1::value(NumberField field) const {
    return spinField(field).value();
}

void TForm1::setValue(NumberField field, std::int32_t value) {
    spinField(field).setValue(value);
}

bool TForm1::isChecked(Toggle toggle) const {
    switch (toggle) {
    case Toggle::RadioButton1:
        return RadioButton1->isChecked();
    case Toggle::RadioButton2:
        return RadioButton2->isChecked();
    case Toggle::RadioButton3:
        return RadioButton3->isChecked();
    case Toggle::RadioButton4:
        return RadioButton4->isChecked();
    case Toggle::CheckBox1:
        return CheckBox1->isChecked();
    }
    return false;
}

void TForm1::setCaption(Caption caption, TextView text) {
    switch (caption) {
    case Caption::Label1:
        Label1->setCaption(toQString(text));
        describeQuestion();
        break;
    case Caption::Label2:
        Label2->setCaption(toQString(text));
        describeQuestion();
        break;
    case Caption::Label3:
        Label3->setCaption(toQString(text));
        break;
    case Caption::RadioButton1:
        RadioButton1->setText(toQString(text));
        nameDirectionButtons();
        break;
    case Caption::RadioButton2:
        RadioButton2->setText(toQString(text));
        nameDirectionButtons();
        break;
    }
}

void TForm1::setChoices(const Choices &choices) {
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(choices.size()));
    for (const Text &choice : choices) {
        entries.push_back(toQString(choice));
    }
    ComboBox1->setChoices(entries);
}

void TForm1::showInformation(TextView message) {
    QMessageBox box(QMessageBox::Information, kInformationTitle, toQString(message),
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::showError(TextView message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    toQString(message), QMessageBox::Ok, this);
    box.exec();
}

void TForm1::playSound(std::string_view relativePath) {
    m_cues->play(
        QString::fromUtf8(relativePath.data(), static_cast<qsizetype>(relativePath.size())));
}
