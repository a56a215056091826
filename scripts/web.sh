#!/bin/sh
# Builds the web editor and viewer into OUTDIR: the game core compiled to WebAssembly
# (triq-core.js and triq-core.wasm), the board element (triq-board.js), the editor page
# (index.html with editor*.js, editor.css, i18n.js and the toolbar's pictures), the viewer page
# (viewer.html) and the board's pictures. The folder can be copied to any static web host as it is. Installs emscripten
# (Debian's package) first when it is missing.
#   scripts/web.sh OUTDIR
set -eu
if [ $# -ne 1 ]; then
    echo "usage: scripts/web.sh OUTDIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

"$root/scripts/install-deps.sh" emscripten node-acorn

# Debian's emscripten runs its optimiser under the machine's node, which may not be Debian's:
# acorn then comes from Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cd "$root"
# The whole core and the commands, with the undo history, but what the viewer never calls: the
# consistency checks of the tests and the desktop's recovery files.
sources=$(ls rules/*.cpp record/*.cpp commands/*.cpp | grep -v -e '^record/consistency' -e '^record/recovery')
# shellcheck disable=SC2086
em++ -std=c++20 -O2 -Wall -Wextra -Werror -I. \
    $sources web/triqcore.cpp web/editorcore.cpp \
    -o "$out/triq-core.js" \
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTriqCore \
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 \
    -sEXPORTED_FUNCTIONS=_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8,HEAP32

cp web/index.html web/triq-board.js "$out/"
cp web/viewer.html web/editor*.js web/editor.css web/i18n.js "$out/"
# The pages' English, from the desktop program's translation.
node scripts/ts-to-web.mjs i18n/triq_en.ts "$out/triq-en.js" >/dev/null
mkdir -p "$out/pictures/hidpi"
cp res/toolbar.png res/toolbar@2x.png res/toolbar@3x.png "$out/pictures/"
for p in board black_stone white_stone flower_stone flower_blackstar flower_whitestar; do
    cp "res/$p.png" "$out/pictures/"
    cp "res/$p@2x.png" "res/$p@3x.png" "$out/pictures/hidpi/"
done
echo "The web viewer is in $out"
