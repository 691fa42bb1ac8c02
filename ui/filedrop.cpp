// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filedrop.h"

#include "engine/moduleloader.h"
#include "ui/qtext.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <system_error>

namespace kvizor::ui {

namespace {

// What a drop of `data` would open: a local directory, or a local file whose
// name is a module's, whether it exists or not (opening reports a missing one).
std::optional<SystemName> openablePathOf(const QMimeData &data) {
    std::optional<SystemName> path = localPathOf(data);
    if (!path) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path entry = systemPath(*path);
    if (!std::filesystem::is_directory(entry, error) &&
        formatOfName(toText(showName(systemName(entry.filename())))) == ModuleFormat::None) {
        return std::nullopt;
    }
    return path;
}

} // namespace

std::optional<SystemName> localPathOf(const QMimeData &data) {
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty()) {
        return std::nullopt;
    }
    return localFileOf(urls.front());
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
    const std::optional<SystemName> path = openablePathOf(*data);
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
