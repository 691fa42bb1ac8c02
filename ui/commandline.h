// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/systemname.h"

#include <QList>

#include <optional>

namespace kvizor::ui {

// What the program is asked on its command line: `kvizor2 [FILE]`.
struct CommandLine {
    // Set when the program ends at once with this exit status: 0 after the help
    // or the version, 2 after a line it cannot read.
    std::optional<int> exitStatus;
    // The FILE given, as the system spells it (on POSIX bytes, which need not
    // be UTF-8): a relative one joined to the path of the current directory
    // when the line was read, and left as given when the system gives no such
    // path (the directory was removed, say); empty when none, or an empty one,
    // was given.
    SystemName file;
};

// Reads `arguments`, the program's name first, as the system spells them; needs
// the application object. A relative FILE is taken from the current directory at
// the call. Prints the help and the version to standard output, and what is
// wrong with a line together with the usage to standard error.
CommandLine parseCommandLine(const QList<SystemName> &arguments);

// The command line of the program's start, read as the program's main() reads
// it: the arguments as the system spells them (systemArguments(): on POSIX
// byte for byte, where the toolkit's own list decodes them as UTF-8 and loses
// the names that are not), with an application object of its own before the
// window's exists, so that the help and the version need no display, and
// before the file browser moves the current directory, so that a relative FILE
// is taken from where the program was started.
CommandLine readCommandLine(int &argc, char *argv[]);

} // namespace kvizor::ui
