#include "ui/kvizor02.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"kvizor2"_s);
    QApplication::setWindowIcon(ApplicationIcon());
    // The program speaks Russian; so do the toolkit's dialogs and menus.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&toolkitTexts);
    }
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
