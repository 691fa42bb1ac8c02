#include "tests/ui/uifixtures.h"

#include "engine/codepage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtEndian>

#include <cstdint>
#include <fstream>

#include <unistd.h>

namespace kvizor::testing {

using namespace Qt::StringLiterals;

QByteArray cp1251(QStringView text) {
    QByteArray bytes;
    for (QChar unit : text) {
        int byte = 0;
        while (byte < 256 && kCp1251ToUtf16[static_cast<std::size_t>(byte)] != unit.unicode()) {
            ++byte;
        }
        if (byte == 256) {
            qFatal("no byte for U+%04X in the module code page", unit.unicode());
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

QByteArray lrnModule(const QString &first, const QString &second,
                     const QList<std::pair<QString, QString>> &pairs) {
    QString text = first + u'\n' + second + u'\n';
    for (const auto &[left, right] : pairs) {
        text += left + u'\n' + right + u'\n';
    }
    return cp1251(text);
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

void writeFileNamed(const QByteArray &path, const QByteArray &bytes) {
    std::ofstream file(path.toStdString(), std::ios::binary);
    file.write(bytes.constData(), bytes.size());
    if (!file.flush()) {
        qFatal("cannot write %s", path.constData());
    }
}

namespace {

void append32(QByteArray &out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray &out, std::uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Runs `action` while `poll` is called at every turn of the event loops that
// the action runs.
void polling(const std::function<void()> &action, const std::function<void()> &poll) {
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, poll);
    timer.start();
    action();
    timer.stop();
}

} // namespace

QByteArray silentWav(int milliseconds) {
    constexpr std::uint32_t rate = 8000;
    const auto samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    QByteArray wav = "RIFF";
    append32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    append32(wav, 16);
    append16(wav, 1);        // PCM
    append16(wav, 1);        // mono
    append32(wav, rate);     // samples a second
    append32(wav, rate * 2); // bytes a second
    append16(wav, 2);        // bytes a frame
    append16(wav, 16);       // bits a sample
    wav += "data";
    append32(wav, samples * 2);
    wav.append(static_cast<qsizetype>(samples * 2), '\0');
    return wav;
}

// The user "nobody".
constexpr uid_t kOrdinaryUser = 65534;

OrdinaryUser::OrdinaryUser() {
    if (::geteuid() == 0) {
        if (::seteuid(kOrdinaryUser) != 0) {
            qFatal("cannot act as an ordinary user");
        }
        m_switched = true;
    }
}

OrdinaryUser::~OrdinaryUser() {
    if (m_switched && ::seteuid(0) != 0) {
        qFatal("cannot act as root again");
    }
}

QList<SeenBox> answeringBoxes(const std::function<void()> &action) {
    QList<SeenBox> seen;
    polling(action, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen.push_back({box->icon(), box->windowTitle(), box->text()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    return seen;
}

int closingMenus(const std::function<void()> &action) {
    int closed = 0;
    const auto close = [&] {
        while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->close();
            ++closed;
        }
    };
    // A menu either runs its own loop inside the action or stays open after it.
    polling(action, close);
    close();
    return closed;
}

void answeringDialog(const std::function<void()> &action,
                     const std::function<bool(QWidget &dialog)> &answer) {
    polling(action, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (answer(*dialog)) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        }
    });
}

bool usingDialog(const std::function<void()> &action, const std::function<void(QWidget &)> &use) {
    bool used = false;
    bool closed = false;
    polling(action, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (used || dialog == nullptr) {
            return;
        }
        used = true;
        // The application's active window follows the platform's word that
        // the dialog has the keyboard, which the dialog's own state runs ahead of.
        if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
            use(*dialog);
            closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
        }
        if (!closed) {
            dialog->reject();
        }
    });
    return closed;
}

void typeText(QWidget &widget, const QString &text) {
    for (QChar letter : text) {
        if (letter.unicode() < 0x80) {
            QTest::keyClick(&widget, static_cast<char>(letter.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
    }
}

QString hintAt(QWidget &widget, QPoint pos) {
    // A stand-in tip that only a shown hint replaces.
    const QString none = u"(none)"_s;
    const QPoint global = widget.mapToGlobal(pos);
    QToolTip::showText(global, none, &widget);
    QHelpEvent event(QEvent::ToolTip, pos, global);
    QApplication::sendEvent(&widget, &event);
    const QString shown = QToolTip::text();
    return shown == none ? QString() : shown;
}

} // namespace kvizor::testing
