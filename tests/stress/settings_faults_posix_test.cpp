// SPDX-License-Identifier: GPL-3.0-or-later

// Settings files on POSIX systems that are no files: a FIFO, a socket, a
// link to a device.

#include "stress/settingsplaces.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvizor::testing {
namespace {

namespace fs = std::filesystem;

std::string fifo(const ScratchDirectory &scratch) {
    EXPECT_EQ(::mkfifo(scratch.at("kvizor.ini").c_str(), 0600), 0) << "errno " << errno;
    return scratch.at("kvizor.ini");
}

// Binding a Unix-domain socket creates a socket node at kvizor.ini, and closing the descriptor
// afterwards leaves that node on disk; copying at most one byte less than sun_path keeps the
// zeroed last byte as its terminator.
std::string socketFile(const ScratchDirectory &scratch) {
    const std::string path = scratch.at("kvizor.ini");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0)
        << "errno " << errno;
    ::close(fd);
    return path;
}

// The settings path becomes a symbolic link to the null character device.
std::string linkToADevice(const ScratchDirectory &scratch) {
    fs::create_symlink("/dev/null", scratch.at("kvizor.ini"));
    return scratch.at("kvizor.ini");
}

} // namespace

// Each row gives the error expected from loading and false for written, so flushing must fail and
// leave the place, the folder and the names unchanged.
std::vector<SettingsCase> placesOfThisSystem() {
    return {{"a fifo", fifo, EINVAL, false},
            {"a socket", socketFile, ENXIO, false},
            {"a link to a device", linkToADevice, EINVAL, false}};
}

} // namespace kvizor::testing
