// SPDX-License-Identifier: GPL-3.0-or-later

// The cue files on Windows: named by their absolute paths, so that a cue that
// starts playing while the browser moves on is the one that was due.
#include "ui/cuesource.h"

#include "ui/systemname.h"

#include <optional>

namespace kvizor::ui {

std::optional<QUrl> cueSource(const QString &relativePath) {
    return QUrl::fromLocalFile(absolutePath(nameOfText(relativePath)));
}

} // namespace kvizor::ui
