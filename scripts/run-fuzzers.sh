#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang++, with AddressSanitizer and UBSan) and
# runs each one for a bounded time, as many side by side as the machine has
# cores (KVIZOR_FUZZ_JOBS sets another number), starting from its corpus in
# fuzz/corpus/<target>/ (the merged result of the last campaign, see
# scripts/fuzz-campaign.sh). Exits non-zero when a target finds a crash, a leak,
# a timeout, an out-of-memory or a failed invariant.
#
#   scripts/run-fuzzers.sh [SECONDS]     seconds per target, 60 by default
#
# Run longer locally, for instance an hour per target:
#
#   scripts/run-fuzzers.sh 3600
#
# The corpus is copied to a temporary directory first, so the repository's
# corpus stays as it is; inputs that made a target fail are kept in
# build-fuzz/findings/<target>/ (replay one with build-fuzz/fuzz/<target> FILE).
# The build directory can be changed with KVIZOR_FUZZ_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [SECONDS]" >&2
    exit 2
fi
. scripts/fuzz-common.sh
build=$fuzz_build
targets=("${fuzz_targets[@]}")

fuzz_build_targets "${targets[@]}"

work=$(mktemp -d)
# Fuzzers still running when the script ends early (interrupted) end with it.
cleanup() {
    local pid
    for pid in "$work"/*.pid; do
        if [ -e "$pid" ]; then
            kill "$(cat "$pid")" 2>/dev/null || true
        fi
    done
    wait
    rm -rf "$work"
}
trap cleanup EXIT

# One target a core at a time, the rest waiting for a core: each target gets
# its seconds of a core of its own.
jobs=${KVIZOR_FUZZ_JOBS:-$(nproc)}
run_target() { # target: runs it; its log and exit status are left in $work
    local target=$1 corpus="$work/corpus/$1" findings="$build/findings/$1" status=0
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/"$target"/* "$corpus"/
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$(fuzz_max_len "$target")" \
        "${fuzz_flags[@]}" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" >"$work/$target.log" 2>&1 &
    echo $! >"$work/$target.pid"
    wait $! || status=$?
    rm "$work/$target.pid"
    echo "$status" >"$work/$target.status"
}
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    echo "== $target: ${seconds} s"
    run_target "$target" &
    running=$((running + 1))
done
wait

failed=0
summary=()
for target in "${targets[@]}"; do
    corpus="$work/corpus/$target"
    findings="$build/findings/$target"
    log="$work/$target.log"
    status=$(cat "$work/$target.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    if [ -z "$runs" ]; then
        runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
    fi
    if [ "$status" -ne 0 ] || fuzz_log_has_finding "$log"; then
        failed=1
        echo "$target FAILED (exit $status); the end of its log:"
        tail -n 60 "$log"
        summary+=("$target: FAILED after ${runs:-?} executions; inputs in $findings/")
    else
        corpusSize=$(find "$corpus" -type f | wc -l)
        figures="${speed:-?} a second, $(fuzz_coverage "$log")"
        summary+=("$target: ${runs:-?} executions in ${seconds} s ($figures), no findings, corpus of $corpusSize inputs")
    fi
done

echo "== Fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
