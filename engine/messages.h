// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// Every text that the drill shows the user: its message boxes and the side
// captions it names. They are shown word for word, so they live here, in one
// place, and nowhere else.
namespace kvizor {

// The information box of "Открыть модуль" with no file selected.
inline constexpr std::u16string_view kNoFileSelected = u"Файл не выбран";

// The information box shown after a module longer than the table was loaded.
inline constexpr std::u16string_view kTruncatedModuleMessage =
    u"Модуль содержит больше 1000000 пар слов. Загружены первые 1000000 пар, "
    u"остальная часть модуля не загружена.";

// The error boxes of a module that cannot be held.
inline constexpr std::u16string_view kModuleTooLargeMessage =
    u"Модуль слишком велик: его текст не помещается в таблицу слов. Модуль не загружен.";
inline constexpr std::u16string_view kOutOfMemoryMessage =
    u"Недостаточно памяти для загрузки модуля. Модуль не загружен.";

// The system's file errors, as the error box names them (a full stop follows).
inline constexpr std::u16string_view kFileNotFoundText = u"The specified file was not found";
inline constexpr std::u16string_view kAccessDeniedText = u"File access denied";
inline constexpr std::u16string_view kTooManyFilesText = u"Too many open files";
// Followed by the system's error number in decimal.
inline constexpr std::u16string_view kIoErrorText = u"I/O error ";

// The side captions of a dictionary.
inline constexpr std::u16string_view kRussianCaption = u"Русские слова (кирилица)";
inline constexpr std::u16string_view kEnglishCaption = u"Английские слова (латиница)";

} // namespace kvizor
