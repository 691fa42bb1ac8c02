// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/systemname.h"

#include <QObject>

#include <optional>

class QMimeData;
class QWidget;

namespace kvizor::ui {

// The local path that dropping `data` brings, as the system spells it: the
// file that its first URL names (localFileOf()); nothing for anything else.
std::optional<SystemName> localPathOf(const QMimeData &data);

// Takes the drops of files on a window: on the window itself and on every
// control in it that takes drops of its own, which would otherwise insert the
// file's name as text. A drag whose first URL is a local directory or a file
// named as a module (".lrn", ".dic") is accepted as a copy; any other drag of
// URLs is refused; a drag of text alone is left to the control under the pointer.
class FileDrop : public QObject {
    Q_OBJECT
public:
    explicit FileDrop(QWidget &window);

    // Takes the drops on `control` too, and on the controls in it, when it is
    // made after the window.
    void watch(QWidget &control);

signals:
    // A path was dropped. Raised once the drop has ended, so that what opening
    // it shows does not keep the program it came from waiting.
    void dropped(const SystemName &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kvizor::ui
