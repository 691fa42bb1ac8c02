// SPDX-License-Identifier: GPL-3.0-or-later

// Module files on POSIX systems: links, sockets and FIFOs under a module's
// name, and a process out of file descriptors.

#include "stress/diskmodules.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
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

namespace fs = std::filesystem;

namespace {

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

} // namespace

// A directory opens, and reading it fails.
std::string directoryMessage() {
    return ioError(EISDIR);
}

std::vector<ChangeCase> changesOfThisSystem() {
    return {{"lrn a link through a plain file", u"new.lrn", 1, linkThroughAFile, ioError(ENOTDIR)},
            {"lrn a link to itself", u"new.lrn", 1, linkToItself, ioError(ELOOP)},
            {"dic a socket", u"new.dic", 1, makeSocket, ioError(ENXIO)}};
}

namespace {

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
