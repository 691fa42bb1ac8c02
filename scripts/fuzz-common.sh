# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What scripts/run-fuzzers.sh and scripts/fuzz-campaign.sh share; sourced, not run.
#
# The build directory can be changed with KVIZOR_FUZZ_BUILD_DIR.

fuzz_build=${KVIZOR_FUZZ_BUILD_DIR:-build-fuzz}
# shellcheck disable=SC2034 # used by the scripts that source this file
fuzz_targets=(fuzz_module fuzz_profile fuzz_drill fuzz_text)

# The longest input each target is given (-max_len), in bytes. Longer inputs
# only cost time: a module of 1 KB already holds far more lines than the
# loaders' rules need (the dictionary's caption sample is 100 lines), the drill
# takes at most 256 bytes a module and 64 events, and a settings file is a few
# hundred bytes (the long values the reader cuts are made by the target itself);
# a text of 512 bytes holds every kind of letter and malformed sequence many
# times over.
fuzz_max_len() {
    case $1 in
    fuzz_module) echo 1024 ;;
    fuzz_profile) echo 1024 ;;
    fuzz_drill) echo 1024 ;;
    fuzz_text) echo 512 ;;
    *)
        echo "unknown fuzz target: $1" >&2
        return 2
        ;;
    esac
}

# libFuzzer's flags for every run of a target, besides -max_len.
#
# The entropic scheduler (on by default) counts as rare every feature seen
# fewer than 255 times and, for each feature of each run, searches the list of
# rare ones; the list is only pruned when a new feature turns up. Started on a
# grown corpus, thousands of features are below that count, and the search took
# 40% of fuzz_drill's time. With 8 the list stays near its 100 rarest features.
# shellcheck disable=SC2034 # used by the scripts that source this file
fuzz_flags=(-timeout=10 -rss_limit_mb=2048 -entropic_feature_frequency_threshold=8)

# Configures the fuzz build (the fuzz preset: clang++, AddressSanitizer and
# UBSan, without the window and the tests) and builds the given targets.
fuzz_build_targets() {
    cmake --preset fuzz -B "$fuzz_build" >/dev/null
    cmake --build "$fuzz_build" --target "$@"
}

# Whether a target's log shows a finding: a sanitizer report or a failed invariant.
fuzz_log_has_finding() {
    grep -qE '^(==[0-9]+==ERROR|SUMMARY: )|invariant failed' "$1"
}

# The last "cov: N ft: M" that libFuzzer printed in a log.
fuzz_coverage() {
    grep -oE 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -n 1
}
