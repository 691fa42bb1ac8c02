// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start with a command line, as kvizor2's main() does it, that
// then reports what the window shows and closes it: the command-line tests
// start it with argument bytes of their own through a real exec. It prints one
// line a fact, the bytes of names percent-escaped:
//
//   directory=<the browser's directory>
//   current=<the process's current directory>
//   selected=<the file list's selected file, or nothing>
//   words=<the word count>
//   box=<"error " or "other " and the text of a message box shown while
//        opening>   (one line a box)
#include "tests/ui/uifixtures.h"
#include "ui/commandline.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"
#include "ui/spinfield.h"
#include "ui/systemname.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

using namespace kvizor::testing;

namespace {

void report(const char *fact, const QByteArray &value) {
    std::printf("%s=%s\n", fact, value.toPercentEncoding("/").constData());
}

// A name as the system spells it, in the bytes that the engine holds it in (on
// Windows its UTF-8).
QByteArray bytesOf(const kvizor::ui::SystemName &name) {
    return QByteArray::fromStdString(kvizor::ui::engineName(name));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("kvizor2"));
    const kvizor::ui::CommandLine command = kvizor::ui::readCommandLine(argc, argv);
    if (command.exitStatus) {
        return *command.exitStatus;
    }

    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 3;
    }
    const QList<SeenBox> boxes = answeringBoxes([&] {
        if (!command.file.isEmpty()) {
            form.openPath(command.file);
        }
    });
    report("directory", bytesOf(form.DirectoryListBox1->directoryBytes()));
    report("current", bytesOf(kvizor::ui::currentDirectory()));
    const auto selected = form.FileListBox1->selectedBytes();
    report("selected", bytesOf(selected.value_or(kvizor::ui::SystemName())));
    report("words", form.SpinEdit2->text().toUtf8());
    for (const SeenBox &box : boxes) {
        const char *kind = box.icon == QMessageBox::Critical ? "error " : "other ";
        report("box", kind + box.text.toUtf8());
    }
    form.close();
    return 0;
}
