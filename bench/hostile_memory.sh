#!/bin/sh
# Peak memory (maximum resident set size, and whether the run succeeds under an address-space
# limit of 4 x the file + 64 MB above an empty record's) of the worst records for their size,
# each opened by the batch mode (with the comment pane shown), exported, converted and made a
# thumbnail of, and the left recovery file summarised and restored; and a long record replayed
# to its end. (A thumbnail gives up after 2 seconds with status 1, which a loaded machine may
# reach with moves-8m.) Needs a build with the
# benchmarks (BUILD, build unless given) and /usr/bin/time.
#
#   bench/hostile_memory.sh
set -eu
build=${BUILD:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
triq=$(realpath "$build/app/triq")
"$build/bench/triq_bench_hostile_files" "$work"
"$build/bench/triq_bench_write_record" 8000000 "$work/moves-8m.tqp" >/dev/null
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
base_kib=256000 # what an empty record takes in address space, with room to spare

# run NAME FILE-BYTES COMMAND...: peak KiB, seconds, status (under the limit), the limit.
run() {
    name=$1 bytes=$2
    shift 2
    limit=$((base_kib + 4 * bytes / 1024 + 65536))
    status=0
    (ulimit -v "$limit"; /usr/bin/time -f 'peak %M %e' -o "$work/time" "$@" <"$work/script" \
        >/dev/null 2>"$work/err") || status=$?
    printf '%-34s %10s KiB %6s s  status %s  (limit %s KiB)\n' "$name" \
        "$(grep '^peak' "$work/time" | cut -d' ' -f2)" \
        "$(grep '^peak' "$work/time" | cut -d' ' -f3)" "$status" "$limit"
}

# Opening in the batch mode: the comment pane shown, the position at the start.
printf 'command ID_VIEW_COMMENT_PANE\ndump\n' >"$work/script"
run "empty record, batch" 0 env XDG_STATE_HOME="$work/none" "$triq" --batch
for f in comment-1mb comment-64mb stars-70k stars-8m moves-8m; do
    size=$(stat -c %s "$work/$f.tqp")
    run "$f, batch" "$size" env XDG_STATE_HOME="$work/none" "$triq" --batch "$work/$f.tqp"
    run "$f, --export" "$size" "$triq" --export "$work/out.png" "$work/$f.tqp"
    run "$f, --convert" "$size" "$triq" --convert "$work/$f.tqp" "$work/out.txt"
    run "$f, --thumbnail" "$size" "$triq" --thumbnail "$work/$f.tqp" "$work/out.png" 128
done
# Replaying the whole record is more than opening it: the position and its copies are kept.
printf 'command ID_FORWARD_TO_END\ndump\n' >"$work/script"
run "moves-8m, batch, to the end" "$(stat -c %s "$work/moves-8m.tqp")" \
    env XDG_STATE_HOME="$work/none" "$triq" --batch "$work/moves-8m.tqp"
printf 'dump\n' >"$work/script"
run "hole of 20 GB, batch (10 bytes read)" 10 env XDG_STATE_HOME="$work/none" "$triq" --batch "$work/hole.tqp"
size=$(stat -c %s "$work/state/triq/left.recovery")
run "recovery file of stars-8m, --restore" "$size" env XDG_STATE_HOME="$work/state" "$triq" --batch --restore
