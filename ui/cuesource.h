// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kvizor::ui {

// The file that the sound output plays for the cue named `relativePath`
// below the process's current directory, as the current directory is now,
// named so that the sound output, which reads it a moment later on a thread
// of its own, reads that file even once the current directory has moved on.
// On POSIX nothing when there is no file there that can be played, and the
// beep stands in for it. On Windows the file's absolute path whatever it
// holds: the system's own player sounds its default sound for a file that is
// missing or not a sound, as the system's programs do.
std::optional<QUrl> cueSource(const QString &relativePath);

} // namespace kvizor::ui
