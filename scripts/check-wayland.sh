#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the program on Qt's native Wayland platform under a real compositor:
# sway without a display, input devices or a graphics card (its headless
# backend, software rendering). It starts sway, then
# `QT_QPA_PLATFORM=wayland kvizor2 FILE` with a module of one pair, and checks
# that the window maps in sway's tree with the app_id of the program's desktop
# entry, that the program runs on the Qt Wayland plugin, that an answer typed
# through a virtual keyboard (wtype) is judged, as the window shows over the
# accessibility bus, and that sway's close request runs the window's close
# handler, which writes the settings.
#
# Sway refuses to run as root: run as root, the check makes an ordinary user of
# its own, named afresh for each run, for everything it starts, and removes it
# afterwards. KVIZOR2 names the program to start (the installed kvizor2 unless
# told); that user must be able to run it.
#
# Everything the check starts carries a mark of this run in its environment,
# and so does whatever those start in turn (the services the session bus
# starts on demand, which leave the check's tree of processes): on exit the
# check ends the processes that carry the mark, by their ids, and no others.
# Two runs at once, on the host or in a chroot whose /proc shows the host's
# processes, leave each other alone.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(command -v "${KVIZOR2:-kvizor2}") || {
    echo "No program ${KVIZOR2:-kvizor2} to check." >&2
    exit 1
}
title="Квизор 2.0"
deadline=300 # tenths of a second that each wait below allows

scratch=$(mktemp -d)
chmod 755 "$scratch"
mark="KVIZOR_WAYLAND_CHECK=$scratch"
user=""
cleanup() {
    local round process
    # Those that a process ending on SIGTERM starts meanwhile are caught by
    # the next round.
    for round in TERM TERM KILL KILL; do
        for process in $(marked_processes); do
            kill -s "$round" "$process" 2>/dev/null || true
        done
        [ -n "$(marked_processes)" ] || break
        sleep 0.2
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
    if [ -n "$user" ]; then
        userdel "$user" 2>/dev/null || true
    fi
}
# The ids of the processes that carry this run's mark, the check's own shell
# and its subshells aside (they do not carry it).
marked_processes() {
    grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "Wayland: $*" >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    # A name no other run holds; a system user, so that no home is made.
    candidate=kvizor-wayland-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$candidate" || fail "could not make the user $candidate to run sway as"
    user=$candidate
fi

# What the check's user runs lies in the check's own folder: the clone may be
# where that user cannot read (under /root, mode 700, as a CI clone may be).
scripts=$scratch/scripts
mkdir "$scripts"
cp scripts/window-state.py scripts/focus-control.py "$scripts/"
chmod 755 "$scripts"
chmod 644 "$scripts"/*

home=$scratch/home
run=$scratch/run
modules=$home/modules
mkdir -p "$home/.config" "$run" "$modules"
chmod 700 "$run"
# One pair: whichever side is asked, the answer is the other.
printf 'Английский\r\nРусский\r\ncat\r\nкошка\r\n' | iconv -f UTF-8 -t CP1251 >"$modules/one.lrn"
mkfifo "$scratch/keys"
if [ -n "$user" ]; then
    chown -R "$user" "$home" "$run" "$scratch/keys"
fi

# Runs a command as the check's user, in an environment of the check's own:
# nothing of the caller's session, no sound server (the cue of the answer then
# falls back to the beep), and the buses and displays as they come up.
bus_address=""
wayland_display=""
swaysock=""
as_user() { # [NAME=VALUE...] command...
    local environment=("$mark" PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home"
        XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$run" LANG=C.UTF-8
        PULSE_SERVER="unix:$scratch/no-sound-server")
    [ -z "$bus_address" ] || environment+=(DBUS_SESSION_BUS_ADDRESS="$bus_address")
    [ -z "$wayland_display" ] || environment+=(WAYLAND_DISPLAY="$wayland_display")
    [ -z "$swaysock" ] || environment+=(SWAYSOCK="$swaysock")
    if [ -n "$user" ]; then
        runuser -u "$user" -- env -i "${environment[@]}" "$@"
    else
        env -i "${environment[@]}" "$@"
    fi
}

# Waits, a tenth of a second at a time, until `command` succeeds.
wait_for() { # what, command...
    local what=$1
    shift
    for _ in $(seq "$deadline"); do
        "$@" >/dev/null && return
        sleep 0.1
    done
    fail "$what"
}

# A session bus with the accessibility bus on, as a screen reader turns it on.
as_user dbus-daemon --session --nofork --print-address=3 3>"$scratch/bus" \
    >"$scratch/bus.log" 2>&1 &
wait_for "the session bus did not start" test -s "$scratch/bus"
bus_address=$(sed -n 1p "$scratch/bus")
as_user gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null

# Sway, headless: one output, no input devices, no X server beside it.
printf 'output HEADLESS-1 resolution 1400x900\nxwayland disable\n' >"$scratch/sway.config"
(cd "$home" && as_user WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$scratch/sway.config") >"$scratch/sway.log" 2>&1 &
sway_socket() {
    swaysock=$(find "$run" -maxdepth 1 -name 'sway-ipc.*.sock' | sed -n 1p)
    wayland_display=$(find "$run" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' |
        sed -n 1p)
    [ -n "$swaysock" ] && [ -n "$wayland_display" ] && as_user swaymsg -t get_version >/dev/null
}
wait_for "sway did not start: $(tail -n 5 "$scratch/sway.log" 2>/dev/null)" sway_socket
echo "sway $(as_user swaymsg -t get_version -r | sed -n 's/.*"human_readable": *"\([^"]*\)".*/\1/p')" \
    "on $wayland_display"

# The program, started in the module's directory with the module as FILE.
(cd "$modules" && as_user QT_QPA_PLATFORM=wayland "$program" "$modules/one.lrn") \
    >"$scratch/program.log" 2>&1 &
program_job=$!

# The window, mapped and shown in sway's tree: the process that made it, and
# its app_id.
window_view() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys

def views(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)

for view in views(json.load(sys.stdin)):
    if view.get("name") == sys.argv[1] and view.get("visible") and view.get("pid"):
        print(view["pid"], view.get("app_id") or "")
        sys.exit(0)
sys.exit(1)
' "$title"
}
wait_for "no window \"$title\" mapped in sway: $(cat "$scratch/program.log")" window_view
read -r pid app_id <<<"$(window_view)"
echo "The window \"$title\" is mapped, made by process $pid."
# A task bar finds the window's desktop entry, its name and its icon by the
# app_id: the entry's file name.
entry=$(basename packaging/*.desktop .desktop)
[ "$app_id" = "$entry" ] ||
    fail "The window's app_id is \"$app_id\", not that of its desktop entry, \"$entry\"."
echo "Its app_id is that of its desktop entry, $entry."
grep -q '/platforms/libqwayland' "/proc/$pid/maps" ||
    fail "The program does not run on the Qt Wayland plugin."
if grep -q '/platforms/libqxcb' "/proc/$pid/maps"; then
    fail "The program runs on the X11 plugin."
fi
echo "It runs on $(grep -o '[^/]*/platforms/libqwayland[^ ]*' "/proc/$pid/maps" | sed -n 1p)."

state() {
    as_user python3 "$scripts/window-state.py"
}
shows() { # line: whether the window shows that line over the accessibility bus
    state | grep -qxF -- "$1"
}
window="filler:$title"
prompt_line() {
    state | grep -E "^$window / .*label:(кошка|cat)$" | sed -n 1p
}
wait_for "the window shows no question of the module" prompt_line
prompt=$(prompt_line)
case "$prompt" in
*кошка) answer="cat" ;;
*) answer=кошка ;;
esac
echo "The question is \"${prompt##*:}\"; typing \"$answer\"."

# A virtual keyboard that stays while the check waits for the window to take
# it: wtype reads the text to type from the pipe until it is closed.
as_user wtype - <"$scratch/keys" &
typist=$!
exec 5>"$scratch/keys"
wait_for "the window did not become active with the keyboard and focus the word field" \
    as_user python3 "$scripts/focus-control.py" "Ввести слово целиком"
printf '%s' "$answer" >&5
exec 5>&-
wait "$typist" || fail "wtype failed."
judged() {
    state | grep -qE "^$window / .*label:100%$"
}
wait_for "the typed answer was not judged right: $(state | grep -E 'label|text:')" judged
echo "The answer was judged right: the window shows 100%."

# The compositor's close request: the close handler writes the settings and
# the program ends.
settings=$home/.config/kvizor.ini
[ ! -e "$settings" ] || fail "The settings were written before the close."
as_user swaymsg "[title=\"$title\"] kill" >/dev/null
ended() {
    ! kill -0 "$program_job" 2>/dev/null
}
wait_for "the program did not end on sway's close request" ended
status=0
wait "$program_job" || status=$?
[ "$status" -eq 0 ] || fail "The program ended with status $status: $(cat "$scratch/program.log")"
[ -f "$settings" ] || fail "The close request did not write the settings."
grep -qxF "DirectoryListBox1Directory=$modules" "$settings" ||
    fail "The settings do not keep the module's directory: $(cat "$settings")"
echo "Sway's close request ran the close handler: $settings keeps the module's directory."
