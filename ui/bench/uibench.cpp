// SPDX-License-Identifier: GPL-3.0-or-later

// kvizor-ui-bench open FILE [RUNS]    opening a module by double click, until its
//                                      first question is painted
// kvizor-ui-bench answer LENGTH [RUNS] the keystroke that completes an answer of
//                                      LENGTH letters, until the next question is
//                                      painted (letter field and word field)
// kvizor-ui-bench list COUNT [RUNS]    moving the browser to a directory of COUNT
//                                      files, until the lists are painted
// kvizor-ui-bench cue DIRECTORY [RUNS] the right cue of DIRECTORY/speech, from the
//                                      call until playing has started: the first
//                                      cue of the process, then later ones;
//                                      cue-ahead loads the sound output first
//
// Each run prints its time in milliseconds; the last line gives the least and
// the median. Runs in the real window on the display the toolkit is given.
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/filebrowser.h"
#include "ui/kvizor02.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double milliseconds(const std::function<void()> &work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: least %.2f ms, median %.2f ms over %zu runs\n", what, times.front(),
                times[times.size() / 2], times.size());
}

TForm1 &shownWindow() {
    static TForm1 *form = nullptr;
    if (form == nullptr) {
        form = new TForm1;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) {
            std::fputs("the window was not shown\n", stderr);
        }
    }
    return *form;
}

void doubleClick(kvizor::ui::FileList &files, const QString &name) {
    const QListWidgetItem *entry = files.findItems(name, Qt::MatchExactly).value(0);
    if (entry == nullptr) {
        std::fprintf(stderr, "no entry %s\n", qPrintable(name));
        std::exit(2);
    }
    QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(entry).center());
}

int benchOpen(const QString &path, int runs) {
    const QFileInfo module(path);
    QDir::setCurrent(module.absolutePath());
    TForm1 &form = shownWindow();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(milliseconds([&] {
            doubleClick(*form.FileListBox1, module.fileName());
            form.repaint();
        }));
        std::printf("open %s: %.2f ms, %d pairs\n", qPrintable(module.fileName()), times.back(),
                    form.value(kvizor::NumberField::SpinEdit2));
    }
    report("open", times);
    return 0;
}

// Two pairs; the answer of pair k is `length` letters of a ten-letter alphabet,
// starting at its k-th letter, so that each answer holds all ten letters.
QString answerOf(int pair, int length) {
    const QString alphabet = u"abcdefghij"_s;
    QString answer;
    for (int i = 0; i < length; ++i) {
        answer += alphabet[(i + pair) % alphabet.size()];
    }
    return answer;
}

int benchAnswer(int length, int runs) {
    QTemporaryDir dir;
    QString module = u"first\nsecond\n"_s;
    for (int pair = 0; pair < 2; ++pair) {
        module += u"%1\n"_s.arg(pair) + answerOf(pair, length) + u'\n';
    }
    QFile file(dir.filePath(u"long.lrn"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(module.toLatin1()) < 0) {
        return 2;
    }
    file.close();
    QDir::setCurrent(dir.path());
    TForm1 &form = shownWindow();
    form.FileListBox1->setCurrentRow(0);
    form.RadioButton3->click();
    form.Button1Click();
    form.RadioButton1->click();
    std::vector<double> letters;
    std::vector<double> words;
    for (int run = 0; run < runs; ++run) {
        // The letter field: nine letters, then the one that completes the mask.
        QTest::keyClicks(form.Edit1, u"abcdefghi"_s);
        letters.push_back(milliseconds([&] {
            QTest::keyClick(form.Edit1, 'j');
            form.repaint();
        }));
        // The word field: the whole answer but its last letter, then that one.
        const QString answer = answerOf(form.Label2->text().toInt(), length);
        form.Edit2->setText(answer.chopped(1));
        words.push_back(milliseconds([&] {
            QTest::keyClick(form.Edit2, answer.back().toLatin1());
            form.repaint();
        }));
    }
    const int counted = form.value(kvizor::NumberField::SpinEdit5);
    std::printf("right answers counted: %d of %d\n", counted, 2 * runs);
    report("completing keystroke, letter field", letters);
    report("completing keystroke, word field", words);
    return counted == 2 * runs ? 0 : 1;
}

int benchList(int count, int runs) {
    QTemporaryDir dir;
    const char *extensions[] = {".lrn", ".dic", ".txt", ".wav"};
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(u"module %1%2"_s.arg(i).arg(QLatin1StringView(extensions[i % 4]))));
        if (!file.open(QIODevice::WriteOnly)) {
            return 2;
        }
    }
    TForm1 &form = shownWindow();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        form.DirectoryListBox1->setDirectory(QDir::rootPath());
        form.repaint();
        times.push_back(milliseconds([&] {
            form.DirectoryListBox1->setDirectory(dir.path());
            form.repaint();
        }));
        QStringList names;
        const double reading = milliseconds(
            [&] { names = kvizor::ui::listFiles(dir.path(), form.FileListBox1->masks()); });
        std::printf("list: %.2f ms, %d files shown; reading and sorting alone %.2f ms\n",
                    times.back(), form.FileListBox1->count(), reading);
    }
    report("list", times);
    return 0;
}

// The first cue of a process, with the sound output loaded ahead when `ahead`;
// later cues of a player already playing.
int benchCue(const QString &directory, bool ahead, int runs) {
    QDir::setCurrent(directory);
    kvizor::ui::CuePlayer player;
    bool played = false;
    QObject::connect(&player, &kvizor::ui::CuePlayer::started, [&played] { played = true; });
    if (ahead) {
        std::printf("loading the sound output ahead: %.2f ms\n",
                    milliseconds([&] { player.prepare(); }));
    }
    const double first = milliseconds([&] { player.play(u"speech/right.wav"_s); });
    std::printf("first cue, sound output %s: %.2f ms\n", ahead ? "loaded ahead" : "loaded with it",
                first);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QTest::qWait(50);
        times.push_back(milliseconds([&] { player.play(u"speech/right.wav"_s); }));
    }
    report("later cues", times);
    return played ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs(
            "usage: kvizor-ui-bench open FILE|answer LENGTH|list COUNT|cue[-ahead] DIRECTORY "
            "[RUNS]\n",
            stderr);
        return 2;
    }
    const QString what = arguments[1];
    const int runs = arguments.size() > 3 ? arguments[3].toInt() : 5;
    if (what == u"open"_s) {
        return benchOpen(arguments[2], runs);
    }
    if (what == u"answer"_s) {
        return benchAnswer(arguments[2].toInt(), runs);
    }
    if (what == u"list"_s) {
        return benchList(arguments[2].toInt(), runs);
    }
    if (what == u"cue"_s || what == u"cue-ahead"_s) {
        return benchCue(arguments[2], what == u"cue-ahead"_s, runs);
    }
    return 2;
}
