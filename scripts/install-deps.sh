#!/bin/sh
# Installs the Debian packages that building, running and testing Triq need, when missing.
# With package names as arguments, installs just those when missing.
#   scripts/install-deps.sh [PACKAGE ...]
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config
libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
fonts-wqy-microhei
xvfb xauth xdotool imagemagick poppler-utils
clang libclang-rt-14-dev clang-format
desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file lintian appstream binutils
util-linux
emscripten node-acorn chromium
"
if [ $# -gt 0 ]; then
    PACKAGES="$*"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
# The web viewer's tests run under node with npm; Debian's are taken when the machine has none.
if [ $# -eq 0 ] && ! command -v npm >/dev/null 2>&1; then
    missing="$missing nodejs npm"
fi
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
