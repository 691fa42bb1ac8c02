#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, as CI checks it: installs the cross compiler and Wine,
# builds the engine, the settings file layer, their tests and kvizor-load for
# 64-bit Windows with every warning an error (the preset "windows") and runs
# the tests under Wine. Wine gets a prefix of its own in a temporary folder
# (and its HOME inside that, see cmake/wine-run.in), since Wine maps the
# drive Z: to the whole file system; the folder and the Wine server of that
# prefix go when the check ends.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh windows

work=$(mktemp -d)
export WINEPREFIX="$work/wine"
finish() {
    # Only this prefix's server and programs.
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

cmake --workflow --preset windows
