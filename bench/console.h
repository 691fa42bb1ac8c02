// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What a command-line tool of the project gets from the system and gives
// back to it; one implementation a platform.
namespace kvizor::console {

// The program's arguments after its own name, as the program holds file
// names (see nativePath()): on POSIX systems the bytes that the system
// passed, on Windows the WTF-8 form of the UTF-16 command line.
std::vector<std::string> arguments(int argc, char **argv);

// Makes the standard output and error streams take bytes as they are, with
// no CR put before each LF (as Windows does for text), so that the output
// reads the same everywhere.
void useBinaryOutput();

} // namespace kvizor::console
