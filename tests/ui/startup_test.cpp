// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's start leaves for later: the sound system is not loaded
// until sound is due, when a module is opened with sound on (or with the first
// cue), and the program's icon is read when it is drawn.
// This test does not link the sound system itself, so that it can see when the
// window loads it.
#include "tests/ui/uifixtures.h"
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

using namespace Qt::StringLiterals;
using namespace kvizor::testing;

namespace {

bool soundSystemLoaded() {
    void *library = dlopen("libQt6Multimedia.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void soundSystemIsLoadedWhenSoundIsDue();
    void programIconSizes_data();
    void programIconSizes();
};

// One run of the window, step by step: once loaded, the sound system stays.
void StartupTest::soundSystemIsLoadedWhenSoundIsDue() {
    QVERIFY(!soundSystemLoaded());
    QTemporaryDir dir;
    writeFile(dir.filePath(u"m.lrn"_s), lrnModule(u"A"_s, u"B"_s, {{u"a"_s, u"q"_s}}));
    writeFile(dir.filePath(u"speech/right.wav"_s), silentWav());
    const QString start = QDir::currentPath();
    QDir::setCurrent(dir.path());

    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(50);
        QVERIFY2(!soundSystemLoaded(), "loaded at start");
        form.DirectoryListBox1->setDirectory(dir.path());

        // Sound off: a module opened loads nothing.
        form.CheckBox1->setChecked(false);
        form.FileListBox1->setCurrentRow(0);
        QCOMPARE(answeringBoxes([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); }).size(),
                 0);
        QCOMPARE(form.Label2->text(), u"q"_s);
        QTest::qWait(50);
        QVERIFY2(!soundSystemLoaded(), "loaded for a module opened with sound off");

        // Sound on: opening a module loads it once the question is shown, and
        // the first right answer is heard.
        form.CheckBox1->setChecked(true);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(soundSystemLoaded, kEventDeadline));
        QSignalSpy started(form.findChild<kvizor::ui::CuePlayer *>(),
                           &kvizor::ui::CuePlayer::started);
        QTest::keyClicks(form.Edit2, u"a"_s);
        QCOMPARE(started.count(), 1);
    }
    QDir::setCurrent(start);
}

void StartupTest::programIconSizes_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("given");
    QTest::newRow("a size it has") << 32 << 32;
    QTest::newRow("a size between two, from the larger") << 20 << 20;
    QTest::newRow("smaller than any") << 8 << 8;
    QTest::newRow("larger than any") << 256 << 128;
}

// The program's icon, whose images are read only when drawn, offers its five
// sizes and draws each at the size asked for, never larger than its largest.
void StartupTest::programIconSizes() {
    QFETCH(int, asked);
    QFETCH(int, given);
    const QIcon icon = ApplicationIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    const QPixmap drawn = icon.pixmap(QSize(asked, asked));
    QCOMPARE(drawn.size(), QSize(given, given));
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(given, given));
    const QImage image = drawn.toImage();
    QVERIFY(image.pixelColor(given / 2, given / 2).alpha() > 0);
    QVERIFY(!icon.pixmap(QSize(asked, asked), QIcon::Disabled).isNull());
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
