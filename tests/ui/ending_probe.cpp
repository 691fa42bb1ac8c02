// SPDX-License-Identifier: GPL-3.0-or-later

// The program's end while the sound output is still reading a cue's file, as
// a slow disk or a loaded machine makes it: the window opens FILE, takes
// ANSWER in the word field (the right answer plays the right cue) and the
// program ends at once, as after the window is closed. Every open of the cue's
// file right.wav by another thread than the window's, the sound output's
// reader, waits DELAY milliseconds first. Prints "started=N" (the cues
// started) and "delayed=N" (the opens that waited) once the window is gone;
// the test that runs it waits for the process to end.
//
//   ending_probe FILE ANSWER DELAY
#include "ui/controls.h"
#include "ui/cueplayer.h"
#include "ui/kvizor02.h"
#include "ui/systemname.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<int> g_delay{0};
std::atomic<int> g_delayed{0};

void waitIfCue(const char *path) {
    const std::size_t length = path != nullptr ? std::strlen(path) : 0;
    constexpr std::size_t kName = sizeof "right.wav" - 1;
    if (length < kName || std::strcmp(path + length - kName, "right.wav") != 0 ||
        ::gettid() == ::getpid()) {
        return;
    }
    ++g_delayed;
    std::this_thread::sleep_for(std::chrono::milliseconds(g_delay.load()));
}

template <typename Open> Open next(const char *name) {
    return reinterpret_cast<Open>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, std::va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

// The program's libraries open files through these; each is the system's own
// after the wait.
extern "C" {
int open(const char *path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfCue(path);
    static const auto system = next<int (*)(const char *, int, ...)>("open");
    return system(path, flags, mode);
}

int open64(const char *path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfCue(path);
    static const auto system = next<int (*)(const char *, int, ...)>("open64");
    return system(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfCue(path);
    static const auto system = next<int (*)(int, const char *, int, ...)>("openat");
    return system(folder, path, flags, mode);
}

int openat64(int folder, const char *path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    waitIfCue(path);
    static const auto system = next<int (*)(int, const char *, int, ...)>("openat64");
    return system(folder, path, flags, mode);
}

// The forms that a library built with _FORTIFY_SOURCE may call instead.
int __open_2(const char *path, int flags) {
    waitIfCue(path);
    static const auto system = next<int (*)(const char *, int)>("__open_2");
    return system(path, flags);
}

int __open64_2(const char *path, int flags) {
    waitIfCue(path);
    static const auto system = next<int (*)(const char *, int)>("__open64_2");
    return system(path, flags);
}
}

int main(int argc, char *argv[]) {
    if (argc != 4) {
        return 2;
    }
    g_delay = std::atoi(argv[3]);
    QApplication application(argc, argv);
    int started = 0;
    {
        TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            return 3;
        }
        form.CheckBox1->setChecked(true);
        form.openPath(kvizor::ui::SystemName(argv[1]));
        QSignalSpy cues(form.findChild<kvizor::ui::CuePlayer *>(), &kvizor::ui::CuePlayer::started);
        QTest::keyClicks(form.Edit2, QString::fromLocal8Bit(argv[2]));
        started = static_cast<int>(cues.count());
    }
    std::printf("started=%d\ndelayed=%d\n", started, g_delayed.load());
    return 0;
}
