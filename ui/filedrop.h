// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>

#include <optional>

class QMimeData;
class QWidget;

namespace kvizor::ui {

// The local path that dropping `data` brings, as the system's bytes: those
// that its first URL's path stands for, percent-escapes decoded, when that is a
// "file:" URL without a host or with "localhost"; nothing for anything else, nor
// for a path that holds a NUL, which names no file.
std::optional<QByteArray> localPathOf(const QMimeData &data);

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
    void dropped(const QByteArray &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kvizor::ui
