#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole Windows build on a Debian 12 machine, into build-windows/: the
# packages it needs (scripts/install-deps.sh windows), Qt for Windows
# (scripts/windows-qt.sh: the prebuilt copy where it is found with its
# checksum, else built from Debian's source package), the program, its tests
# and kvizor-load with every warning an error (the preset "windows"), and the
# installer build-windows/kvizor2-<version>-setup.exe. `ctest --preset
# windows` then runs the tests under Wine; scripts/check-windows.sh does all of
# it and checks the installer too.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
step() { # announces the next step with the time since the start
    echo "== build-windows: $1 (at $((SECONDS - started)) s)"
}

step "packages"
./scripts/install-deps.sh windows
step "Qt for Windows"
scripts/windows-qt.sh
step "the program and its tests"
cmake --preset windows
cmake --build --preset windows
step "the installer"
cmake --build --preset windows --target installer
step "done: $(ls build-windows/kvizor2-*-setup.exe)"
