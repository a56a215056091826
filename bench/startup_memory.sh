#!/bin/sh
# Start-up and memory after start of triq beside an empty Qt window the size of triq's
# (triq_startup_minimal), the same window with one line of Chinese text (--text), that window
# painting triq's board picture as well (triq_startup_board) and a main window that shows what
# triq's shows at start, menu bar, toolbar, status bar and board, and does nothing else
# (triq_startup_frame), and, when it is installed, a program for ordinary Go built elsewhere
# (Debian's qgo, Qt 5, run with QT_XCB_GL_INTEGRATION=none), all under an Xvfb of their own
# that keeps its state between clients (-noreset: without it the server resets whenever its
# last client leaves, and the next program pays for the reset) and has a black root window, in
# the same rounds so that all see the same load:
# - the time from launch to the end of the first paint of the mapped window, ROUNDS rounds of
#   triq_bench_startup (min, quartiles and median of each program, and the ratio of the medians);
# - the time from launch to the window mapped and to its first pixels on the screen, seen from
#   the server (triq_bench_firstpixels, which needs no help from the program), ROUNDS / 2
#   rounds of the main window that does nothing else, triq and the peer;
# - the resident size one second after start (VmRSS), MEMORY_ROUNDS rounds (min and median, and
#   the ratio of each median to the empty window's and to the main window's that does nothing
#   else).
# Needs a build with the benchmarks (BUILD, build unless given).
#
#   bench/startup_memory.sh [ROUNDS] [MEMORY_ROUNDS]
set -eu
# Under an Xvfb of its own (bench/under_xvfb.sh): no recent files, no recovery files, no settings
# from earlier runs.
if [ -z "${TRIQ_UNDER_XVFB:-}" ]; then
    export TRIQ_UNDER_XVFB=1 SCREEN=1280x1024x24
    exec "$(dirname "$0")/under_xvfb.sh" "$0" "$@"
fi
rounds=${1:-50}
memory_rounds=${2:-7}
build=${BUILD:-build}
minimal="$build/bench/triq_startup_minimal"
board="$build/bench/triq_startup_board"
frame="$build/bench/triq_startup_frame"
triq="$build/tests/support/triq_startup_probe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
peer=
if [ -x /usr/games/qgo ]; then
    peer="env QT_XCB_GL_INTEGRATION=none /usr/games/qgo"
fi
echo "display $DISPLAY, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

"$build/bench/triq_bench_startup" -n "$rounds" "$minimal" "$minimal --text" "$board" "$frame" \
    "$triq"
if [ -x "$build/bench/triq_bench_firstpixels" ]; then
    "$build/bench/triq_bench_firstpixels" -n $(((rounds + 1) / 2)) "$frame" "$triq" ${peer:+"$peer"}
fi

# Resident KiB of the program (a command split at its spaces) one second after it was started.
resident() {
    $1 >/dev/null 2>&1 &
    pid=$!
    sleep 1
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$kb"
}
for _ in $(seq "$memory_rounds"); do
    echo "$(resident "$minimal") $(resident "$minimal --text") $(resident "$board")" \
        "$(resident "$frame") $(resident "$triq") $([ -z "$peer" ] || resident "$peer")"
done >"$work/resident"
# min and median of a column
stats() {
    cut -d' ' -f"$1" "$work/resident" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'
}
echo "resident KiB 1 s after start, $memory_rounds rounds (min, median, ratio of the medians to" \
    "the empty window's and to the main window's that does nothing else):"
set -- $(stats 1)
empty=$2
set -- $(stats 4)
floor=$2
column=1
for name in "empty window" "window with text" "text and board picture" "main window, nothing else" \
    triq ${peer:+"peer (qgo)"}; do
    set -- $(stats $column)
    echo "  $name: $1, $2, $(awk "BEGIN { printf \"%.3f %.3f\", $2 / $empty, $2 / $floor }")"
    column=$((column + 1))
done
