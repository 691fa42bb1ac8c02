// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for the program's start-up figures: a bare window with one
// label, built with the same compiler, flags and toolkit as the program.
#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Квизор 2.0"_s);
    window.resize(1252, 509);
    QLabel label(u"Квизор 2.0"_s, &window);
    label.move(32, 8);
    window.show();
    return QApplication::exec();
}
