// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file on Windows: where the environment puts it and where the
// earlier program left its own, the read-only attribute, a file that another
// program holds open, and paths from a drive.

#include "diskfixture.h"
#include "watchedfilesystem.h"

#include "profile/profilefile.h"

#include "engine/systemerror.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace kvizor {
namespace {

// Sets an environment variable for one test, and the old value back afterwards.
class Variable {
public:
    Variable(const wchar_t *name, const wchar_t *value)
        : m_name(name) {
        wchar_t old[32768];
        const DWORD length = ::GetEnvironmentVariableW(name, old, 32768);
        if (length > 0 && length < 32768) {
            m_old = std::wstring(old, length);
        }
        ::SetEnvironmentVariableW(name, value);
    }
    ~Variable() { ::SetEnvironmentVariableW(m_name, m_old ? m_old->c_str() : nullptr); }
    Variable(const Variable &) = delete;
    Variable &operator=(const Variable &) = delete;

private:
    const wchar_t *m_name;
    std::optional<std::wstring> m_old;
};

TEST(SettingsPlace, IsInTheApplicationDataOfTheEnvironment) {
    {
        Variable appData(L"APPDATA", L"C:\\Users\\Иван\\AppData\\Roaming");
        EXPECT_EQ(settingsFilePath(), "C:\\Users\\Иван\\AppData\\Roaming\\kvizor.ini");
    }
    // Without it, the user's roaming folder that the system knows.
    Variable appData(L"APPDATA", nullptr);
    const std::string path = settingsFilePath();
    EXPECT_TRUE(path.size() > 3 && path[1] == ':' && path[2] == '\\') << path;
    EXPECT_TRUE(path.ends_with("\\kvizor.ini")) << path;
}

TEST(SettingsPlace, EarlierFilesAreInTheVirtualStoreAndTheWindowsFolder) {
    Variable localAppData(L"LOCALAPPDATA", L"C:\\Users\\Иван\\AppData\\Local");
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    ASSERT_GT(length, 3u);
    // "C:\windows" under Wine, "C:\Windows" on Windows.
    const std::wstring windows(folder + 3, length - 3);
    const std::string windowsFolder = toWtf8(Text(windows.begin(), windows.end()));
    const std::string drive(folder, folder + 3);
    EXPECT_EQ(earlierSettingsFiles(),
              (std::vector<std::string>{"C:\\Users\\Иван\\AppData\\Local\\VirtualStore\\" +
                                            windowsFolder + "\\kvizor.ini",
                                        drive + windowsFolder + "\\kvizor.ini"}));
}

TEST(SettingsPlace, PathsAreStoredAsTheSystemWritesThem) {
    EXPECT_EQ(systemPathStyle(), PathStyle::Windows);
    ProfileFile file = ProfileFile::fromText("kvizor.ini", "");
    ASSERT_TRUE(file.writePath("FORM1", "DirectoryListBox1Directory", "C:/Users/Иван/Слова"));
    EXPECT_EQ(file.content(), "[FORM1]\nDirectoryListBox1Directory=C:\\Users\\Иван\\Слова\n");
    EXPECT_EQ(file.readPath("FORM1", "DirectoryListBox1Directory"), "C:\\Users\\Иван\\Слова");
    EXPECT_FALSE(file.writePath("FORM1", "DirectoryListBox1Directory", "/home/u"));
}

// A file that the user marked read-only (its Properties, attrib +R) is left
// as it is, as on other systems a file without a write bit.
TEST_F(ProfileDisk, ReadOnlyFileIsLeftAlone) {
    const std::string path = at("kvizor.ini");
    const std::wstring wide = nativePath(path).native();
    writeFile(path, "[F]\r\nk=1\r\n");
    ASSERT_NE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY), 0);
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.loadError(), 0);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // The scratch folder is removed afterwards, which a read-only file would stop.
    ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, systemError::accessDenied);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(readFile(path), "[F]\r\nk=1\r\n");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

// Another program holds kvizor.ini open, as an editor or a virus scanner
// does, without letting it be replaced meanwhile.
class HeldOpen : public ProfileDisk {
protected:
    void SetUp() override {
        writeFile(path, "[F]\r\nk=1\r\n");
        m_holder = ::CreateFileW(nativePath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(m_holder, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { release(); }

    void release() {
        if (m_holder != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_holder);
            m_holder = INVALID_HANDLE_VALUE;
        }
    }

    const std::string path = at("kvizor.ini");
    HANDLE m_holder = INVALID_HANDLE_VALUE;
};

TEST_F(HeldOpen, FileIsReplacedOnceTheOtherProgramLetsGo) {
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    WatchedFileSystem watched;
    watched.onPause = [this](std::chrono::milliseconds) {
        release();
    };
    const FlushResult result = file.flush(watched);
    ASSERT_TRUE(result.ok) << "error " << result.error;
    EXPECT_EQ(watched.namesOf("pause").size(), 1u);
    EXPECT_EQ(readFile(path), "[F]\r\nk=2\r\n");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

TEST_F(HeldOpen, FileHeldAllTheWhileIsReportedAndKept) {
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    WatchedFileSystem watched;
    const FlushResult result = file.flush(watched);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(systemFileSystem().mayBeHeldByAnother(result.error)) << "error " << result.error;
    EXPECT_EQ(watched.namesOf("pause").size(), 12u);
    release();
    EXPECT_EQ(readFile(path), "[F]\r\nk=1\r\n");
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

} // namespace
} // namespace kvizor
