#!/bin/sh
# The file tests with the portable file layer (Qt's QSaveFile, QLockFile and QDir in place of the
# Linux calls, as on every other system): a build of its own in build-portable, only the
# program and the tests that open, save and recover records.
#   scripts/portable-files-test.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-portable}
tests="tst_filefaults tst_recordopen tst_recovery tst_textrecord tst_hostile tst_shell tst_headless tst_pictures"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIQ_WERROR=ON \
    -DTRIQ_PORTABLE_FILES=ON -DTRIQ_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$(nproc)" --target triq triq_startup_probe $tests
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" \
    -R "^ui_($(echo $tests | tr ' ' '|'))\$"
