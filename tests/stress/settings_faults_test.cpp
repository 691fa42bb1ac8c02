// SPDX-License-Identifier: GPL-3.0-or-later

// Settings files that are junk, far too large, not files at all, or in a folder
// that cannot be made: the program's thirteen keys read as their defaults, and
// writing them back either keeps every byte that was there or fails and leaves
// the place exactly as it was, with no temporary file behind.

#include "stress/settingsplaces.h"

#include "support/fixtures.h"

#include "engine/systemerror.h"
#include "profile/profilefile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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
    std::filesystem::file_type type = std::filesystem::file_type::not_found;
    std::filesystem::perms permissions = std::filesystem::perms::none;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    std::optional<std::string> bytes;

    static Place at(const std::string &path) {
        namespace fs = std::filesystem;
        Place place;
        std::error_code error;
        const fs::path native = nativePath(path);
        const fs::file_status status = fs::symlink_status(native, error);
        place.type = status.type();
        if (error || place.type == fs::file_type::not_found) {
            return place;
        }
        place.permissions = status.permissions();
        if (place.type == fs::file_type::regular) {
            place.size = fs::file_size(native, error);
            place.modified = fs::last_write_time(native, error);
            if (place.size < (16 << 20)) {
                place.bytes = readFile(path);
            }
        }
        return place;
    }

    bool operator==(const Place &) const = default;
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
    std::error_code error;
    fs::resize_file(nativePath(path), std::uintmax_t{4} << 30, error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(fs::file_size(nativePath(path)), std::uintmax_t{4} << 30);
    return path;
}

std::string directory(const ScratchDirectory &scratch) {
    fs::create_directory(nativePath(scratch.at("kvizor.ini")));
    writeFile(scratch.at("kvizor.ini/inside"), "[FORM1]\nSpinEdit1value=9\n");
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

std::vector<SettingsCase> places() {
    std::vector<SettingsCase> rows = {
        {"binary junk", junkFile, 0, true},
        {"nul bytes", nulFile, 0, true},
        {"four gigabytes", hugeFile, systemError::fileTooLarge, false},
        {"a directory", directory, systemError::directoryAsFile, false},
        {"its folder a plain file", folderIsAFile, 0, false},
        {"its folder under a plain file", folderUnderAFile, 0, false}};
    for (SettingsCase &row : placesOfThisSystem()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Settings, UnusualSettingsFile, ::testing::ValuesIn(places()),
                         rowName<SettingsCase>);

} // namespace
} // namespace kvizor::testing
