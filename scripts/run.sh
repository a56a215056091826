#!/bin/sh
# Installs what building and running Triq needs when it is missing, builds Triq and starts it.
# Arguments go to the program. The test tools are left to scripts/test.sh: a first build here
# leaves the tests and benchmarks out (scripts/test.sh turns them on in the same build folder).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
options=""
if [ ! -f build/CMakeCache.txt ]; then
    options="-DTRIQ_TESTS=OFF -DTRIQ_BENCH=OFF"
fi
# shellcheck disable=SC2086
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $options >/dev/null
cmake --build build --target triq
exec build/app/triq "$@"
