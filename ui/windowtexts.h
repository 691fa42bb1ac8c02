// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>
#include <QString>

#include <array>

// Every text that the window shows the user: its caption, the captions and
// hints of its controls, the filter list, its dialogs and message boxes, and
// the command line's help. They are shown word for word, so they live here, in
// one place, and nowhere else.
namespace kvizor::ui {

// The window's caption.
inline const QString kWindowCaption = QStringLiteral("Квизор 2.0");

// Button1, which opens the module selected in the file list, and its hint.
inline const QString kOpenModuleCaption = QStringLiteral("Открыть модуль");
inline const QString kOpenModuleHint = QStringLiteral("Загружает значения");

// GroupBox1, around the prompt.
inline const QString kPromptTitle = QStringLiteral("Исходные данные");

// GroupBox2, around the mask and the two typed answers.
inline const QString kAnswerTitle = QStringLiteral("Вводимые данные");

// The prompt and the mask before any module is opened.
inline const QString kNoWordCaption = QString(38, u'?');

// GroupBox4, around the letter field.
inline const QString kLetterFieldTitle =
    QStringLiteral("Ввод букв содержащихся в слове в произвольном порядке");

// GroupBox5, around the word field.
inline const QString kWordFieldTitle = QStringLiteral("Ввести слово целиком");

// GroupBox3, around the choice list.
inline const QString kChoiceListTitle =
    QStringLiteral("Выбор правильного ответа из случайного набора");

// The order buttons, RadioButton3 and RadioButton4, and their common hint.
inline const QString kSequentialCaption = QStringLiteral("По порядку");
inline const QString kRandomCaption = QStringLiteral("Случайно");
inline const QString kOrderHint = QStringLiteral("Порядок выбора слов из модуля");

// The hint of Panel2, which the direction buttons show too.
inline const QString kDirectionHint = QStringLiteral("Выберете по какому разделу будут вопросы");

// The caption and hint of each of the five font buttons.
inline const QString kFontButtonCaption = QStringLiteral("Ш");
inline const QString kFontButtonHint = QStringLiteral("Изменить шрифт");

// The names a screen reader reads for the font buttons, Button2 to Button6:
// each names the field whose font it changes.
inline const QString kPromptFontName = QStringLiteral("Шрифт вопроса");
inline const QString kMaskFontName = QStringLiteral("Шрифт маски ответа");
inline const QString kLetterFieldFontName = QStringLiteral("Шрифт поля ввода букв");
inline const QString kWordFieldFontName = QStringLiteral("Шрифт поля ввода слова");
inline const QString kChoiceListFontName = QStringLiteral("Шрифт списка ответов");

// The names a screen reader reads for the controls that have no caption of
// their own to be read by, or share one: the two counts under the percentage's
// caption, the browser's lists, the font size scroll bar and the notes memo;
// the percentage is described by its group's caption.
// The choice list's edit part bears the choice list's name, its group's caption.
inline const QString kRightCountName = QStringLiteral("Правильные ответы");
inline const QString kWrongCountName = QStringLiteral("Неправильные ответы");
inline const QString kFileListName = QStringLiteral("Список модулей");
inline const QString kDirectoryListName = QStringLiteral("Список каталогов");
inline const QString kDriveListName = QStringLiteral("Список дисков");
inline const QString kFilterListName = QStringLiteral("Фильтр списка модулей");
inline const QString kFontSizeName = QStringLiteral("Размер шрифтов для полей со словами");
inline const QString kNotesName = QStringLiteral("Заметки");

// What a screen reader says beyond the captions, in words that it speaks
// whatever it is told of signs (no colons, no question marks). The groups of
// the order and the direction buttons; a direction button whose caption does
// not tell it from the other (empty before a module is opened, or the same as
// the other's); the question and the mask, read on entering each answer field
// ("%1" the question, "%2" the mask as spoken); a run of closed letters of the
// mask ("%1" their number) and a space in it; the verdicts; the score that
// follows a verdict ("%1" the right count, "%2" the wrong count, "%3" the
// percentage as shown); the mask when letters were opened ("%1" the mask as
// spoken, "%2" the question); the word count, which only the program sets.
inline const QString kOrderGroupName = QStringLiteral("Порядок вопросов");
inline const QString kDirectionGroupName = QStringLiteral("Раздел вопросов");
inline const QString kFirstSideName = QStringLiteral("Первый раздел");
inline const QString kSecondSideName = QStringLiteral("Второй раздел");
inline const QString kQuestionDescription = QStringLiteral("Вопрос, %1. Ответ, %2.");
inline const QString kClosedLetters = QStringLiteral("закрыто %1");
inline const QString kSpaceName = QStringLiteral("пробел");
inline const QString kRightVerdict = QStringLiteral("Правильно");
inline const QString kWrongVerdict = QStringLiteral("Неправильно");
inline const QString kScoreNotice = QStringLiteral("Правильных %1, неправильных %2, %3.");
inline const QString kMaskNotice = QStringLiteral("Ответ, %1. Вопрос, %2.");
inline const QString kReadOnlyDescription = QStringLiteral("Только для чтения");

// GroupBox6, around the word count.
inline const QString kWordCountTitle = QStringLiteral("Количество слов в модуле");

// GroupBox7, around the gap field SpinEdit1, and the field's hint.
inline const QString kGapTitle = QStringLiteral("Закрыть буквы с промежутком");
inline const QString kGapHint = QStringLiteral("Промежуток между вопросами");

// GroupBox8, around the file list.
inline const QString kFileListTitle = QStringLiteral("Список модулей");

// GroupBox9, around the run field SpinEdit3, and the field's hint.
inline const QString kRunTitle = QStringLiteral("Закрыть буквы n раз подряд");
inline const QString kRunHint = QStringLiteral("Количество вопросов");

// GroupBox10, around the counts and the percentage; the percentage before any
// answer; the hints of the right and the wrong count.
inline const QString kPercentTitle = QStringLiteral("Процент правильных ответов");
inline const QString kStartPercent = QStringLiteral("0%");
inline const QString kRightCountHint = QStringLiteral("Правильные ответы");
inline const QString kWrongCountHint = QStringLiteral("Неправильные ответы");

// The filter list: a description and its masks by turns, "|" between them;
// the descriptions are its entries.
inline const QString kFilter =
    QStringLiteral("LRN и Glossator|*.lrn;*.dic;|Модули - LRN|*.lrn|Словари Glossator|*.dic|"
                   "Все файлы (*.*)|*.*");

// GroupBox11, around the sound switch CheckBox1, and the switch's caption.
inline const QString kSoundTitle = QStringLiteral("Ответ - Правильно или Неправильно");
inline const QString kSoundCaption = QStringLiteral("Озвучить");

// GroupBox12, around Button7, which goes to the program's directory, and its caption.
inline const QString kProgramDirectoryTitle = QStringLiteral("Каталог программы");
inline const QString kGoCaption = QStringLiteral("Перейти");

// The hint of the font size scroll bar.
inline const QString kFontSizeHint = QStringLiteral("Размер шрифтов для полей со словами");

// The title of the information box (the error box bears the program's name).
inline const QString kInformationTitle = QStringLiteral("Информация");

// The font dialog's title and the label of its colour list.
inline const QString kFontDialogTitle = QStringLiteral("Шрифт");
inline const QString kColourLabel = QStringLiteral("Цвет:");

// A colour of the font dialog's colour list, by the name the list shows.
struct NamedColour {
    const char16_t *name;
    QRgb rgb;
};

// The sixteen basic colours, as the colour choice of a font dialog offers them.
inline constexpr std::array<NamedColour, 16> kBasicColours = {{
    {u"Чёрный", 0x000000},
    {u"Бордовый", 0x800000},
    {u"Зелёный", 0x008000},
    {u"Оливковый", 0x808000},
    {u"Тёмно-синий", 0x000080},
    {u"Фиолетовый", 0x800080},
    {u"Сине-зелёный", 0x008080},
    {u"Серый", 0x808080},
    {u"Серебристый", 0xc0c0c0},
    {u"Красный", 0xff0000},
    {u"Ярко-зелёный", 0x00ff00},
    {u"Жёлтый", 0xffff00},
    {u"Синий", 0x0000ff},
    {u"Фуксия", 0xff00ff},
    {u"Голубой", 0x00ffff},
    {u"Белый", 0xffffff},
}};

// The error box of a settings file that cannot be written: the text, then the
// file's name as the user knows it, then a full stop.
inline const QString kSettingsWriteError = QStringLiteral("Unable to write to ");
inline const QString kSettingsFileName = QStringLiteral("kvizor.ini");

// The command line's help: what the program does, its two options and its one
// argument, FILE.
inline const QString kCommandLineDescription = QStringLiteral(
    "Квизор 2.0 (Kvizor 2.0): a vocabulary drill.\n"
    "Opens FILE, a module (.lrn) or a dictionary (.dic) in the Windows-1251 code page,\n"
    "as its file browser does; a directory as FILE is shown in the file browser.");
inline const QString kHelpOptionText = QStringLiteral("Show this help and exit.");
inline const QString kVersionOptionText = QStringLiteral("Show the version and exit.");
inline const QString kFileArgumentText = QStringLiteral("The module to open.");

// The complaint about a command line that names more than one FILE.
inline const QString kOneFileOnly = QStringLiteral("Only one FILE may be given.");

} // namespace kvizor::ui
