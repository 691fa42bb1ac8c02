#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Provides Qt for 64-bit Windows (qtbase, built with Debian's mingw-w64 cross
# compiler, POSIX threads) in build-windows/qt, where the windows preset looks
# for it, or in the directory given:
#
#   scripts/windows-qt.sh [DIRECTORY]
#
# Debian ships no Qt for Windows. Where a prebuilt copy is found with the
# checksum below, it is unpacked: the file that KVIZOR_WINDOWS_QT_ARCHIVE names,
# else qt6-base-6.4.2-mingw-w64.tar.zst in ../shared/windows/ beside the
# repository, else in /work/shared/windows/. It serves only where the
# machine's own Qt is 6.4.2 (Debian 12), whose moc, uic and rcc the Windows
# build runs. Otherwise qtbase is built from Debian's source package of the
# machine's own Qt version with the same recipe: about 16 minutes on 6 cores,
# an hour on 2. The source is fetched with apt-get through package lists of its
# own in the build directory; the machine's apt state is left as it is.
# KVIZOR_WINDOWS_QT_BUILD=1 builds it so even where a prebuilt copy is found.
#
# Nothing is done when DIRECTORY already holds a Qt that this script made.
# Needs mingw-w64, qt6-base-dev, qt6-base-dev-tools, cmake, ninja-build and
# zstd (scripts/install-deps.sh windows), and for a build from source
# dpkg-dev and network access to the Debian mirror of the machine's apt
# sources. Measured: the source build took 75 minutes on 3 busy cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

archive_name=qt6-base-6.4.2-mingw-w64.tar.zst
archive_sha256=14879441813f4af3545352bff3c8b1c75bdc133cbfc274cfe5d421f09eca6267
# The prefix that the prebuilt copy was built for; it is relocatable.
archive_top=qt6-mingw-w64

qt=${1:-build-windows/qt}
mkdir -p "$(dirname "$qt")"
qt=$(cd "$(dirname "$qt")" && pwd)/$(basename "$qt")

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || {
    echo "windows-qt.sh: the machine's Qt tools (qt6-base-dev-tools) are not installed;" \
        "run scripts/install-deps.sh windows." >&2
    exit 1
}
host_upstream=${host_version%%+*}
host_upstream=${host_upstream%%-*}

# What the Qt in DIRECTORY was made from, as this script records it.
if [ -f "$qt/kvizor-qt-origin" ]; then
    origin=$(cat "$qt/kvizor-qt-origin")
    case "$host_upstream $origin" in
    "6.4.2 archive $archive_sha256" | "$host_upstream source qt6-base $host_upstream"*)
        echo "Qt for Windows in $qt ($origin)"
        exit 0
        ;;
    esac
    echo "Qt for Windows in $qt was made from $origin, not for this machine's Qt $host_version;" \
        "making it again."
fi

# The prebuilt archive, where one is found with the right checksum.
find_archive() {
    local candidate
    for candidate in ${KVIZOR_WINDOWS_QT_ARCHIVE:+"$KVIZOR_WINDOWS_QT_ARCHIVE"} \
        "$source_dir/../shared/windows/$archive_name" "/work/shared/windows/$archive_name"; do
        if [ -f "$candidate" ]; then
            if [ "$(sha256sum <"$candidate" | cut -d' ' -f1)" = "$archive_sha256" ]; then
                echo "$candidate"
                return 0
            fi
            echo "windows-qt.sh: $candidate does not have the checksum of $archive_name;" \
                "not used." >&2
        fi
    done
    return 1
}

# Everything is made beside DIRECTORY and moved into place at the end, so that
# an interrupted run leaves no Qt that looks whole.
work=$(mktemp -d "$qt.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Qt's CMake files find everything relative to their own place, so the
# installed tree may move.
put_in_place() { # directory of a whole Qt, what it was made from
    echo "$2" >"$1/kvizor-qt-origin"
    rm -rf "$qt"
    mv "$1" "$qt"
}

if [ "${KVIZOR_WINDOWS_QT_BUILD:-0}" != 1 ] && [ "$host_upstream" = 6.4.2 ] &&
    archive=$(find_archive); then
    echo "Unpacking Qt for Windows from $archive into $qt"
    tar -C "$work" --zstd -xf "$archive"
    put_in_place "$work/$archive_top" "archive $archive_sha256"
    exit 0
fi

echo "Building Qt for Windows from Debian's source package of Qt $host_version into $qt"
echo "(this takes a while: about an hour on 2 cores)"

# Package lists of our own, of the source archives that match the machine's
# binary ones.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache" "$apt_dir/sources.list.d"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" \
        >"$apt_dir/sources.list.d/$(basename "$list" .list).list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" \
        >"$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update
# The machine's own version, else the latest revision of the same Qt release.
version=$(apt-cache "${apt_options[@]}" showsrc qt6-base | sed -n 's/^Version: //p' |
    while read -r candidate; do
        if [ "$candidate" = "$host_version" ]; then
            echo "0 $candidate"
        elif [ "${candidate%%+*}" = "$host_upstream" ] || [ "${candidate%%-*}" = "$host_upstream" ]; then
            echo "1 $candidate"
        fi
    done | sort -k1,1n -k2,2Vr | head -n 1 | cut -d' ' -f2)
[ -n "$version" ] || {
    echo "windows-qt.sh: no source package of Qt $host_upstream (qt6-base) in the apt sources." >&2
    exit 1
}
(cd "$work" && apt-get "${apt_options[@]}" -qq source "qt6-base=$version" >/dev/null)
qtbase=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

host_cmake=$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")
host_cmake=$(dirname "$host_cmake")
mkdir "$work/build"
(
    cd "$work/build"
    "$qtbase/configure" -prefix "$work/qt" -release \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
        -nomake examples -nomake tests -no-feature-sql -no-dbus -qt-zlib -qt-libpng -qt-libjpeg \
        -qt-freetype -qt-harfbuzz -qt-pcre -no-opengl -no-feature-tabletevent -no-pkg-config \
        -no-zstd -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" >configure.log 2>&1 || {
        tail -n 40 configure.log >&2
        exit 1
    }
    cmake --build . --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    cmake --install . >/dev/null
)
put_in_place "$work/qt" "source qt6-base $version"
