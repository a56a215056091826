#!/bin/sh
# Makes the example record: runs the batch file through the program's batch mode in OUTDIR
# (where its `save` writes), then writes the record's text form beside it. No display, no
# settings or recovery files outside a temporary folder.
#   make-example.sh TRIQ BATCHFILE OUTDIR
set -eu
triq=$1
batch=$2
out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$batch" .batch)
rm -f "$out/$name.tqp" "$out/$name.txt"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
    XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
(cd "$out" && "$triq" --batch --no-restore <"$batch" >"$work/log" 2>&1) ||
    { cat "$work/log" >&2; exit 1; }
# The batch mode prints a message for anything refused: the example must play as written.
if [ -s "$work/log" ] || [ ! -s "$out/$name.tqp" ]; then
    echo "make-example.sh: $batch did not play through:" >&2
    cat "$work/log" >&2
    exit 1
fi
"$triq" --convert "$out/$name.tqp" "$out/$name.txt"
