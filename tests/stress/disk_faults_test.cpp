// SPDX-License-Identifier: GPL-3.0-or-later

// Module files on the real disk that change or cannot be read by the time they
// are opened: the error box says why and the previous module stays in place.

#include "stress/scratch.h"
#include "support/fixtures.h"

#include "engine/moduleloader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;
namespace fs = std::filesystem;

// The disk, with a hook that runs just before the n-th open: the file can change
// between the file list and the open, or between a dictionary's two passes.
class ChangingDisk final : public FileOpener {
public:
    std::function<void(int)> beforeOpen;

    std::unique_ptr<ByteSource> open(TextView name, int &error) override {
        ++m_opens;
        if (beforeOpen) {
            beforeOpen(m_opens);
        }
        return m_disk.open(name, error);
    }
    void restartCount() { m_opens = 0; }

private:
    DiskFileOpener m_disk;
    int m_opens = 0;
};

// A drill on the disk, in a directory of its own that is the current one, with
// a module of four pairs open and one right answer counted.
class DiskModules : public ::testing::Test {
protected:
    DiskModules()
        : m_current(m_scratch.path())
        , drill(window, disk, [this] { return ++seeds; }) {
        window.attach(drill);
    }

    void SetUp() override {
        writeFile("old.lrn", lrnModule(u"Old1", u"Old2", numberedPairs(4)));
        open(u"old.lrn");
        ASSERT_EQ(drill.table().PairCount(), 4);
        window.typeNumber(NumberField::SpinEdit5, u"1");
        before = drill.state();
        choices = window.choices();
        window.log.clear();
    }

    void open(const Text &name) {
        window.selectFile(name);
        drill.OpenModule();
    }

    // The error box came last; the score was reset, and the table, the captions
    // and the question are the old module's.
    void expectErrorAndOldModule(const std::string &message) {
        ASSERT_FALSE(window.log.empty());
        EXPECT_EQ(window.log.back(), "error:" + message);
        EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"0");
        EXPECT_EQ(drill.table().PairCount(), 4);
        EXPECT_EQ(drill.table().FirstSide(4), u"w4");
        EXPECT_EQ(drill.table().SecondSide(4), u"с4");
        EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"4");
        EXPECT_EQ(window.caption(Caption::RadioButton1), u"Old1");
        EXPECT_EQ(window.caption(Caption::RadioButton2), u"Old2");
        EXPECT_EQ(drill.state().CurrentIndex, before.CurrentIndex);
        EXPECT_EQ(drill.state().PromptText, before.PromptText);
        EXPECT_EQ(drill.state().MaskText, before.MaskText);
        EXPECT_EQ(window.choices(), choices);
    }

    ScratchDirectory m_scratch;
    CurrentDirectory m_current;
    FakeWindow window;
    ChangingDisk disk;
    std::uint64_t seeds = 0;
    Drill drill;
    QuizState before;
    Choices choices;
};

std::string ioError(int error) {
    return "I/O error " + std::to_string(error) + ".";
}

// What can become of a listed module before it is opened.
void removeFile(const std::string &path) {
    fs::remove(path);
}

void makeDirectory(const std::string &path) {
    fs::remove(path);
    fs::create_directory(path);
}

void linkThroughAFile(const std::string &path) {
    fs::remove(path);
    writeFile("plain", "not a directory");
    fs::create_symlink("plain/" + path, path);
}

void linkToItself(const std::string &path) {
    fs::remove(path);
    fs::create_symlink(path, path);
}

void makeSocket(const std::string &path) {
    fs::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

struct ChangeCase {
    std::string name;
    Text file;
    int beforeOpen; // 1: before the open; 2: between a dictionary's two passes
    void (*change)(const std::string &path);
    std::string message;
};

class ChangedBeforeTheOpen : public DiskModules,
                             public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedBeforeTheOpen, ShowsWhyAndKeepsThePreviousModule) {
    const ChangeCase &row = GetParam();
    const std::string path = utf8(row.file);
    writeFile(path, formatOfName(row.file) == ModuleFormat::Dic
                        ? dicModule(numberedPairs(9))
                        : lrnModule(u"New1", u"New2", numberedPairs(9)));
    disk.restartCount();
    disk.beforeOpen = [&row, &path](int open) {
        if (open == row.beforeOpen) {
            row.change(path);
        }
    };
    open(row.file);
    expectErrorAndOldModule(row.message);
}

INSTANTIATE_TEST_SUITE_P(
    Disk, ChangedBeforeTheOpen,
    ::testing::Values(
        ChangeCase{"lrn deleted", u"new.lrn", 1, removeFile, "The specified file was not found."},
        ChangeCase{"dic deleted", u"new.dic", 1, removeFile, "The specified file was not found."},
        ChangeCase{"dic deleted between its passes", u"new.dic", 2, removeFile,
                   "The specified file was not found."},
        ChangeCase{"lrn now a directory", u"new.lrn", 1, makeDirectory, ioError(EISDIR)},
        ChangeCase{"dic now a directory", u"new.dic", 1, makeDirectory, ioError(EISDIR)},
        ChangeCase{"dic a directory by its second pass", u"new.dic", 2, makeDirectory,
                   ioError(EISDIR)},
        ChangeCase{"lrn a link through a plain file", u"new.lrn", 1, linkThroughAFile,
                   ioError(ENOTDIR)},
        ChangeCase{"lrn a link to itself", u"new.lrn", 1, linkToItself, ioError(ELOOP)},
        ChangeCase{"dic a socket", u"new.dic", 1, makeSocket, ioError(ENXIO)}),
    rowName<ChangeCase>);

// Lowers the process's limit of open files and takes every descriptor left,
// giving all back (and the limit) at the end.
class AllDescriptorsTaken {
public:
    AllDescriptorsTaken() {
        ::getrlimit(RLIMIT_NOFILE, &m_limit);
        rlimit lower = m_limit;
        lower.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, 128);
        ::setrlimit(RLIMIT_NOFILE, &lower);
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                m_full = errno == EMFILE;
                break;
            }
            m_taken.push_back(fd);
        }
    }
    ~AllDescriptorsTaken() {
        for (const int fd : m_taken) {
            ::close(fd);
        }
        ::setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    AllDescriptorsTaken(const AllDescriptorsTaken &) = delete;
    AllDescriptorsTaken &operator=(const AllDescriptorsTaken &) = delete;

    bool full() const { return m_full; }

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
    bool m_full = false;
};

TEST_F(DiskModules, TooManyOpenFilesShowsTheErrorAndKeepsTheTable) {
    writeFile("next.lrn", lrnModule(u"N1", u"N2", numberedPairs(7)));
    writeFile("next.dic", dicModule(numberedPairs(7)));
    for (const Text name : {u"next.lrn", u"next.dic"}) {
        SCOPED_TRACE(utf8(name));
        AllDescriptorsTaken taken;
        ASSERT_TRUE(taken.full());
        open(name);
        expectErrorAndOldModule("Too many open files.");
    }
    // With descriptors to spare again, the same module opens.
    open(u"next.dic");
    EXPECT_EQ(drill.table().PairCount(), 7);
    EXPECT_EQ(window.log.back(), "Label1=??");
}

// A FIFO under a module's name that no program writes to: the open must not
// wait for a writer (the window would hang), and a FIFO is no module.
TEST_F(DiskModules, FifoWithoutAWriterIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo("pipe.lrn", 0600), 0) << "errno " << errno;
    std::mutex mutex;
    std::condition_variable openReturned;
    bool returned = false;
    bool hadToWrite = false;
    // Should the open wait, a writer comes after a while and leaves at once,
    // which lets the open go on, so that the test ends either way.
    std::thread writer([&] {
        std::unique_lock lock(mutex);
        if (!openReturned.wait_for(lock, std::chrono::seconds(5), [&] { return returned; })) {
            hadToWrite = true;
            const int fd = ::open("pipe.lrn", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    });
    open(u"pipe.lrn");
    {
        std::lock_guard lock(mutex);
        returned = true;
    }
    openReturned.notify_one();
    writer.join();
    EXPECT_FALSE(hadToWrite) << "the open waited for a program to write to the FIFO";
    expectErrorAndOldModule(ioError(EINVAL));
}

} // namespace
} // namespace kvizor::testing
