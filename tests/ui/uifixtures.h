// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/kvizor02.h"

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/types.h>
#endif

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

namespace kvizor::testing {

// How long a test waits for an event that is due before it fails: long enough
// for a machine under load, and never waited out by a test that passes. Wait
// with QTest::qWaitFor and this deadline rather than the QTRY_ macros, which on
// Qt 6.8 narrow their timeout inside the test's code, where warnings are errors.
inline constexpr int kEventDeadline = 30'000;

// A temporary directory that removes what it holds by the system's bytes when
// it goes: QTemporaryDir cannot name, and so leaves behind, what is not UTF-8.
class TemporaryDir : public QTemporaryDir {
public:
    TemporaryDir() = default;
    ~TemporaryDir();
    TemporaryDir(const TemporaryDir &) = delete;
    TemporaryDir &operator=(const TemporaryDir &) = delete;
};

// The animals module: every prompt names its answer, and on either side no two
// words begin with the same letter.
extern const QList<std::pair<QString, QString>> kAnimals;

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

#ifndef Q_OS_WIN
// While it lives, a process that runs as root acts as an ordinary user, so that
// the permission bits of files hold for it as they hold for the program's users
// (root passes them all). Nothing changes for a process of an ordinary user.
class OrdinaryUser {
public:
    // The user acted as, "nobody", which is also the number of its group.
    static constexpr uid_t id() { return 65534; }

    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_switched = false;
};
#endif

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

// Asks for the context menu of the choice list of `form` as a right click does
// and closes the menu: the window adds a note and shows its notes memo.
void rightClickChoices(TForm1 &form);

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

// The control of `window` named `name`, or `window` itself when that is its
// name; the test program stops when there is none of type `Control`.
template <typename Control> Control &control(QObject &window, const QString &name) {
    auto *found = window.objectName() == name ? qobject_cast<Control *>(&window)
                                              : window.findChild<Control *>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return *found;
}

// Clicks `button` with the left mouse button, near its left edge.
void click(QAbstractButton &button);

// Picks entry `entry` of `box` from its dropped-down list with the mouse.
void pick(QComboBox &box, int entry);

// Double-clicks the entry of `list` that shows `text`; the test fails unless
// exactly one entry shows it.
void doubleClickEntry(QListWidget &list, const QString &text);

// The texts of the entries of `box`, in their order.
QStringList entries(const QComboBox &box);

// The texts of the entries of `list`, in their order.
QStringList entries(const QListWidget &list);

// Points the window's settings file into `directory`, which it needn't find:
// the variable that names the folder of settings on each system
// (XDG_CONFIG_HOME, on Windows APPDATA).
void useSettingsFolder(const QString &directory);

// The whole window for each test function, made afresh over a temporary
// current directory of a few modules and other files, without settings: the
// base of the window's test classes, whose init and cleanup it provides.
class WindowFixture : public QObject {
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    // The window's control named `name`, or the window itself.
    template <typename Control> Control &control(const QString &name) const {
        return testing::control<Control>(*m_form, name);
    }

    // The other side of the animals pair that `prompt` is a side of; empty for none.
    static QString answerTo(const QString &prompt);

    // Selects `fileName` in the file list by a click on its entry.
    void select(const QString &fileName);

    // Selects `fileName` and clicks "Открыть модуль".
    void open(const QString &fileName);

    QString m_start;
    std::unique_ptr<TemporaryDir> m_dir;
    QString m_top; // the temporary directory's canonical path
    std::unique_ptr<TForm1> m_form;
};

} // namespace kvizor::testing
