#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's two commands on a fresh Debian system, as a new user would
# on a machine that has nothing of ours: makes the system with debootstrap
# (minbase) in a temporary folder, gives it a /dev, /proc and /sys of its own
# (never the host's /dev: a package's install script that removes or recreates
# a device there must not act on the host's), clones this repository's current
# commit there and runs, inside it, the README's build-and-start command (the
# window started on a virtual display of its own and closed, as
# scripts/check-start.sh does) and its test command, both read from the
# README, then what depends on the system's own versions: the formatting check
# (its clang-format), the package check (its packaging tools, and the package
# built and installed there), the Wayland check of the installed program
# and the screen reader check (its Orca).
# The suite under the sanitizers and the fuzzers do not depend on them and run
# on the machine itself. On exit, whatever failed, everything is unmounted and
# the folder removed; nothing is cached for a later run. Each stage says how
# long it took.
#
#   scripts/check-fresh-debian.sh [SUITE]    trixie (Debian 13) unless told;
#                                            bookworm (12), sid (unstable)
#
# Needs root (debootstrap, mount and chroot) and network access to the Debian
# mirror that this machine's apt sources name; KVIZOR_DEBIAN_MIRROR overrides it.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:-trixie}
if [ "$(id -u)" -ne 0 ]; then
    echo "check-fresh-debian.sh makes a system with debootstrap and chroot: run it as root." >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends debootstrap >/dev/null
fi

# The Debian mirror of this machine's apt sources: the site of its Debian
# archive (not the security archive, nor any other origin).
debian_mirror() {
    apt-cache policy | awk '
        $1 ~ /^[0-9]+$/ && $2 ~ /:\/\// { site = $2; suite = $3; next }
        /^ +release / && /o=Debian,/ && /l=Debian,/ && site != "" {
            split(suite, name, "/")
            if (name[1] !~ /-/) { print site; exit }
        }'
}
mirror=${KVIZOR_DEBIAN_MIRROR:-$(debian_mirror)}
[ -n "$mirror" ] || {
    echo "No Debian mirror in this machine's apt sources; set KVIZOR_DEBIAN_MIRROR." >&2
    exit 1
}

commit=$(git rev-parse HEAD)
root=$(mktemp -d "${TMPDIR:-/tmp}/kvizor-$suite.XXXXXX")
# The system's root, which its ordinary users pass through as any other.
chmod 755 "$root"
mounted=()
cleanup() {
    local status=$? index process
    # Whatever a check left running in the system (a server it started) holds
    # its mounts.
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "${process#/proc/}" 2>/dev/null || true
        fi
    done
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount -R "${mounted[index]}" 2>/dev/null || umount -R -l "${mounted[index]}" || true
    done
    # Removed only once nothing is mounted below it any more: nothing mounted
    # there is emptied with it.
    if findmnt -rn -o TARGET | grep -qF "$root"; then
        echo "Still mounted below $root; left in place:" >&2
        findmnt -rn -o TARGET | grep -F "$root" >&2
        status=1
    else
        rm -rf --one-file-system "$root"
    fi
    stage_on_exit
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

stage_prefix="$suite: "
. scripts/stages.sh

stage "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log" >&2
    rm -f "$root.debootstrap.log"
    exit 1
}
rm -f "$root.debootstrap.log"
# The system's own /dev: a tmpfs with the few devices a build and its tests
# use, a pseudo-terminal instance of its own and its own shared memory.
mount_new() { # type, options, folder below the system's root
    mount -t "$1" -o "$2" "$1" "$root/$3"
    mounted+=("$root/$3")
}
mount_new tmpfs nosuid,noexec,mode=755,size=1m dev
for device in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
    read -r name major minor <<<"$device"
    mknod -m 666 "$root/dev/$name" c "$major" "$minor"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5,nosuid,noexec devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
for stream in "stdin 0" "stdout 1" "stderr 2"; do
    read -r name descriptor <<<"$stream"
    ln -s "/proc/self/fd/$descriptor" "$root/dev/$name"
done
# A /proc of its own, its kernel settings read-only, and the kernel's devices
# and drivers (/sys) to read but not to change.
mount_new proc nosuid,nodev,noexec proc
mount --bind "$root/proc/sys" "$root/proc/sys"
mount -o remount,bind,ro "$root/proc/sys"
mount_new sysfs ro,nosuid,nodev,noexec sys
git clone -q --no-local --no-checkout "$PWD" "$root/home/kvizor"
git -C "$root/home/kvizor" checkout -q --detach "$commit"

# Unstable's Release file is valid for a week from the mirror's last update;
# a mirror that lags behind the machine's clock is the mirror's affair.
case $suite in
sid | unstable)
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/50kvizor-check-valid-until"
    ;;
esac

inside() { # command: runs it in the clone inside the fresh system, as root there
    local environment=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
        TERM="${TERM:-dumb}" CI="${CI:-}")
    local variable
    for variable in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
        if [ -n "${!variable:-}" ]; then
            environment+=("$variable=${!variable}")
        fi
    done
    chroot "$root" /usr/bin/env -i "${environment[@]}" sh -c "cd /home/kvizor && $1"
}

# The command of the README's first shell block below the heading `## NAME`.
readme_command() { # name
    awk -v heading="## $1" '
        $0 == heading { section = 1; next }
        section && /^## / { exit }
        section && $0 == "```sh" { block = 1; next }
        block && $0 == "```" { exit }
        block { print }' README.md
}
build_and_start=$(readme_command "Build and start")
start=" && ./build/ui/kvizor2"
build=${build_and_start%"$start"}
if [ -z "$build_and_start" ] || [ "$build" = "$build_and_start" ]; then
    echo "The README's build-and-start command does not end by starting ./build/ui/kvizor2:" >&2
    echo "$build_and_start" >&2
    exit 1
fi
tests=$(readme_command "Build and run the tests")
[ -n "$tests" ] || {
    echo "The README has no test command." >&2
    exit 1
}

stage "the README's build-and-start command: $build_and_start"
inside "$build && scripts/check-start.sh build"
stage "the README's test command: $tests"
inside "$tests"
stage "formatting"
inside 'scripts/check-format.sh'
stage "package"
inside 'scripts/check-package.sh'
stage "Wayland"
inside 'scripts/check-wayland.sh'
stage "screen reader"
inside 'scripts/check-orca.sh'
stage ""
