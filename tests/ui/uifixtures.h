#pragma once

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace kvizor::testing {

// `text` in the module code page; every character must have a byte there.
QByteArray cp1251(QStringView text);

// A ".lrn" module: the names of its two sides, then its pairs.
QByteArray lrnModule(const QString &first, const QString &second,
                     const QList<std::pair<QString, QString>> &pairs);

// Writes `bytes` to `path`, making the directories on the way.
void writeFile(const QString &path, const QByteArray &bytes);

// The same for a file named by the system's bytes, which need not be UTF-8.
void writeFileNamed(const QByteArray &path, const QByteArray &bytes);

// A playable WAV file of silence, a few milliseconds long unless told.
QByteArray silentWav(int milliseconds = 10);

// While it lives, a process that runs as root acts as an ordinary user, so that
// the permission bits of files hold for it as they hold for the program's users
// (root passes them all). Nothing changes for a process of an ordinary user.
class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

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

// Runs `action` and, once, `use` on the modal dialog that it opens, as soon
// as the dialog is active. Returns whether what `use` did closed the dialog; a
// dialog still open a while later is cancelled so that the action can end.
bool usingDialog(const std::function<void()> &action, const std::function<void(QWidget &)> &use);

// Types `text` into `widget` key by key, letters of any alphabet.
void typeText(QWidget &widget, const QString &text);

// The hint that resting the pointer at `pos` on `widget` shows; empty for none.
QString hintAt(QWidget &widget, QPoint pos);

} // namespace kvizor::testing
