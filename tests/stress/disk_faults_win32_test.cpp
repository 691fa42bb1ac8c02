// SPDX-License-Identifier: GPL-3.0-or-later

// Module files on Windows: a directory under a module's name, and a module
// that another program holds open.

#include "stress/diskmodules.h"

#include <string>
#include <vector>

#include <windows.h>

namespace kvizor::testing {

// The system refuses to open a directory as a file: ERROR_ACCESS_DENIED, code
// 5, which the error box names "File access denied", as the earlier Kvizor
// for Windows did.
std::string directoryMessage() {
    return "File access denied.";
}

std::vector<ChangeCase> changesOfThisSystem() {
    return {};
}

namespace {

// Holds a file open as another program would, until it goes.
class OtherProgram {
public:
    OtherProgram(const std::string &path, DWORD access, DWORD sharing)
        : m_handle(::CreateFileW(nativePath(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(m_handle, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    }
    ~OtherProgram() { ::CloseHandle(m_handle); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

private:
    HANDLE m_handle;
};

// A module is read while others may read it too, but not while another
// program writes it: the system's sharing violation, 32, in the error box.
TEST_F(DiskModules, ModuleThatAnotherProgramWritesIsRefusedUntilItCloses) {
    writeFile("new.lrn", lrnModule(u"New1", u"New2", numberedPairs(9)));
    {
        const OtherProgram editor("new.lrn", GENERIC_WRITE, FILE_SHARE_READ);
        open(u"new.lrn");
        expectErrorAndOldModule("I/O error 32.");
    }
    open(u"new.lrn");
    EXPECT_EQ(drill.table().PairCount(), 9);
    EXPECT_EQ(window.caption(Caption::RadioButton1), u"New1");
}

TEST_F(DiskModules, ModuleThatAnotherProgramReadsOpens) {
    writeFile("new.dic", dicModule(numberedPairs(9)));
    const OtherProgram reader("new.dic", GENERIC_READ, FILE_SHARE_READ);
    open(u"new.dic");
    EXPECT_EQ(drill.table().PairCount(), 9);
}

} // namespace
} // namespace kvizor::testing
