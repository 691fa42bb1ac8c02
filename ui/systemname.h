// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <filesystem>
#include <optional>
#include <string>

class QUrl;

// File names as the system spells them, and what the file browser, the
// command line and the drops need of the system: one declaration each, a POSIX
// and a Windows implementation behind it (systemname-posix.cpp,
// systemname-win32.cpp).
namespace kvizor::ui {

// A file's name or path as the system spells it: on POSIX its bytes, which need
// not be UTF-8 (archives made on Windows unpack to Windows-1251 names); on
// Windows its UTF-16 code units. The window keeps names in this form from the
// disk to the opening of a file, so that any name that the system lists opens.
#ifdef Q_OS_WIN
using SystemName = QString;
#else
using SystemName = QByteArray;
#endif

// Letter case in names: Windows ignores it.
#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

// The name of `path`, and the path that `name` names.
SystemName systemName(const std::filesystem::path &path);
std::filesystem::path systemPath(const SystemName &name);

// `name` as the engine and the settings file hold file names (see
// nativePath()): its bytes on POSIX, its WTF-8 on Windows; and back.
inline std::string engineName(const SystemName &name) {
    return nameOfPath(systemPath(name));
}
inline SystemName fromEngineName(const std::string &name) {
    return systemName(nativePath(name));
}

// The name of a path written as text, as the user or the toolkit writes it:
// its UTF-8 on POSIX; on Windows the text with the system's separators.
SystemName nameOfText(const QString &text);

// `name` as text that tells it apart from every other name: on POSIX its
// letters when it is UTF-8, else each byte beyond ASCII stands for itself as
// one of the code units U+DC80 to U+DCFF, which no UTF-8 text holds; on
// Windows the name itself.
QString losslessText(const SystemName &name);

// How the browser shows a name from the disk: on POSIX read as UTF-8 when it is
// valid UTF-8, else byte by byte in the modules' Windows code page; on Windows
// as it is.
QString showName(const SystemName &name);

// A path shown the same way, one name between separators at a time, with the
// system's separators.
QString showPath(const SystemName &path);

// `file` taken from the process's current directory when it is relative.
SystemName absolutePath(const SystemName &file);

// The process's current directory as the system writes it (absolute, links
// resolved, no separator at the end but a root's); empty when it has none.
SystemName currentDirectory();

// Makes `path` the process's current directory; false when it cannot be
// entered. On Windows it also becomes the current directory of its drive, to
// which choosing that drive returns.
bool enterDirectory(const SystemName &path);

// Whether the browser leaves out the entry at `path`: on POSIX a name that
// begins with "."; on Windows a file or folder marked hidden or system.
bool isHiddenEntry(const std::filesystem::path &path);

// The roots of the machine's drives: on POSIX the mounted file systems; on
// Windows the drive letters ("C:\"), ready or not, as Explorer lists them.
QStringList driveRoots();

// The root that every path lies below ("/"), a drive whether the mount table
// lists it or not (in a chroot it does not); empty on Windows, whose paths
// begin at their drives.
QString fileSystemRoot();

// The text by which the drive list shows the drive whose root is `root`: the
// root itself on POSIX, the drive letter and colon ("C:") on Windows.
QString driveCaption(const QString &root);

// The directory that choosing the drive whose root is `root` moves to: its
// root on POSIX; on Windows the drive's current directory, the one last
// entered on it (its root at first).
SystemName driveDirectory(const QString &root);

// The local file that a dropped URL names, as the system spells it: a "file:"
// URL's path, its percent-escapes decoded into the bytes of the name on POSIX,
// where a host other than "localhost" names another machine; on Windows also a
// network share's file (file://server/share/...). Nothing for any other URL,
// nor for a name that holds a NUL.
std::optional<SystemName> localFileOf(const QUrl &url);

// The arguments of the program's main(), its name first, as the system gave
// them: on POSIX the bytes of `argv`; on Windows the process's wide command
// line, which holds every name whatever the ANSI code page.
QList<SystemName> systemArguments(int argc, const char *const argv[]);

} // namespace kvizor::ui
