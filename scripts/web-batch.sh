#!/bin/sh
# The desktop's batch mode on the web build of the game core: builds the core for node into
# build-web/batch when it is missing or older than its sources, then runs web/batch.mjs with the
# arguments of `triq --batch` (commands on standard input, output and exit status as there).
#   scripts/web-batch.sh [--restore|--no-restore] [FILE]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web/batch"
core="$out/triq-batch.js"

# shellcheck disable=SC2012
sources=$(cd "$root" && ls rules/*.cpp rules/*.h record/*.cpp record/*.h commands/*.cpp commands/*.h web/batchcore.cpp |
    grep -v -e '^record/consistency' -e '^record/recovery')
stale=0
if [ ! -f "$core" ]; then
    stale=1
else
    for f in $sources "$0"; do
        case $f in /*) ;; *) f="$root/$f" ;; esac
        if [ "$f" -nt "$core" ]; then
            stale=1
            break
        fi
    done
fi
if [ $stale -eq 1 ]; then
    "$root/scripts/install-deps.sh" emscripten node-acorn >&2
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    mkdir -p "$out"
    # A package of its own, so that node takes the module for CommonJS whatever lies above.
    echo '{ "type": "commonjs" }' >"$out/package.json"
    cd "$root"
    # Built aside and moved in once whole, so that a failed build leaves nothing newer behind.
    rm -rf "$out/new" && mkdir "$out/new"
    # shellcheck disable=SC2086
    # -fexceptions: a record the memory cannot hold is told as on the desktop, not an abort.
    em++ -std=c++20 -O2 -fexceptions -Wall -Wextra -Werror -I. \
        $(echo "$sources" | grep '\.cpp$') \
        -o "$out/new/triq-batch.js" \
        -sENVIRONMENT=node -sMODULARIZE=1 -sEXPORT_NAME=createTriqBatch \
        -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 \
        -sEXPORTED_FUNCTIONS=_malloc,_free,_triq_batch \
        -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8,HEAP32,HEAPF64 >&2
    mv "$out/new/triq-batch.wasm" "$out/new/triq-batch.js" "$out/"
    rmdir "$out/new"
fi
TRIQ_BATCH_CORE="$core" exec node "$root/web/batch.mjs" "$@"
