#!/bin/sh
# Installs what is missing, builds everything and runs every test: the normal build's suite, the
# file tests with the portable file layer, the web viewer against the desktop program, the core
# cross-built for Windows under wine, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak checking, then each fuzz target for a bounded time
# (TRIQ_FUZZ_SECONDS, default 60). Each step's script installs the packages it needs.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
scripts/install-deps.sh build test package
jobs=$(nproc)

echo "== layout"
scripts/check-format.sh

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIQ_WERROR=ON \
    -DTRIQ_TESTS=ON -DTRIQ_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the file tests with the portable file layer"
scripts/portable-files-test.sh

echo "== the web viewer in headless Chromium"
scripts/web-test.sh build/app/triq

echo "== the core and its tests built for Windows, under wine"
scripts/windows-test.sh

echo "== Release build, warnings as errors"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIQ_WERROR=ON \
    -DTRIQ_TESTS=OFF >/dev/null
cmake --build build-release -j "$jobs"

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== fuzzing"
scripts/fuzz.sh "${TRIQ_FUZZ_SECONDS:-60}"

echo "All tests passed in $(($(date +%s) - started)) s."
