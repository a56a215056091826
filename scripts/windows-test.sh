#!/bin/sh
# Cross-compiles the game core (rules/, record/) and its GoogleTest tests for 64-bit Windows
# with Debian's mingw-w64, in build-windows/, and runs the tests under wine. GoogleTest is built
# from Debian's sources (/usr/src/googletest), as the cross compiler has none of its own. The
# long runs of tests/stress are Linux alone; the desktop program is not built (Qt for Windows is
# not in Debian).
#   scripts/windows-test.sh
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake ninja-build windows

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIQ_GUI=OFF -DTRIQ_BENCH=OFF \
    -DTRIQ_WERROR=ON -DTRIQ_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build build-windows -j "$(nproc)" --target triq_core_tests triq_regression_tests

# A wine prefix of its own, thrown away at the end; no window, no .NET or web engine asked for.
prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
# One wine server for all the programs, kept until the end: a program started while the server
# of the one before it is shutting down loses its connection ("wine client error").
wineserver -p
status=0
for test in build-windows/tests/triq_core_tests.exe \
    build-windows/tests/regression/triq_regression_tests.exe; do
    echo "== $test under wine"
    if ! wine "$test" --gtest_brief=1 >"$prefix/log" 2>&1; then
        cat "$prefix/log"
        status=1
    else
        tail -n 1 "$prefix/log"
    fi
done
[ "$status" -eq 0 ] || { echo "The Windows build's tests failed under wine." >&2; exit 1; }
echo "The Windows build's tests passed under wine."
