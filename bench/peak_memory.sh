#!/bin/sh
# Peak memory (maximum resident set size) of the batch mode stepping through a generated record
# of ENTRIES entries (70000 unless given), beside the same commands on an empty record; the
# median of RUNS runs (5) of each, and their ratio. Needs a build with the benchmarks
# (BUILD, build unless given) and /usr/bin/time.
#
#   bench/peak_memory.sh [ENTRIES] [RUNS]
set -eu
entries=${1:-70000}
runs=${2:-5}
build=${BUILD:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

"$build/bench/triq_bench_write_record" "$entries" "$work/game.tqp" >/dev/null
# To the end, all numbers on and a picture painted, back to the start ten at a time, forward
# again, two thousand single steps each way, and a last jump to each end.
{
    echo 'command ID_FORWARD_TO_END'
    echo 'command ID_SHOW_ALL_NUMBERS'
    echo "export $work/end.png"
    steps=$((entries / 10))
    yes 'command ID_BACK_TEN' | head -n "$steps"
    yes 'command ID_FORWARD_TEN' | head -n "$steps"
    yes 'command ID_BACK_ONE' | head -n 2000
    yes 'command ID_FORWARD_ONE' | head -n 2000
    echo 'command ID_BACK_TO_START'
    echo 'command ID_FORWARD_TO_END'
    echo "export $work/end.png"
} >"$work/steps.txt"

median() {
    for i in $(seq "$runs"); do
        /usr/bin/time -f %M -o "$work/rss" "$build/app/triq" --batch "$@" <"$work/steps.txt" >/dev/null
        cat "$work/rss"
    done | sort -n | sed -n "$(((runs + 1) / 2))p"
}
empty=$(median)
long=$(median "$work/game.tqp")
echo "peak resident KiB: empty record $empty, $entries entries $long, ratio" \
    "$(awk "BEGIN { printf \"%.3f\", $long / $empty }")"
