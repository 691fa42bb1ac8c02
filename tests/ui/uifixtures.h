#pragma once

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace kvizor::testing {

// `text` in the module code page; every character must have a byte there.
QByteArray cp1251(QStringView text);

// Writes `bytes` to `path`, making the directories on the way.
void writeFile(const QString &path, const QByteArray &bytes);

// A playable WAV file of a few milliseconds of silence.
QByteArray silentWav();

// A message box as the user saw it.
struct SeenBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Runs `action`, answering every message box it shows with OK, and returns
// the boxes in the order they were shown.
QList<SeenBox> answeringBoxes(const std::function<void()> &action);

// Runs `action`, closing every menu it pops up, while it runs or after it;
// returns how many it closed.
int closingMenus(const std::function<void()> &action);

// Runs `action`, answering the modal dialog it opens by `answer`, which gets
// the dialog and returns whether to confirm it.
void answeringDialog(const std::function<void()> &action,
                     const std::function<bool(QWidget &dialog)> &answer);

// Types `text` into `widget` key by key, letters of any alphabet.
void typeText(QWidget &widget, const QString &text);

// The hint that resting the pointer at `pos` on `widget` shows; empty for none.
QString hintAt(QWidget &widget, QPoint pos);

} // namespace kvizor::testing
