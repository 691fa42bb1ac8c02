// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kvizor::ui {

// What the program is asked on its command line: `kvizor2 [FILE]`.
struct CommandLine {
    // Set when the program ends at once with this exit status: 0 after the help
    // or the version, 2 after a line it cannot read.
    std::optional<int> exitStatus;
    // The FILE given, as an absolute path; empty when none was given.
    QString file;
};

// Reads `arguments`, the program's name first. A relative FILE is taken from the
// current directory at the call. Prints the help and the version to standard
// output, and what is wrong with a line together with the usage to standard error.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace kvizor::ui
