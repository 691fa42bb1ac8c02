#!/bin/bash
# Builds the libFuzzer targets (clang++, with AddressSanitizer and UBSan) and
# runs each one for a bounded time, starting from its seed corpus in
# fuzz/corpus/<target>/. Exits non-zero when a target finds a crash, a leak, a
# timeout, an out-of-memory or a failed invariant.
#
#   scripts/run-fuzzers.sh [SECONDS]     seconds per target, 60 by default
#
# Run longer locally, for instance an hour per target:
#
#   scripts/run-fuzzers.sh 3600
#
# The seed corpus is copied to a temporary directory first, so the repository's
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
build=${KVIZOR_FUZZ_BUILD_DIR:-build-fuzz}
targets=(fuzz_module fuzz_profile fuzz_drill)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
summary=()
for target in "${targets[@]}"; do
    corpus="$work/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/"$target"/* "$corpus"/
    log="$work/$target.log"
    echo "== $target: ${seconds} s"
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ -z "$runs" ]; then
        runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
    fi
    if [ "$status" -ne 0 ] || grep -qE '^(==[0-9]+==ERROR|SUMMARY: )|invariant failed' "$log"; then
        failed=1
        echo "$target FAILED (exit $status); the end of its log:"
        tail -n 60 "$log"
        summary+=("$target: FAILED after ${runs:-?} executions; inputs in $findings/")
    else
        corpusSize=$(find "$corpus" -type f | wc -l)
        summary+=("$target: ${runs:-?} executions in ${seconds} s, no findings, corpus of $corpusSize inputs")
    fi
done

echo "== Fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
