# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Timed stages of a long check; sourced, not run. `stage NAME` ends the stage
# before, printing how long it took, and begins NAME; `stage ""` ends the last
# one and prints all of them again with the total. A stage's time is given as
# the time on the clock and the processor time that its processes took: on a
# machine shared with other work the first grows, the second hardly does.
# Should the check end early (a stage failed), the stage it ended in and the
# stages before are printed all the same.
#
#   stage_prefix   printed before each line (the fresh-system check names its suite)

stage_prefix=${stage_prefix:-}
stage_lines=()
stage_current=""
stage_clock_started=$SECONDS
stage_processor_started=0
stages_clock_started=$SECONDS
stages_processor_started=0

# The processor time, in ticks, of the processes that this shell started and
# that have ended: its children's user and system time from /proc, read
# without starting a process of its own.
stage_processor_ticks() {
    local stat fields
    read -r stat </proc/$$/stat
    # The fields after the command's name, which stands in parentheses and may hold blanks.
    read -r -a fields <<<"${stat##*) }"
    # cutime and cstime: the 16th and 17th fields of the line, here the 14th and 15th.
    echo $((fields[13] + fields[14]))
}
stage_ticks_per_second=$(getconf CLK_TCK)

stage_took() { # clock seconds, processor ticks: "N s (processor M s)"
    echo "$1 s (processor $(($2 / stage_ticks_per_second)) s)"
}

stage_end() { # how the stage ended: "" or "failed"
    [ -n "$stage_current" ] || return 0
    local ticks line
    ticks=$(($(stage_processor_ticks) - stage_processor_started))
    line="$stage_current: $(stage_took $((SECONDS - stage_clock_started)) "$ticks")${1:+, $1}"
    stage_lines+=("$line")
    echo "== $stage_prefix$line"
    stage_current=""
}

stage() { # name, or "" after the last stage
    stage_end ""
    if [ -n "$1" ]; then
        stage_current=$1
        stage_clock_started=$SECONDS
        stage_processor_started=$(stage_processor_ticks)
        echo "== $stage_prefix$stage_current"
    else
        stage_summary
    fi
}

stage_summary() {
    local line
    echo "== ${stage_prefix}Stages:"
    for line in "${stage_lines[@]}"; do
        echo "   $line"
    done
    echo "   all: $(stage_took $((SECONDS - stages_clock_started)) \
        $(($(stage_processor_ticks) - stages_processor_started)))"
    stage_lines=()
}

# On an early end, the stage that was running and the summary.
stage_on_exit() {
    if [ -n "$stage_current" ]; then
        stage_end failed
        stage_summary
    fi
}

stages_processor_started=$(stage_processor_ticks)
