#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package; validates its desktop entry, its AppStream data and
# the type it gives the program's modules; checks the package with Debian's
# policy checker, lintian; installs it with apt-get; checks its manual page;
# checks that a "*.lrn" file is of that type and opens with the program; then,
# under a virtual X display, opens an example module the way a file manager
# does for a double click (through the desktop entry, the file as its %f) and a
# dictionary by a relative path on the command line, and reads each time, over
# the accessibility bus, that the window shows the file's first question; with
# the module open, it reads the numbers and names that a screen reader reads.
# The window must be of the class that the desktop entry names, and the
# program's directory, where a stored directory that is gone leads, must show
# the examples.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KVIZOR_PACKAGE_BUILD_DIR:-build-pkg}
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
app_id=org.kvizor.Kvizor2
module_type=application/x-kvizor-module
examples=/usr/share/doc/kvizor2/examples
# Debian's interpreter, which has the GObject bindings.
python=/usr/bin/python3

scratch=$(mktemp -d)
home="$scratch/home"
mkdir -p "$home/.config"
xvfb=""
bus=""
program=""
cleanup() {
    for started in $program $bus $xvfb; do
        kill "$started" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "$*" >&2
    exit 1
}

desktop-file-validate packaging/$app_id.desktop
# AppStream's validator. A program without a web page of its own cannot mend
# the warning that AppStream 1.0 gives for the missing page, so that one is a
# note there; AppStream 0.16 knows no such check.
validate_appstream() { # file
    local notes=()
    if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" ge 1.0; then
        notes=(--override=url-homepage-missing=info)
    fi
    appstreamcli validate --no-net "${notes[@]}" "$1"
}

validate_appstream packaging/$app_id.metainfo.xml

# The type of the modules: valid by the document type that shared-mime-info
# ships at the head of its own package, and read by update-mime-database into
# a database where "*.lrn" files, and no others, are of that type.
sed -n '/^<!DOCTYPE mime-info \[/,/^\]>/p' /usr/share/mime/packages/freedesktop.org.xml |
    sed '1d;$d' >"$scratch/mime-info.dtd"
[ -s "$scratch/mime-info.dtd" ] || fail "No document type in shared-mime-info's own package."
xmllint --noout --dtdvalid "$scratch/mime-info.dtd" packaging/$app_id.mime.xml
mkdir -p "$scratch/data/mime/packages"
cp packaging/$app_id.mime.xml "$scratch/data/mime/packages/$app_id.xml"
update-mime-database "$scratch/data/mime" 2>"$scratch/update-mime.log" ||
    fail "update-mime-database failed: $(cat "$scratch/update-mime.log")"
if grep -E "Error|Warning|Unknown" "$scratch/update-mime.log" >&2; then
    fail "update-mime-database did not take the type as it is."
fi
[ "$(grep ":$module_type:" "$scratch/data/mime/globs2")" = "50:$module_type:*.lrn" ] ||
    fail "The type's only file name pattern is not *.lrn."
grep -q '<comment xml:lang="ru">' "$scratch/data/mime/$module_type.xml" ||
    fail "The type has no Russian comment."

expect_type() { # file, "is" or "is not", and the databases to use
    local file=$1 relation=$2 found
    shift 2
    found=$(env "$@" HOME="$home" gio info -a standard::content-type "$file" |
        sed -n 's/^ *standard::content-type: //p')
    if [ "$relation" = is ] && [ "$found" != "$module_type" ]; then
        fail "$file is of type $found, not $module_type."
    fi
    if [ "$relation" = "is not" ] && [ "$found" = "$module_type" ]; then
        fail "$file is taken for a module."
    fi
}
# This database alone, whatever the system's holds.
mkdir -p "$scratch/nothing"
expect_type examples/animals.lrn is XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/nothing"
expect_type examples/colours.dic "is not" XDG_DATA_HOME="$scratch/data" \
    XDG_DATA_DIRS="$scratch/nothing"

cmake --preset package -B "$build" >/dev/null
cmake --build "$build"
rm -f "$build"/kvizor2_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/kvizor2_*.deb)
dpkg-deb --info "$package" | grep -E "Package|Version|Depends|Recommends"
# Debian's policy checker finds nothing of error or warning level.
lintian --fail-on error,warning "$package" || fail "lintian finds $package against Debian's policy."

# Another apt may hold the package manager's lock for a while: wait for it.
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    "./$package" >/dev/null
desktop-file-validate /usr/share/applications/$app_id.desktop
validate_appstream /usr/share/metainfo/$app_id.metainfo.xml
[ -f /usr/share/mime/packages/$app_id.xml ] || fail "The type of the modules is not installed."
# The cues' sound output, loaded by the program from its library directory, and
# the libraries it needs, which the package's dependencies must bring.
sound=$(dpkg -L kvizor2 | grep '/kvizor2/kvizor2-sound\.so$') ||
    fail "The package holds no sound output for the cues."
if ldd "$sound" | grep -q 'not found'; then
    fail "The sound output misses libraries: $(ldd "$sound" | grep 'not found')"
fi

# The system's databases, which the package's installation updated: the type
# of a module and the program that a double click opens it with.
expect_type $examples/animals.lrn is
expect_type $examples/colours.dic "is not"
# GLib adds a file to an Exec line that names none, so the double click below
# would not tell a missing %f.
grep -qx 'Exec=kvizor2 %f' /usr/share/applications/$app_id.desktop ||
    fail "The desktop entry does not take the file as %f."
default=$(HOME="$home" gio mime $module_type | sed -n 1p)
case "$default" in
*"$app_id.desktop"*) ;;
*) fail "Modules do not open with the program: $default" ;;
esac

# The help and the version answer without a display.
project_version=$(sed -n 's/^project(kvizor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM kvizor2 --version)
[ "$version" = "kvizor2 $project_version" ] || fail "kvizor2 --version answers: $version"

# The manual page: where man looks for it, read without a warning, with a
# NAME line for whatis, of this version, and naming every option that the help
# names.
manual=/usr/share/man/man1/kvizor2.1.gz
[ "$(man -w kvizor2)" = "$manual" ] || fail "man finds $(man -w kvizor2), not $manual."
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" \
    2>&1 >/dev/null) || fail "man cannot read $manual: $warnings"
[ -z "$warnings" ] || fail "man warns about $manual: $warnings"
lexgrog "$manual" | grep -qF ': "kvizor2 - ' || fail "lexgrog finds no NAME line in $manual."
zcat "$manual" | grep -q "^\.TH KVIZOR2 1 [^ ]* \"kvizor2 $project_version\"" ||
    fail "The manual page is not of version $project_version."
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual")
options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM kvizor2 --help |
    sed -n 's/^  \(-[^ ].*[^ ]\)  .*/\1/p')
[ -n "$options" ] || fail "kvizor2 --help names no options."
while IFS= read -r option; do
    grep -qF -- "$option" <<<"$page" || fail "The manual page does not name $option."
done <<<"$options"

# A virtual display, and a session bus with the accessibility bus on, as a
# screen reader turns it on, before any program starts.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1400x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start."
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
dbus-daemon --session --nofork --print-address=3 3>"$scratch/bus" &
bus=$!
for _ in $(seq 100); do
    [ -s "$scratch/bus" ] && break
    sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$scratch/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "The session bus did not start."
export DBUS_SESSION_BUS_ADDRESS
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

# The texts of a module file: its lines in UTF-8, without line ends.
module_lines() {
    iconv -f CP1251 -t UTF-8 "$1" | tr -d '\r'
}

# The line of the window's state `state` that ends in `control` ("role:name",
# with the text, value or selection that the line gives, and the controls it
# lies in where they belong to it, such as a list's item), wherever the control
# lies in the window: the toolkit's versions nest controls in panels and frames
# of their own. Fails, printing nothing, when the window shows no such control.
control_line() { # state, control
    local line
    while IFS= read -r line; do
        if [[ $line == *" / $2" ]]; then
            printf '%s\n' "$line"
            return
        fi
    done <<<"$1"
    return 1
}

# Waits until the window shows the first question of `file`: the file selected
# in the file list, the word count, the two sides' names on the direction
# buttons, and as the prompt one of the second sides (the side asked at start).
expect_first_question() { # file, word count, first and second side's name, second sides
    local file=$1 count=$2 first=$3 second=$4 answers=$5 state="" prompt
    local selected="list:Список модулей / list item:$(basename "$file") [selected]"
    local words="spin button:Количество слов в модуле = $count value=$count min=0 max=10000000"
    for _ in $(seq 100); do
        state=$("$python" scripts/window-state.py 2>/dev/null || true)
        if control_line "$state" "$selected" >/dev/null && control_line "$state" "$words" >/dev/null; then
            break
        fi
        sleep 0.3
    done
    if grep "^alert:" <<<"$state" >&2; then
        fail "Opening $file showed a message box."
    fi
    control_line "$state" "$selected" >/dev/null || fail "The file list does not show $file selected: $state"
    control_line "$state" "$words" >/dev/null || fail "The word count is not $count."
    control_line "$state" "radio button:$first" >/dev/null ||
        fail "No direction button reads \"$first\"."
    control_line "$state" "radio button:$second" >/dev/null ||
        fail "No direction button reads \"$second\"."
    prompt=$(sed -n "s|^\(.* / \)\?panel:Исходные данные / label:||p" <<<"$state")
    grep -qxF -- "$prompt" <<<"$answers" || fail "The prompt \"$prompt\" is not a word of $file."
    echo "The window shows the first question of $file: $prompt"
}

# What a screen reader reads, with a module of `count` words open, of the
# controls that hold numbers or that have names of their own.
expect_screen_reader_reads() { # word count
    local count=$1 state want found
    local all="min=-2147483648 max=2147483647"
    local choices="Выбор правильного ответа из случайного набора"
    state=$("$python" scripts/window-state.py)
    # The choice list's edit part is read by the choice list's name; its text
    # is empty at the first question.
    for want in \
        "spin button:Количество слов в модуле = $count value=$count min=0 max=10000000" \
        "spin button:Закрыть буквы с промежутком = 0 value=0 min=0 max=255" \
        "spin button:Закрыть буквы n раз подряд = 1 value=1 min=1 max=255" \
        "spin button:Правильные ответы = 0 value=0 $all" \
        "spin button:Неправильные ответы = 0 value=0 $all" \
        "scroll bar:Размер шрифтов для полей со словами value=24 min=8 max=24" \
        "list:Список модулей" \
        "list:Список каталогов" \
        "combo box:$choices / text:$choices = "; do
        found=$(control_line "$state" "$want") || fail "A screen reader does not read \"$want\": $state"
        echo "A screen reader reads: $found"
    done
}

# Sound is on in a fresh home: once a module is open, the program has loaded
# the cues' sound output from where the package put it.
expect_sound_output() {
    local window pid
    window=$(xdotool search --onlyvisible --class "^$window_class\$" | sed -n 1p)
    pid=$(xdotool getwindowpid "$window")
    for _ in $(seq 50); do
        grep -qF "$sound" "/proc/$pid/maps" && return
        sleep 0.1
    done
    fail "The program did not load its sound output $sound."
}

# The window's class on X11, which the desktop entry names, so that a task bar
# shows the window with the entry's name and icon.
window_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/$app_id.desktop)
[ -n "$window_class" ] || fail "The desktop entry names no StartupWMClass."

stop_program() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --class "^$window_class\$" |
        sed -n 1p) || true
    [ -n "$window" ] || fail "The installed program showed no window of the class $window_class."
    program=$(xdotool getwindowpid "$window")
    kill "$program"
    program=""
}

# A double click on a module in a file manager: its type's default program,
# started through the desktop entry with the file as %f.
module=$examples/animals.lrn
lines=$(module_lines $module)
pairs=$((($(wc -l <<<"$lines") - 1) / 2))
gio open "$module"
expect_first_question "$module" "$pairs" "$(sed -n 1p <<<"$lines")" "$(sed -n 2p <<<"$lines")" \
    "$(sed -n '4~2p' <<<"$lines")"
expect_screen_reader_reads "$pairs"
expect_sound_output
stop_program

# A dictionary by a path relative to where the program starts, while the
# settings keep the browser in another directory.
printf '[FORM1]\nDirectoryListBox1Directory=%s\n' "$home" >"$home/.config/kvizor.ini"
dictionary=$examples/colours.dic
lines=$(module_lines $dictionary)
(cd "$(dirname $examples)" && exec kvizor2 "examples/$(basename $dictionary)" >/dev/null 2>&1) &
program=$!
expect_first_question "$dictionary" "$(wc -l <<<"$lines")" "Английские слова (латиница)" \
    "Русские слова (кирилица)" "$(sed 's/^[^=]*=//' <<<"$lines")"
stop_program

# The installed program's own directory is where its examples are: a stored
# directory that is gone leads the browser there, as "Перейти" does.
printf '[FORM1]\nDirectoryListBox1Directory=%s\n' "$home/gone" >"$home/.config/kvizor.ini"
(cd "$home" && exec kvizor2 >/dev/null 2>&1) &
program=$!
listed="list:Список модулей / list item:$(basename $module)"
for _ in $(seq 100); do
    state=$("$python" scripts/window-state.py 2>/dev/null || true)
    control_line "$state" "$listed" >/dev/null && break
    sleep 0.3
done
control_line "$state" "$listed" >/dev/null ||
    fail "The program's directory does not show the examples of $examples: $state"
echo "The program's directory shows the examples of $examples."
stop_program
