#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked C++ source is formatted as .clang-format says.
# Prints the offending lines and exits non-zero otherwise; `clang-format -i FILE`
# mends a file.
set -eu
cd "$(dirname "$0")/.."
clang-format --version
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
