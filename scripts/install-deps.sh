#!/bin/sh
# Installs the Debian packages a command needs, when missing (with sudo when not run as root).
# Each argument is a group below or a package's own name; without arguments, the group `build`.
#   scripts/install-deps.sh [GROUP|PACKAGE ...]
#
#   build     building and running the program (scripts/run.sh)
#   test      the normal build's test suite: GoogleTest, Google Benchmark, Xvfb and xdotool,
#             the pictures' and PDFs' tools, the layout check, the installed files' checks
#   package   the Debian package and its checks (lintian, appstream)
#   sanitize  clang with its sanitizer runtimes (scripts/sanitize.sh)
#   fuzz      clang with libFuzzer (scripts/fuzz.sh)
#   web       emscripten, ImageMagick (the pictures), Debian's chromium and node with npm
#             (scripts/web.sh, web-test.sh, web-batch.sh)
#   windows   mingw-w64, wine and GoogleTest's sources (scripts/windows-test.sh)
#   all       every group at once: what the steps of scripts/test.sh install between them
set -eu

group() {
    case $1 in
    build)
        echo "g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev"
        echo "qt6-translations-l10n qt6-l10n-tools fonts-wqy-microhei"
        ;;
    test)
        echo "libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick"
        echo "poppler-utils clang-format desktop-file-utils libxml2-utils shared-mime-info"
        echo "file binutils util-linux git"
        ;;
    package) echo "dpkg-dev file binutils lintian appstream git" ;;
    sanitize | fuzz) echo "clang libclang-rt-14-dev" ;;
    web) echo "emscripten node-acorn imagemagick esbuild chromium nodejs npm" ;;
    windows) echo "g++-mingw-w64-x86-64-posix wine wine64 googletest" ;;
    all)
        for g in build test package sanitize web windows; do
            group "$g"
        done
        ;;
    *) echo "$1" ;;
    esac
}

[ $# -eq 0 ] && set -- build
PACKAGES=""
for arg in "$@"; do
    PACKAGES="$PACKAGES $(group "$arg")"
done

missing=""
for p in $PACKAGES; do
    # The web tests run under the machine's node when it has one with npm (a newer node from
    # elsewhere included); Debian's are taken when it has none.
    case $p in
    nodejs | npm) command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && continue ;;
    esac
    case " $missing " in *" $p "*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
