// SPDX-License-Identifier: GPL-3.0-or-later

// The error box's texts for the error numbers of POSIX systems.

#include "engine/files.h"

#include "support/fakewindow.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

// One row: the test name, the errno value, and the expected error box text in UTF-8.
struct ErrorTextCase {
    std::string name;
    int error;
    std::string text;
};

class SystemErrorText : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(SystemErrorText, NamesTheError) {
    // The Text from ioErrorText is compared as UTF-8.
    EXPECT_EQ(utf8(ioErrorText(GetParam().error)), GetParam().text);
}

// Only a missing file, denied access (EACCES and EPERM alike) and too many open files (per process
// or per system) have their own text. Other errors show "I/O error" and the number. The rows
// hardcode the numbers EIO, EISDIR and ENOTDIR have on common POSIX systems.
INSTANTIATE_TEST_SUITE_P(
    Posix, SystemErrorText,
    ::testing::Values(ErrorTextCase{"no such file", ENOENT, "The specified file was not found"},
                      ErrorTextCase{"permission denied", EACCES, "File access denied"},
                      ErrorTextCase{"operation not permitted", EPERM, "File access denied"},
                      ErrorTextCase{"too many files of the process", EMFILE, "Too many open files"},
                      ErrorTextCase{"too many files of the system", ENFILE, "Too many open files"},
                      ErrorTextCase{"input/output error", EIO, "I/O error 5"},
                      ErrorTextCase{"a directory read", EISDIR, "I/O error 21"},
                      ErrorTextCase{"not a folder on the way", ENOTDIR, "I/O error 20"}),
    rowName<ErrorTextCase>);

} // namespace
} // namespace kvizor::testing
