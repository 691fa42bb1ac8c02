// SPDX-License-Identifier: GPL-3.0-or-later

#include "stress/settingsplaces.h"

#include <vector>

namespace kvizor::testing {

// A name in a folder is a file or a folder here: the places of every system
// are all there are.
std::vector<SettingsCase> placesOfThisSystem() {
    return {};
}

} // namespace kvizor::testing
