#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind user hears: runs the program under the screen reader Orca and
# drives it by the keyboard alone, as such a user works, and checks what Orca
# speaks.
#
# It starts a virtual X display, a session bus with the accessibility bus on,
# a speech server (speech-dispatcher with eSpeak NG, whose sound goes to ALSA's
# null device: there may be no sound card, and Orca waits for the sound of its
# first words) and Orca with settings of its own and its debug log, written
# through a terminal so that each line reaches the log as it is written. Then
# the program, with the animals example module in sequential order. It sends
# real keys (xdotool) and waits, each time with a deadline, for Orca's words
# (the log's "SPEECH OUTPUT:" lines), in order: the question and the mask on
# entering each answer field, the mask as letters open, the verdict with the
# score (the two counts and the percentage) and the next question after a
# right answer on each of the three routes, the verdict after a wrong pick,
# the order and direction buttons with their groups, the new direction's name,
# the word count said to be read-only, and a spin field's new value. At the
# end it prints what Orca said of the drill.
#
#   scripts/check-orca.sh [LOG]
#
# LOG, when given, keeps Orca's whole debug log. KVIZOR2 names the program
# (the installed kvizor2 unless told); KVIZOR_ORCA_DEADLINE the seconds that
# each wait allows (60). With KVIZOR_ORCA_KEEP_GOING=1 a word not heard is
# reported and the drill goes on (each such wait then allows 10 seconds), to
# record what Orca says of a program that does not pass. Orca starts only
# where no other process of its user is named orca; the check then says so.
# Everything it starts it ends by process id.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(command -v "${KVIZOR2:-kvizor2}") && program=$(readlink -f "$program") || {
    echo "No program ${KVIZOR2:-kvizor2} to check." >&2
    exit 1
}
kept_log=${1:-}
scripts=$PWD/scripts
examples=$PWD/examples
deadline=${KVIZOR_ORCA_DEADLINE:-60}
keep_going=${KVIZOR_ORCA_KEEP_GOING:-0}
if [ "$keep_going" = 1 ]; then
    deadline=10
fi
python=/usr/bin/python3

scratch=$(mktemp -d)
started=()
cleanup() {
    local status=$? index
    for ((index = ${#started[@]} - 1; index >= 0; index--)); do
        kill "${started[index]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "$kept_log" ] && [ -f "$scratch/orca.log" ]; then
        cp "$scratch/orca.log" "$kept_log"
    fi
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# What Orca said, one utterance a line, from the line after `1` on.
utterances() { # [first line]
    tail -n +"${1:-1}" "$scratch/orca.log" | grep -a "SPEECH OUTPUT: '" |
        sed "s/^.*SPEECH OUTPUT: '\(.*\)' *[{[].*$/\1/" || true
}

fail() {
    echo "Orca: $*" >&2
    if [ -f "$scratch/orca.log" ]; then
        echo "What Orca said last:" >&2
        utterances | tail -n 20 | sed 's/^/    /' >&2
    fi
    exit 1
}

home=$scratch/home
run=$scratch/run
mkdir -p "$home/.config" "$run" "$scratch/orca"
chmod 700 "$run"

# Waits, a tenth of a second at a time, until `command` succeeds.
wait_for() { # what, command...
    local what=$1 tries=$((deadline * 10))
    shift
    while ((tries-- > 0)); do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "$what"
}

# The environment of everything the check starts: nothing of the caller's
# session, English for Orca's own words, and the display, the buses and the
# speech server as they come up.
environment=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config"
    XDG_RUNTIME_DIR="$run" LANG=C.UTF-8 PULSE_SERVER="unix:$scratch/no-sound-server"
    SPEECHD_ADDRESS="unix_socket:$run/speechd.sock")
in_session() { # [NAME=VALUE...] command...
    env -i "${environment[@]}" "$@"
}
# Starts `command` in `directory`, in the session, its output to LOG.log.
start() { # LOG, directory, command...
    local log=$1 directory=$2
    shift 2
    env -i -C "$directory" "${environment[@]}" "$@" >"$scratch/$log.log" 2>&1 &
    started+=($!)
}

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1400x700x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
started+=($!)
exec 3>&-
wait_for "Xvfb did not start" test -s "$scratch/display"
environment+=(DISPLAY=":$(cat "$scratch/display")")

exec 3>"$scratch/bus"
start bus "$scratch" dbus-daemon --session --nofork --print-address=3
exec 3>&-
wait_for "the session bus did not start" test -s "$scratch/bus"
environment+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$scratch/bus")")
# The accessibility bus on, as a screen reader turns it on, before the program
# starts. The call starts the bus's launcher and returns once the launcher
# holds its name, so that nothing starts a second one. The program finds the
# accessibility bus through the session bus: with its address given outright
# (AT_SPI_BUS_ADDRESS), Qt 6.4 connects to it and never shows itself there.
in_session gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null

# The speech server: eSpeak NG, its sound to ALSA's null device.
speech=$scratch/speech-dispatcher
mkdir -p "$speech/modules"
cat >"$speech/speechd.conf" <<'EOF'
LogLevel 2
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
EOF
: >"$speech/modules/espeak-ng.conf"
start speech-dispatcher "$scratch" speech-dispatcher --run-single \
    --communication-method unix_socket --socket-path "$run/speechd.sock" --timeout 0 \
    --config-dir "$speech" --log-dir "$scratch"
wait_for "speech-dispatcher did not start: $(cat "$scratch/speech-dispatcher.log" 2>/dev/null)" \
    test -S "$run/speechd.sock"

# Orca, with settings of its own, and its log written line by line.
others=$(pgrep -u "$(id -u)" -x orca | tr '\n' ' ') || true
[ -z "$others" ] || fail "another Orca of this user runs (process $others); Orca starts only alone."
: >"$scratch/orca.log"
start orca-output "$scratch" "$python" "$scripts/pty-log.py" "$scratch/orca.log" \
    orca --user-prefs "$scratch/orca" --debug-file=/dev/stdout
heard=0

# Waits until Orca says `text`, after what it said before, and takes note of
# where, so that the next words are heard after them. Orca's own words about a
# control differ between its versions ("push button." here, "button" there):
# for those, hear_start waits for an utterance that begins with `text`.
hear() { # text
    listen "'$1'" "$1"
}
hear_start() { # text
    listen "'$1" "$1 ..."
}
# Where Orca may put words of its own before ours in one utterance (Orca 51
# says the choice list's description after a word of its own), hear_end waits
# for an utterance that ends with `text`.
hear_end() { # text
    listen "'" "... $1" "$1'"
}
listen() { # what the log's line holds after "SPEECH OUTPUT: ", what to report[, what it holds later]
    local tries=$((deadline * 10)) line
    while ((tries-- > 0)); do
        line=$(tail -n +"$((heard + 1))" "$scratch/orca.log" |
            { grep -anF -- "SPEECH OUTPUT: $1" || true; } |
            { grep -aF -- "${3:-SPEECH OUTPUT: $1}" || true; } | sed -n '1s/:.*//p')
        if [ -n "$line" ]; then
            heard=$((heard + line))
            echo "Orca says: $2"
            return
        fi
        sleep 0.1
    done
    if [ "$keep_going" = 1 ]; then
        echo "Orca does not say: $2"
        return
    fi
    fail "Orca does not say \"$2\"."
}

started_orca() {
    grep -aqF "SPEECH OUTPUT: 'Screen reader on.'" "$scratch/orca.log"
}
wait_for "Orca did not start: $(tail -n 5 "$scratch/orca-output.log" 2>/dev/null)" started_orca
hear "Screen reader on."
echo "$(orca --version 2>/dev/null) speaks through $(speech-dispatcher -v | sed -n 1p)."

# The program, in sequential order, with the animals module.
printf '[FORM1]\nRadioButton3Checked=1\nRadioButton4Checked=0\n' >"$home/.config/kvizor.ini"
start program "$examples" "$program" animals.lrn
window=""
find_window() {
    window=$(in_session xdotool search --onlyvisible --name "^Квизор 2.0$" | sed -n 1p)
    [ -n "$window" ]
}
wait_for "the program showed no window: $(cat "$scratch/program.log")" find_window

# The pairs of the module: the second side is asked, the first is the answer.
declare -A answer_to
{
    read -r _ && read -r _
    while read -r first && read -r second; do
        answer_to[$second]=$first
    done
} < <(iconv -f CP1251 -t UTF-8 "$examples/animals.lrn" | tr -d '\r')

# What the window shows over the accessibility bus.
state() {
    in_session "$python" "$scripts/window-state.py"
}
shown() { # role:name at the end of a line of the window's state; its text
    state | sed -n "s|^.* / $1\$|&|p" | sed -n 1p
}
prompt() {
    state | sed -n 's|^.* / panel:Исходные данные / label:||p' | sed -n 1p
}
count() { # name of a count field: its value
    state | sed -n "s|^.* / spin button:$1 = \(-\?[0-9]*\) .*|\1|p" | sed -n 1p
}
percentage() {
    state | sed -n 's|^.* / panel:Процент правильных ответов / label:||p' | sed -n 1p
}
# The entries of the choice list, one a line: its own, not the drive and filter
# lists' (which Qt 6.8 and later show at once), without the state that follows
# the name of the entry picked.
candidates() {
    state | sed -n 's|^.* / panel:Выбор правильного ответа из случайного набора / combo box:[^/]* / list: / list item:\(.*\)$|\1|p' |
        sed 's/ \[selected\]$//'
}
# What the window tells a screen reader of the question on screen: the prompt
# and, all closed, as many letters as the answer has.
question() {
    local prompt
    prompt=$(prompt)
    echo "Вопрос, $prompt. Ответ, закрыто ${#answer_to[$prompt]}."
}
score() {
    echo "Правильных $(count "Правильные ответы"), неправильных $(count "Неправильные ответы"), $(percentage)."
}
key() { # key names as xdotool takes them
    in_session xdotool key --delay 150 "$@"
}
type_text() { # text
    in_session xdotool type --delay 150 "$1"
}
# Waits until the right or the wrong count has become `value`.
counted() { # name, value
    [ "$(count "$1")" = "$2" ]
}

# The window takes the keyboard; its first control has the focus.
in_session xdotool windowfocus --sync "$window"
hear_start "Открыть модуль"

# The letter field: the question and the mask on entering it, the mask as
# letters open, and the verdict with the next question and the score.
key Tab
hear_start "Ввод букв содержащихся в слове в произвольном порядке"
first=$(prompt)
hear "$(question)"
answer=${answer_to[$first]}
typed=""
for ((letter = 0; letter < ${#answer} - 1; letter++)); do
    type_text "${answer:letter:1}"
    typed="${typed:+$typed }${answer:letter:1}"
    hear "Ответ, $typed, закрыто $((${#answer} - letter - 1)). Вопрос, $first."
done
type_text "${answer: -1}"
wait_for "the letters were not counted right" counted "Правильные ответы" 1
hear "Правильно. $(question) $(score)"

# The word field.
key Tab
hear_start "Ввести слово целиком"
hear "$(question)"
type_text "${answer_to[$(prompt)]}"
wait_for "the word was not counted right" counted "Правильные ответы" 2
hear "Правильно. $(question) $(score)"

# The choice list: Down picks the next entry, which is judged at once. Picks
# go on until a wrong one and a right one have been heard.
key Tab
hear_end "$(question)"
wrong_heard=0
right_heard=0
entry=-1
for ((pick = 0; pick < 30 && (wrong_heard == 0 || right_heard == 0); pick++)); do
    mapfile -t entries < <(candidates)
    answer=${answer_to[$(prompt)]}
    next=${entries[entry + 1]:-}
    [ -n "$next" ] || fail "no entry left to pick in the choice list: ${entries[*]}"
    if ((entry >= 0)) && [ "$next" = "${entries[entry]}" ]; then
        # The same word again (candidates repeat): the list's text stays as it
        # is, so nothing is judged, and the pick moves on past it.
        key Down
        entry=$((entry + 1))
        continue
    fi
    right=$(count "Правильные ответы")
    wrong=$(count "Неправильные ответы")
    key Down
    if [ "$next" = "$answer" ]; then
        wait_for "the pick of $next was not counted right" counted "Правильные ответы" $((right + 1))
        hear "$next, правильно. $(question) $(score)"
        right_heard=1
        entry=-1
    else
        wait_for "the pick of $next was not counted wrong" counted "Неправильные ответы" $((wrong + 1))
        hear "$next, неправильно. $(score) $(question)"
        wrong_heard=1
        entry=$((entry + 1))
    fi
done
((wrong_heard == 1 && right_heard == 1)) || fail "no wrong and right pick in 30 picks"

# The order buttons and the direction buttons, each with its group; the
# direction changed by the arrow keys.
key Tab
hear_start "Порядок вопросов"
hear_start "По порядку"
key Tab
hear_start "Раздел вопросов"
hear_start "Русский"
key Up
hear_start "Английский"

# The word count, which only the program sets, and the gap field's new value.
key Tab Tab Tab Tab Tab Tab
hear_start "Количество слов в модуле"
hear_start "Только для чтения"
key Tab
hear_start "Закрыть буквы с промежутком"
key Up
hear "1"

echo "What Orca said of the drill:"
utterances | sed 's/^/    /'
