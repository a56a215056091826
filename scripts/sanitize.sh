#!/bin/sh
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs it with leak checking on. Fails on a failing test and on any sanitizer report, also one
# from a process whose exit status a test does not look at: AddressSanitizer and LeakSanitizer
# write their reports to files, any of which fails the run, and the output of every test (kept by
# CTest in LastTest.log) is searched for reports printed there, as UndefinedBehaviorSanitizer's
# are when it runs beside AddressSanitizer. The Qt parts are built when Qt 6 is installed
# (TRIQ_GUI=ON or OFF in the environment decides instead).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test sanitize
root=$(pwd)
jobs=$(nproc)

gui=${TRIQ_GUI:-}
if [ -z "$gui" ]; then
    gui=OFF
    for dir in /usr/lib /usr/lib64 /usr/local/lib /opt; do
        if [ -n "$(find "$dir" -path '*/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake' 2>/dev/null | head -n 1)" ]; then
            gui=ON
            break
        fi
    done
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIQ_SANITIZE=ON \
    -DTRIQ_GUI="$gui" -DTRIQ_BENCH=OFF -DTRIQ_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# Qt's system libraries leave allocations behind at exit that are not the program's; the
# suppressions name only those libraries.
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:log_exe_name=1"

status=0
# A test that fails is run once more: LeakSanitizer's own stop-the-world tracer now and then
# crashes at a program's exit on a loaded machine ("Tracer caught signal 11", "LeakSanitizer
# has encountered a fatal error"), which is no finding. A sanitizer's report still fails the run
# below, whether or not the second run passed.
ctest --test-dir build-asan --output-on-failure -j "$jobs" --repeat until-pass:2 || status=1

patterns='runtime error:|ERROR: (AddressSanitizer|LeakSanitizer)|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer)'
if grep -q -E "$patterns" build-asan/Testing/Temporary/LastTest.log; then
    echo "==== sanitizer reports in the tests' output"
    grep -n -E -A 12 "$patterns" build-asan/Testing/Temporary/LastTest.log
    status=1
fi
if [ -n "$(ls -A "$reports")" ]; then
    for f in "$reports"/*; do
        echo "==== sanitizer report $(basename "$f")"
        cat "$f"
    done
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "The sanitizer run failed." >&2
    exit 1
fi
echo "The sanitizer run passed."
