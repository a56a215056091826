#!/bin/sh
# Peak memory (maximum resident set size) and time of the batch mode opening a long record and
# going to its end, for records of 70,000 and 1,000,000 entries of passes only and of points of
# play drawn at random (triq_bench_write_record ... passes|points), the median of RUNS runs (5)
# of each, and the ratio of the long record's peak to the shorter one's. Needs a build with the
# benchmarks (BUILD, build unless given) and /usr/bin/time.
#
#   bench/long_record_memory.sh [RUNS]
set -eu
runs=${1:-5}
build=${BUILD:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
echo 'command ID_FORWARD_TO_END' >"$work/steps.txt"

# The median of the runs' "seconds KiB", by KiB.
median() {
    for i in $(seq "$runs"); do
        /usr/bin/time -f '%e %M' -o "$work/rss" "$build/app/triq" --batch "$1" \
            <"$work/steps.txt" >/dev/null 2>&1
        cat "$work/rss"
    done | sort -n -k2 | sed -n "$(((runs + 1) / 2))p"
}
for kind in passes points; do
    for entries in 70000 1000000; do
        "$build/bench/triq_bench_write_record" "$entries" "$work/$kind-$entries.tqp" "$kind" \
            >/dev/null
    done
    set -- $(median "$work/$kind-70000.tqp")
    short_s=$1 short=$2
    set -- $(median "$work/$kind-1000000.tqp")
    echo "$kind: 70,000 entries ${short_s} s $short KiB, 1,000,000 entries $1 s $2 KiB," \
        "peak ratio $(awk "BEGIN { printf \"%.3f\", $2 / $short }")"
done
