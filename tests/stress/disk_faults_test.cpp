// SPDX-License-Identifier: GPL-3.0-or-later

// Module files on the real disk: read byte for byte, in folders and under
// names in any script, and when they change or cannot be read by the time
// they are opened, the error box says why and the previous module stays.

#include "stress/diskmodules.h"

#include "support/modulemodel.h"

#include "engine/moduleloader.h"
#include "engine/systemerror.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;
namespace fs = std::filesystem;

void removeFile(const std::string &path) {
    fs::remove(nativePath(path));
}

void makeDirectory(const std::string &path) {
    fs::remove(nativePath(path));
    fs::create_directory(nativePath(path));
}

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

std::vector<ChangeCase> changes() {
    std::vector<ChangeCase> rows = {
        {"lrn deleted", u"new.lrn", 1, removeFile, "The specified file was not found."},
        {"dic deleted", u"new.dic", 1, removeFile, "The specified file was not found."},
        {"dic deleted between its passes", u"new.dic", 2, removeFile,
         "The specified file was not found."},
        {"lrn now a directory", u"new.lrn", 1, makeDirectory, directoryMessage()},
        {"dic now a directory", u"new.dic", 1, makeDirectory, directoryMessage()},
        {"dic a directory by its second pass", u"new.dic", 2, makeDirectory, directoryMessage()}};
    for (ChangeCase &row : changesOfThisSystem()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Disk, ChangedBeforeTheOpen, ::testing::ValuesIn(changes()),
                         rowName<ChangeCase>);

// Every byte reaches the reader as it is on the disk: no line end is turned
// into another and Ctrl-Z ends nothing at this level (only the line rules
// stop at it).
TEST(DiskFile, GivesEveryByteAsItIs) {
    ScratchDirectory scratch;
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<char>(value));
        }
        bytes += "\r\n\n\r\x1a\r\n";
    }
    const std::string path = scratch.at("bytes.lrn");
    writeFile(path, bytes);
    int error = 0;
    const std::unique_ptr<ByteSource> file = DiskFileOpener::openPath(path, error);
    ASSERT_NE(file, nullptr) << "error " << error;
    EXPECT_EQ(file->sizeHint(), bytes.size());
    std::string read;
    unsigned char buffer[100];
    while (const std::size_t count = file->read(buffer, sizeof buffer, error)) {
        read.append(reinterpret_cast<const char *>(buffer), count);
    }
    EXPECT_EQ(error, 0);
    EXPECT_EQ(file->close(), 0);
    EXPECT_EQ(read, bytes);
}

// Modules in folders and under names in the scripts of their users, opened as
// the browser opens them: by the bare name in the current directory.
struct NamedModuleCase {
    std::string name;
    std::string folder;
    Text file;
};

class NamedModules : public DiskModules, public ::testing::WithParamInterface<NamedModuleCase> {};

TEST_P(NamedModules, OpenFromTheirFolder) {
    const NamedModuleCase &row = GetParam();
    const fs::path folder = nativePath(row.folder);
    fs::create_directories(folder);
    // CR LF line ends and a Ctrl-Z after the last pair, as a DOS editor saved them.
    const std::string bytes = "Eng\r\nRus\r\ncat\r\n\xEA\xEE\xF8\xEA\xE0\r\n\x1a"
                              "dog\r\n\xF1\xEE\xE1\xE0\xEA\xE0\r\n";
    writeFile(nameOfPath(folder / nativePath(utf8(row.file))), bytes);
    {
        CurrentDirectory inside(folder);
        open(row.file);
    }
    ASSERT_FALSE(window.log.empty());
    EXPECT_FALSE(window.log.back().starts_with("error:")) << window.log.back();
    EXPECT_EQ(drill.table().PairCount(), 1);
    EXPECT_EQ(drill.table().FirstSide(1), u"cat");
    EXPECT_EQ(drill.table().SecondSide(1), u"кошка");
    EXPECT_EQ(window.caption(Caption::RadioButton2), u"Rus");

    // And by the full name, as the command line and a drop give it.
    int error = 0;
    const std::string full = nameOfPath(fs::absolute(folder) / nativePath(utf8(row.file)));
    EXPECT_NE(DiskFileOpener::openPath(full, error), nullptr) << "error " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Disk, NamedModules,
    ::testing::Values(NamedModuleCase{"Cyrillic", "Английский", u"животные.lrn"},
                      NamedModuleCase{"Greek", "Ελληνικά/Λέξεις", u"ζώα.lrn"},
                      NamedModuleCase{"Japanese", "日本語", u"動物.lrn"},
                      NamedModuleCase{"capitals of an 8.3 name", "WORDS", u"ANIMALS.lrn"}),
    rowName<NamedModuleCase>);

} // namespace
} // namespace kvizor::testing
