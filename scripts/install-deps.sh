#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, from Debian's packages, everything that building, running and
# testing Kvizor needs. Does nothing when every package is already there.
#
#   install-deps.sh           what the Linux builds and their checks need
#   install-deps.sh windows   that, and what the Windows build and its tests
#                             need: the mingw-w64 cross compiler, Wine (64-bit),
#                             GoogleTest's sources, NSIS for the installer and
#                             zstd for the prebuilt Qt for Windows
set -eu

packages="
  git
  cmake
  ninja-build
  g++
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang
  clang-format
  libclang-rt-dev
  qt6-base-dev
  qt6-multimedia-dev
  qt6-translations-l10n
  libgl-dev
  libxcb1-dev
  libx11-dev
  libxtst-dev
  fonts-liberation
  dpkg-dev
  file
  desktop-file-utils
  appstream
  lintian
  man-db
  shared-mime-info
  libxml2-utils
  libglib2.0-bin
  dbus-daemon
  at-spi2-core
  python3-gi
  gir1.2-atspi-2.0
  xvfb
  xdotool
  orca
  speech-dispatcher
  speech-dispatcher-espeak-ng
  procps
  pulseaudio
  sway
  wtype
  qt6-wayland
  debootstrap
"
if [ "${1:-}" = windows ]; then
    packages="$packages
  g++-mingw-w64-x86-64-posix
  mingw-w64-x86-64-dev
  wine
  wine64
  googletest
  nsis
  zstd
"
elif [ -n "${1:-}" ]; then
    echo "usage: $0 [windows]" >&2
    exit 2
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi

# Another apt (an upgrade, another user's install) may hold the package
# manager's locks for a while: the installation waits for it up to ten
# minutes, and so does the update of the package lists, which apt-get does not
# wait for by itself before apt 3.0.
lock_timeout=600
update_lists() {
    errors=$(mktemp)
    waited=0
    until $sudo apt-get -o DPkg::Lock::Timeout=$lock_timeout update -qq 2>"$errors"; do
        if ! grep -q "Could not get lock" "$errors" || [ "$waited" -ge "$lock_timeout" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "Another apt holds the package lists; waiting for it." >&2
        sleep 5
        waited=$((waited + 5))
    done
    cat "$errors" >&2
    rm -f "$errors"
}

echo "Installing:$missing"
update_lists
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$lock_timeout install -y -qq \
    --no-install-recommends $missing
