// SPDX-License-Identifier: GPL-3.0-or-later

// The error box's texts for the system error codes of Windows, as users of
// the earlier Kvizor for Windows saw them: a text for codes 2, 4 and 5, the
// number for any other.

#include "engine/files.h"

#include "support/fakewindow.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <string>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

struct ErrorTextCase {
    std::string name;
    int error;
    std::string text;
};

class SystemErrorText : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(SystemErrorText, NamesTheError) {
    EXPECT_EQ(utf8(ioErrorText(GetParam().error)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SystemErrorText,
    ::testing::Values(ErrorTextCase{"file not found", 2, "The specified file was not found"},
                      ErrorTextCase{"path not found", 3, "I/O error 3"},
                      ErrorTextCase{"too many open files", 4, "Too many open files"},
                      ErrorTextCase{"access denied, also for a directory", 5, "File access denied"},
                      ErrorTextCase{"a sharing violation: another program writes the file", 32,
                                    "I/O error 32"},
                      ErrorTextCase{"a lock violation", 33, "I/O error 33"},
                      ErrorTextCase{"a device error", 1117, "I/O error 1117"}),
    rowName<ErrorTextCase>);

} // namespace
} // namespace kvizor::testing
