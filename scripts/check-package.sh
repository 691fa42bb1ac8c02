#!/bin/bash
# Builds the Debian package, validates its desktop entry and AppStream data,
# installs it with apt-get and starts the installed program the way the menu
# entry does, under a virtual X display, until its window shows.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KVIZOR_PACKAGE_BUILD_DIR:-build-pkg}
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

desktop-file-validate packaging/org.kvizor.Kvizor2.desktop
appstreamcli validate --no-net packaging/org.kvizor.Kvizor2.metainfo.xml

cmake --preset package -B "$build" >/dev/null
cmake --build "$build"
rm -f "$build"/kvizor2_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/kvizor2_*.deb)
dpkg-deb --info "$package" | grep -E "Package|Version|Depends|Recommends"

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$package" >/dev/null
desktop-file-validate /usr/share/applications/org.kvizor.Kvizor2.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.kvizor.Kvizor2.metainfo.xml

# Start it as the menu does: the entry's Exec line, from a fresh home.
home=$(mktemp -d)
display=:87
Xvfb "$display" -screen 0 1400x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.kvizor.Kvizor2.desktop)
(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display" \
    exec $exec_line) &
program=$!
if ! window=$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --class kvizor2 |
              head -n 1) || [ -z "$window" ]; then
    echo "The installed program showed no window." >&2
    exit 1
fi
echo "The installed program shows its window: $(DISPLAY="$display" xdotool getwindowname "$window")"
