#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows installer and the installed program under Wine, on a
# virtual X display (Xvfb) without a window manager, as a Windows user meets
# them:
#  - a silent install (/S) of build-windows/kvizor2-<version>-setup.exe puts
#    the program in Program Files, the Start menu entry "Квизор 2.0" and the
#    type of the .lrn modules in place;
#  - the installed program, started with a module of a Cyrillic name, shows
#    its first question; the right answer typed through the X server's XTEST
#    extension is counted, as the program's own trace of its score says; the
#    close request of the window (WM_DELETE_WINDOW, what a window manager sends)
#    writes the settings file in %APPDATA% with the module's directory;
#  - a module opened as Explorer opens it (its type's command, `start`) starts
#    the program with it;
#  - a silent uninstall leaves nothing of what was installed.
#
#   scripts/check-windows-installer.sh [INSTALLER]
#
# Everything Wine and the program write stays in a Wine prefix of the check's
# own in a temporary folder, HOME included (Wine maps the drive Z: to the whole
# file system), which is removed at the end. KVIZOR_WINDOWS_SCREENSHOT names a
# PNG file for a picture of the window with the module open.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=$PWD/scripts

installer=${1:-$(ls build-windows/kvizor2-*-setup.exe 2>/dev/null | sort -V | tail -n 1)}
[ -f "$installer" ] || {
    echo "No installer to check; scripts/build-windows.sh makes it." >&2
    exit 1
}
installer=$(realpath "$installer")
title="Квизор 2.0"
deadline=60 # seconds that each wait below allows

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine HOME=$scratch/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
xvfb=""
cleanup() {
    # What runs in the check's own prefix was started by the check.
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "check-windows-installer.sh: $*" >&2
    exit 1
}
step() {
    echo "== $*"
}
# Runs a Windows command in the prefix and waits until every process of the
# prefix has ended.
windows() {
    wine "$@"
    wineserver -w
}

exec {displays}< <(exec Xvfb -displayfd 1 -screen 0 1400x700x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t "$deadline" display <&"$displays" || fail "Xvfb did not start."
export DISPLAY=:$display

step "a new Wine prefix"
wineboot --init >/dev/null 2>&1
wineserver -w
drive_c=$WINEPREFIX/drive_c
user=$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
profile="C:\\users\\$user"
profile_dir=$drive_c/users/$user
app_data=$profile_dir/AppData/Roaming
[ -d "$profile_dir" ] || fail "The prefix has no profile folder for $user."

step "silent install of $(basename "$installer")"
windows "$installer" /S
program_files="$drive_c/Program Files/Kvizor 2.0"
program='C:\Program Files\Kvizor 2.0\kvizor2.exe'
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
for file in kvizor2.exe kvizor2-sound.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll libstdc++-6.dll animals.lrn speech/right.wav speech/wrong.wav \
    uninstall.exe; do
    [ -f "$program_files/$file" ] || fail "The installer did not install $file."
done
[ -f "$shortcut" ] || fail "The Start menu has no entry \"$title\"."
registry() { # key [value]: the registry's answer, as reg prints it
    wine reg query "$@" 2>/dev/null | tr -d '\r'
}
registry 'HKLM\Software\Classes\.lrn' /ve | grep -q 'Kvizor2.Module' ||
    fail "The .lrn modules are not of the program's type."
registry 'HKLM\Software\Classes\Kvizor2.Module\shell\open\command' /ve |
    grep -qF "\"$program\" \"%1\"" || fail "The modules' type does not open them in the program."

# The program's trace of its score, to its standard error: the toolkit's
# variables reach Windows programs under Wine only from the registry.
wine reg add 'HKCU\Environment' /v QT_LOGGING_RULES /d 'kvizor.score.info=true' /f >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
wineserver -w

# A module of one pair, in Windows-1251, in a folder of the user's.
lessons=$profile_dir/Уроки
mkdir -p "$lessons"
printf 'Английский\r\nРусский\r\ncat\r\nкошка\r\n' | iconv -f UTF-8 -t CP1251 >"$lessons/Животные.lrn"
module="$profile\\Уроки\\Животные.lrn"

# The window of the program, once it is shown.
program_window() {
    timeout "$deadline" xdotool search --sync --onlyvisible --name "^$title\$" | sed -n 1p
}
# Closes `window` as a window manager does and waits for the program to end.
close_program() {
    "$scripts/close-window.py" "$1"
    timeout "$deadline" wineserver -w || fail "The program did not end when its window was closed."
}
stored_directory() {
    sed -n 's/^DirectoryListBox1Directory=//p' "$app_data/kvizor.ini" 2>/dev/null | tr -d '\r'
}

step "the installed program with $module"
trace=$scratch/trace.log
(cd "$profile_dir" && exec wine "$program" "$module" >"$trace" 2>&1) &
window=$(program_window) || true
[ -n "$window" ] || fail "The installed program showed no window: $(cat "$trace")"
# The word field ("Ввести слово целиком"), where the whole answer is typed; the
# second side is asked first, so the answer is the first side's word.
xdotool mousemove --window "$window" 450 378 click 1
xdotool type --delay 50 cat
for _ in $(seq $((deadline * 10))); do
    grep -q 'kvizor.score: 1 right, 0 wrong, 100%' "$trace" && break
    sleep 0.1
done
grep -q 'kvizor.score: 1 right, 0 wrong, 100%' "$trace" ||
    fail "The typed answer was not counted: $(cat "$trace")"
echo "The program counted the answer: $(grep 'kvizor.score' "$trace")"
if [ -n "${KVIZOR_WINDOWS_SCREENSHOT:-}" ]; then
    import -window root "$KVIZOR_WINDOWS_SCREENSHOT"
fi
close_program "$window"
[ "$(stored_directory)" = "$profile\\Уроки" ] ||
    fail "The settings in %APPDATA% do not hold the module's directory: $(cat "$app_data/kvizor.ini")"
echo "%APPDATA%\\kvizor.ini holds DirectoryListBox1Directory=$(stored_directory)"

step "a module opened by its type, as Explorer opens it"
words=$profile_dir/Словари
mkdir -p "$words"
cp "$lessons/Животные.lrn" "$words/Звери.lrn"
rm "$app_data/kvizor.ini"
wine start "$profile\\Словари\\Звери.lrn" >/dev/null 2>&1
window=$(program_window) || true
[ -n "$window" ] || fail "Opening a module by its type showed no window."
close_program "$window"
[ "$(stored_directory)" = "$profile\\Словари" ] ||
    fail "The program opened by the module's type did not open it: $(cat "$app_data/kvizor.ini")"

step "silent uninstall"
windows "$program_files/uninstall.exe" /S
[ ! -e "$program_files" ] || fail "The uninstaller left $(find "$program_files" | head -n 5)"
[ ! -e "$shortcut" ] || fail "The uninstaller left the Start menu entry."
for key in 'HKLM\Software\Classes\.lrn' 'HKLM\Software\Classes\Kvizor2.Module' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvizor2'; do
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "The uninstaller left the registry key $key."
    fi
done
echo "Installed, started, counted an answer, stored the directory, uninstalled: all as expected."
