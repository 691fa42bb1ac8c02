// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <sys/types.h>

namespace kvizor::testing {

// A session bus of the test's own with the accessibility bus on, as a screen
// reader turns it on: the toolkit then tells of its accessibility events, which
// it tells of only to a screen reader that listens. Start it before the
// application is made; it sets the session bus's address for the process.
// The bus's accessibility launcher, which the bus starts, ends with the bus,
// which ends with this.
class AccessibilityBus {
public:
    AccessibilityBus() = default;
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    // False, with the reason on the standard error, when the bus or its
    // accessibility bus did not start.
    bool start();

private:
    pid_t m_bus = -1;
    pid_t m_launcher = -1;
};

} // namespace kvizor::testing
