#!/bin/sh
# Installs what is missing, builds Triq and starts it. Arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target triq
exec build/app/triq "$@"
