#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program as the end of the README's build-and-start command
# does, from the repository's root, where there may be no display: on a
# virtual X display of its own (Xvfb). It waits until the program maps its
# window, asks it to close one second later as the window's close button does
# (the build's kvizor-mapwait), and checks that it then ended cleanly. The
# settings that the close writes go to a temporary folder.
#
#   scripts/check-start.sh [BUILD]    the build directory, build unless told
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program=$build/ui/kvizor2
launcher=$build/ui/bench/kvizor-mapwait
for needed in "$program" "$launcher"; do
    [ -x "$needed" ] || {
        echo "No $needed: build the program build first (cmake --build --preset default)." >&2
        exit 1
    }
done

scratch=$(mktemp -d)
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
display=$(sed -n 1p "$scratch/display")
[ -n "$display" ] || {
    echo "Xvfb did not start." >&2
    exit 1
}

# A program that never maps its window, or hangs on the close, is stopped.
mkdir -m 700 "$scratch/run"
status=0
DISPLAY=":$display" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" \
    timeout 120 "$launcher" --close "$program" >"$scratch/started" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "$program did not start, show its window and close cleanly (status $status):" >&2
    cat "$scratch/started" >&2
    exit 1
fi
[ -s "$scratch/config/kvizor.ini" ] || {
    echo "$program closed without writing its settings." >&2
    exit 1
}
echo "$program started and showed its window ($(tail -n 1 "$scratch/started")); asked to close, it ended cleanly."
