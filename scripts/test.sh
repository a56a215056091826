#!/bin/sh
# Installs what is missing, builds everything and runs every test: the normal build's suite,
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer with leak
# checking, then each fuzz target for a bounded time (TRIQ_FUZZ_SECONDS, default 60).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== fuzzing"
scripts/fuzz.sh "${TRIQ_FUZZ_SECONDS:-60}"

echo "All tests passed."
