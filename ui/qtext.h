// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/text.h"

#include <QString>

#include <cstddef>

namespace kvizor::ui {

// The engine's text shown in a widget.
inline QString toQString(TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A widget's text as the engine's text, code unit for code unit.
inline Text toText(QStringView text) {
    return Text(text.utf16(), static_cast<std::size_t>(text.size()));
}

} // namespace kvizor::ui
