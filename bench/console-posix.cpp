// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/console.h"

#include <string>
#include <vector>

namespace kvizor::console {

std::vector<std::string> arguments(int argc, char **argv) {
    // Skips argv[0], the program's own name, when argc is positive; with argc zero the range is
    // empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void useBinaryOutput() {}

} // namespace kvizor::console
