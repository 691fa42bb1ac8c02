// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/scratch.h"

#include <string>
#include <vector>

namespace kvizor::testing {

// The settings file's place is made by `make` in the scratch directory, which
// returns the path the program is given.
struct SettingsCase {
    std::string name;
    std::string (*make)(const ScratchDirectory &scratch);
    int loadError;
    bool written; // flush() replaces the file
};

// The places that only this kind of system has.
std::vector<SettingsCase> placesOfThisSystem();

} // namespace kvizor::testing
