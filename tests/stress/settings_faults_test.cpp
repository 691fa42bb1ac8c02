// SPDX-License-Identifier: GPL-3.0-or-later

// Settings files that are junk, far too large, not files at all, or in a folder
// that cannot be made: the program's thirteen keys read as their defaults, and
// writing them back either keeps every byte that was there or fails and leaves
// the place exactly as it was, with no temporary file behind.

#include "stress/scratch.h"
#include "support/fixtures.h"

#include "profile/profilefile.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;
namespace fs = std::filesystem;

constexpr std::array<const char *, 13> kKeys = {"CheckBox1Checked",    "RadioButton1Checked",
                                                "RadioButton2Checked", "RadioButton3Checked",
                                                "RadioButton4Checked", "SpinEdit1value",
                                                "SpinEdit3value",      "DirectoryListBox1Directory",
                                                "label1fontsize",      "label2fontsize",
                                                "edit1fontsize",       "edit2fontsize",
                                                "ComboBox1fontsize"};

std::string valueOf(std::size_t key) {
    return key == 7 ? "/home/user/слова" : std::to_string(key + 1);
}

// What is at a path, down to the bytes of a small regular file.
struct Place {
    bool exists = false;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    std::optional<std::string> bytes;

    static Place at(const std::string &path) {
        Place place;
        struct stat info = {};
        if (::lstat(path.c_str(), &info) != 0) {
            return place;
        }
        place.exists = true;
        place.inode = info.st_ino;
        place.mode = info.st_mode;
        place.size = info.st_size;
        place.modified = info.st_mtim;
        if (S_ISREG(info.st_mode) && info.st_size < (16 << 20)) {
            place.bytes = readFile(path);
        }
        return place;
    }

    bool operator==(const Place &other) const {
        return exists == other.exists && inode == other.inode && mode == other.mode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && bytes == other.bytes;
    }
};

// The settings file's place is made by `make` in the scratch directory, which
// returns the path the program is given.
struct SettingsCase {
    std::string name;
    std::string (*make)(const ScratchDirectory &scratch);
    int loadError;
    bool written; // flush() replaces the file
};

std::string junkFile(const ScratchDirectory &scratch) {
    // Junk of every byte value, with a header of the program's section cut in
    // two by a NUL and a line without a line end at the end.
    writeFile(scratch.at("kvizor.ini"),
              junkBytes(64 << 10) + std::string("\n[FO\0RM1]\nSpinEdit1value=9\n\x80\xFF", 29));
    return scratch.at("kvizor.ini");
}

std::string nulFile(const ScratchDirectory &scratch) {
    writeFile(scratch.at("kvizor.ini"), std::string(4096, '\0'));
    return scratch.at("kvizor.ini");
}

std::string hugeFile(const ScratchDirectory &scratch) {
    // Far beyond the size limit, and sparse, so that it costs no disk.
    const std::string path = scratch.at("kvizor.ini");
    writeFile(path, "[FORM1]\nSpinEdit1value=9\n");
    EXPECT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0) << "errno " << errno;
    return path;
}

std::string directory(const ScratchDirectory &scratch) {
    fs::create_directory(scratch.at("kvizor.ini"));
    writeFile(scratch.at("kvizor.ini/inside"), "[FORM1]\nSpinEdit1value=9\n");
    return scratch.at("kvizor.ini");
}

std::string fifo(const ScratchDirectory &scratch) {
    EXPECT_EQ(::mkfifo(scratch.at("kvizor.ini").c_str(), 0600), 0) << "errno " << errno;
    return scratch.at("kvizor.ini");
}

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

std::string linkToADevice(const ScratchDirectory &scratch) {
    fs::create_symlink("/dev/null", scratch.at("kvizor.ini"));
    return scratch.at("kvizor.ini");
}

std::string folderIsAFile(const ScratchDirectory &scratch) {
    writeFile(scratch.at("config"), "[FORM1]\nSpinEdit1value=9\n");
    return scratch.at("config/kvizor.ini");
}

std::string folderUnderAFile(const ScratchDirectory &scratch) {
    writeFile(scratch.at("config"), "[FORM1]\nSpinEdit1value=9\n");
    return scratch.at("config/sub/kvizor.ini");
}

class UnusualSettingsFile : public ::testing::TestWithParam<SettingsCase> {
protected:
    ScratchDirectory scratch;
};

TEST_P(UnusualSettingsFile, ReadsDefaultsAndLosesNothing) {
    const SettingsCase &row = GetParam();
    const std::string path = row.make(scratch);
    const Place before = Place::at(path);
    const Place folderFile = Place::at(scratch.at("config"));
    const std::set<std::string> names = scratch.names();

    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.loadError(), row.loadError);
    for (const char *key : kKeys) {
        EXPECT_EQ(file.readString("FORM1", key, "default"), "default") << key;
    }
    const std::string read = file.content();
    for (std::size_t key = 0; key < kKeys.size(); ++key) {
        ASSERT_TRUE(file.writeString("FORM1", kKeys[key], valueOf(key)));
    }
    const FlushResult result = file.flush();
    EXPECT_EQ(result.ok, row.written) << "errno " << result.error;

    if (!row.written) {
        EXPECT_NE(result.error, 0);
        EXPECT_TRUE(Place::at(path) == before) << "the place of the settings file changed";
        EXPECT_TRUE(Place::at(scratch.at("config")) == folderFile) << "the plain file changed";
        EXPECT_EQ(scratch.names(), names) << "a file was left behind";
        return;
    }
    // Every byte read is still there, first, and the keys read back.
    const std::string written = readFile(path);
    EXPECT_EQ(written.substr(0, read.size()), read);
    const ProfileFile again = ProfileFile::load(path);
    EXPECT_EQ(again.loadError(), 0);
    for (std::size_t key = 0; key < kKeys.size(); ++key) {
        EXPECT_EQ(again.readString("FORM1", kKeys[key], "default"), valueOf(key)) << kKeys[key];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnusualSettingsFile,
    ::testing::Values(SettingsCase{"binary junk", junkFile, 0, true},
                      SettingsCase{"nul bytes", nulFile, 0, true},
                      SettingsCase{"four gigabytes", hugeFile, EFBIG, false},
                      SettingsCase{"a directory", directory, EISDIR, false},
                      SettingsCase{"a fifo", fifo, EINVAL, false},
                      SettingsCase{"a socket", socketFile, ENXIO, false},
                      SettingsCase{"a link to a device", linkToADevice, EINVAL, false},
                      SettingsCase{"its folder a plain file", folderIsAFile, 0, false},
                      SettingsCase{"its folder under a plain file", folderUnderAFile, 0, false}),
    rowName<SettingsCase>);

} // namespace
} // namespace kvizor::testing
