// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/commandline.h"
#include "ui/endrequests.h"
#include "ui/kvizor02.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationName(u"kvizor2"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(KVIZOR_VERSION));
    // The desktop entry's name, which the window gives the desktop as its
    // Wayland app_id; on X11 the entry names the window's class (kvizor2, the
    // application's name) as its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(KVIZOR_APP_ID));
    const kvizor::ui::CommandLine command = kvizor::ui::readCommandLine(argc, argv);
    if (command.exitStatus) {
        return *command.exitStatus;
    }

    QApplication application(argc, argv);
    InstallToolkitTexts();
    TForm1 Form1;
    // A shutdown, a logout or `kill` closes the window as the user does, and
    // the settings are written.
    kvizor::ui::closeOnEndRequests(Form1);
    Form1.show();
    // Only windows without an icon of their own, the dialogs, show the
    // program's icon; given before the window is made, it would be read for the
    // window too, all its sizes, only to be replaced by the window's own.
    QApplication::setWindowIcon(ApplicationIcon());
    // The FILE given opens once the settings are read and the window is shown.
    if (!command.file.isEmpty()) {
        QTimer::singleShot(0, &Form1, [&Form1, &command] { Form1.openPath(command.file); });
    }
    return QApplication::exec();
}
