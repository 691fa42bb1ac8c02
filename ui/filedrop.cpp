// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filedrop.h"

#include "engine/moduleloader.h"
#include "ui/qtext.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

// What a drop of `data` would open: a local directory, or a local file whose
// name is a module's, whether it exists or not (opening reports a missing one).
std::optional<QString> openablePathOf(const QMimeData &data) {
    std::optional<QString> path = localPathOf(data);
    if (!path) {
        return std::nullopt;
    }
    const QFileInfo entry(*path);
    if (!entry.isDir() && formatOfName(toText(entry.fileName())) == ModuleFormat::None) {
        return std::nullopt;
    }
    return path;
}

} // namespace

std::optional<QString> localPathOf(const QMimeData &data) {
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    QUrl url = urls.front();
    if (!url.host().isEmpty() && url.host() != u"localhost"_s) {
        return std::nullopt;
    }
    url.setHost({});
    QString path = url.toLocalFile();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

FileDrop::FileDrop(QWidget &window)
    : QObject(&window) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget *control : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        watch(*control);
    }
}

void FileDrop::watch(QWidget &control) {
    if (control.acceptDrops()) {
        control.installEventFilter(this);
    }
    for (QWidget *inner : control.findChildren<QWidget *>()) {
        if (inner->acceptDrops()) {
            inner->installEventFilter(this);
        }
    }
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // Entering and moving events are dropping events too.
    auto *drop = static_cast<QDropEvent *>(event);
    const QMimeData *data = drop->mimeData();
    if (data == nullptr || !data->hasUrls()) {
        return QObject::eventFilter(watched, event);
    }
    const std::optional<QString> path = openablePathOf(*data);
    // Only a copy: a move would let the file manager delete the file.
    if (!path || !drop->possibleActions().testFlag(Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, opened = *path] { emit dropped(opened); });
    }
    return true;
}

} // namespace kvizor::ui
