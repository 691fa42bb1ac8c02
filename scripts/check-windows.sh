#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, as CI checks it: scripts/build-windows.sh (the packages,
# Qt for Windows, the program, its tests and kvizor-load for 64-bit Windows
# with every warning an error, the installer), then the tests under Wine
# (ctest), and the installer and the installed program under Wine and Xvfb
# (scripts/check-windows-installer.sh). Wine gets a prefix of its own in a
# temporary folder for the tests (and its HOME inside that, see
# cmake/wine-run.in), since Wine maps the drive Z: to the whole file system;
# the folder and the Wine server of that prefix go when the check ends.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
step() { # announces the next step with the time since the start
    echo "== check-windows: $1 (at $((SECONDS - started)) s)"
}

scripts/build-windows.sh

work=$(mktemp -d)
prefix="$work/wine"
finish() {
    # Only this prefix's server and programs.
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

step "the tests under Wine"
WINEPREFIX="$prefix" ctest --preset windows --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true

step "the installer and the installed program"
scripts/check-windows-installer.sh
step "done"
