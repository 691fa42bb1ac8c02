#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a fuzzing campaign on each given target, one after the other, starting
# from its corpus in fuzz/corpus/<target>/, and merges the grown corpus back
# into fuzz/corpus/<target>/, minimised, so that the next run (the CI minute of
# scripts/run-fuzzers.sh, or the next campaign) starts where this one ended.
#
#   scripts/fuzz-campaign.sh TARGET... EXECUTIONS    for instance 10000000
#   scripts/fuzz-campaign.sh TARGET... SECONDSs      for instance 3600s
#   TARGET: fuzz_module, fuzz_profile, fuzz_drill, fuzz_text or all
#
# A campaign that finds something stops there: nothing is merged, the inputs
# that made the target fail are kept in build-fuzz/findings/<target>/ and the
# script exits non-zero. Each target's log stays in
# build-fuzz/campaign/<target>.log.
#
# The merge (libFuzzer's -merge=1) keeps the hand-written seeds (the files
# whose names are not libFuzzer's 40-digit hashes) and adds the fewest inputs
# from the previous corpus and the campaign that cover every feature the seeds
# do not. Inputs are at most fuzz_max_len bytes (scripts/fuzz-common.sh). The
# coverage (cov: and ft:) of the corpus before and after is printed, measured
# with the same build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-common.sh

usage() {
    echo "usage: $0 TARGET... EXECUTIONS|SECONDSs   (TARGET: ${fuzz_targets[*]} or all)" >&2
    exit 2
}

[ $# -ge 2 ] || usage
budget=${*: -1}
if [[ $budget =~ ^[0-9]+s$ ]] && [ "${budget%s}" -gt 0 ]; then
    limit=(-max_total_time="${budget%s}")
elif [[ $budget =~ ^[0-9]+$ ]] && [ "$budget" -gt 0 ]; then
    limit=(-runs="$budget")
else
    usage
fi
targets=()
for target in "${@:1:$#-1}"; do
    if [ "$target" = all ]; then
        targets+=("${fuzz_targets[@]}")
    elif fuzz_max_len "$target" >/dev/null 2>&1; then
        targets+=("$target")
    else
        usage
    fi
done

fuzz_build_targets "${targets[@]}"

# The coverage of a corpus: libFuzzer runs every input once and stops.
corpus_coverage() {
    local target=$1 corpus=$2 log
    log=$(mktemp)
    "$fuzz_build/fuzz/$target" -runs=0 -max_len="$(fuzz_max_len "$target")" "$corpus" >"$log" 2>&1
    grep -E 'INITED' "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' | tail -n 1
    rm -f "$log"
}

corpus_size() {
    find "$1" -type f -printf '%s\n' | awk '{ n++; bytes += $1 } END { print n " inputs, " bytes " bytes" }'
}

summary=()
for target in "${targets[@]}"; do
    repository="fuzz/corpus/$target"
    work="$fuzz_build/campaign/$target"
    findings="$fuzz_build/findings/$target"
    log="$fuzz_build/campaign/$target.log"
    maxLen=$(fuzz_max_len "$target")
    rm -rf "$work"
    mkdir -p "$work/grown" "$work/merged" "$work/previous" "$findings"
    cp "$repository"/* "$work/grown/"

    before="$(corpus_coverage "$target" "$repository"), $(corpus_size "$repository")"
    echo "== $target: ${limit[*]}, from $before"
    status=0
    "$fuzz_build/fuzz/$target" "${limit[@]}" -max_len="$maxLen" "${fuzz_flags[@]}" \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work/grown" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ] || fuzz_log_has_finding "$log"; then
        echo "$target FAILED (exit $status) after ${runs:-?} executions; the end of $log:"
        tail -n 60 "$log"
        echo "Nothing was merged; the inputs are in $findings/"
        exit 1
    fi
    reached=$(fuzz_coverage "$log")

    # The seeds go first and stay; the rest of the old corpus and the grown
    # one only add what the seeds do not cover.
    for file in "$repository"/*; do
        if [[ $(basename "$file") =~ ^[0-9a-f]{40}$ ]]; then
            cp "$file" "$work/previous/"
        else
            cp "$file" "$work/merged/"
        fi
    done
    "$fuzz_build/fuzz/$target" -merge=1 -max_len="$maxLen" "${fuzz_flags[@]}" \
        "$work/merged" "$work/previous" "$work/grown" >"$work/merge.log" 2>&1 || {
        echo "$target: the merge failed; the end of $work/merge.log:"
        tail -n 30 "$work/merge.log"
        exit 1
    }
    rm -rf "$repository"
    cp -r "$work/merged" "$repository"

    after="$(corpus_coverage "$target" "$repository"), $(corpus_size "$repository")"
    summary+=("$target: ${runs:-?} executions (${speed:-?} a second, reached $reached), no findings;"
        "    corpus before: $before"
        "    corpus after:  $after")
done

echo "== Campaign summary"
printf '%s\n' "${summary[@]}"
