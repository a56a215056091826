#!/bin/sh
# Builds the web pages into OUTDIR: the game core compiled to WebAssembly (triq-core.js and
# triq-core.wasm), the board element (triq-board.js), the editor page (index.html with editor*.js,
# editor.css, i18n.js, the pages' English triq-en.js and the toolbar's pictures), the viewer page
# (viewer.html), the web app manifest with its icons, the service worker (sw.js) and the board's
# pictures. The folder can be copied to any static web host, under any path, as it is. Installs
# emscripten (Debian's package), ImageMagick and esbuild first when they are missing.
#   scripts/web.sh OUTDIR
set -eu
if [ $# -ne 1 ]; then
    echo "usage: scripts/web.sh OUTDIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

"$root/scripts/install-deps.sh" emscripten node-acorn imagemagick esbuild
if ! convert -list format 2>/dev/null | grep -q '^ *WEBP\*\? .* rw'; then
    echo "scripts/web.sh: ImageMagick cannot write WebP here" >&2
    exit 1
fi

# Debian's emscripten runs its optimiser under the machine's node, which may not be Debian's:
# acorn then comes from Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cd "$root"
# The whole core and the commands, with the undo history, but what the page never calls: the
# consistency checks of the tests and the desktop's recovery files. Built for size (the module is
# most of what a first visit loads): -Oz, link-time optimisation and the small allocator.
sources=$(ls rules/*.cpp record/*.cpp commands/*.cpp | grep -v -e '^record/consistency' -e '^record/recovery')
# shellcheck disable=SC2086
em++ -std=c++20 -Oz -flto -Wall -Wextra -Werror -I. \
    $sources web/triqcore.cpp web/editorcore.cpp \
    -o "$out/triq-core.js" \
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTriqCore \
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sMALLOC=emmalloc \
    -sEXPORTED_FUNCTIONS=_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8,HEAP32

cp web/index.html web/viewer.html web/triq-board.js web/offline.js web/manifest.webmanifest "$out/"
cp web/editor*.js web/editor.css web/i18n.js "$out/"
# The pages' English, from the desktop program's translation.
node scripts/ts-to-web.mjs i18n/triq_en.ts "$out/triq-en.js" >/dev/null
# The pages' scripts go without their comments and blanks (about half their size, most of what a
# first visit loads beside the core); the sources in web/ stay as they are written.
minify() {
    esbuild "$1" --minify --charset=utf8 --log-level=warning --allow-overwrite --outfile="$1"
}
for f in "$out"/triq-board.js "$out"/offline.js "$out"/editor*.js "$out"/i18n.js "$out"/triq-en.js; do
    minify "$f"
done

# The pictures: each screen loads only those of its pixel ratio. The board's wood is a photograph
# and goes as WebP (about a tenth of its lossless size); the stones, small and with their edges
# against the board, stay lossless PNG.
rm -rf "$out/pictures"
mkdir -p "$out/pictures/hidpi"
convert res/board.png -quality 90 -define webp:method=6 "$out/pictures/board.webp"
for scale in 2 3; do
    convert "res/board@${scale}x.png" -quality 90 -define webp:method=6 "$out/pictures/hidpi/board@${scale}x.webp"
done
# The toolbar's buttons, as on the desktop, at the three densities (a screen loads one).
cp res/toolbar.png res/toolbar@2x.png res/toolbar@3x.png "$out/pictures/"
for p in black_stone white_stone flower_stone flower_blackstar flower_whitestar; do
    cp "res/$p.png" "$out/pictures/"
    cp "res/$p@2x.png" "res/$p@3x.png" "$out/pictures/hidpi/"
done

# The app's icons: a black stone on the board's colour, in few colours, so that they stay small.
mkdir -p "$out/icons"
for size in 192 512; do
    convert -size "${size}x${size}" xc:'#d9a95b' \
        \( "res/black_stone@3x.png" -resize "$((size * 3 / 4))x$((size * 3 / 4))" \) \
        -gravity center -composite -strip -colors 64 "PNG8:$out/icons/triq-$size.png"
done

# The service worker keeps whatever the folder holds once a page used it; its version is a hash
# of every file, so that a new build replaces what it kept.
version=$(cd "$out" && find . -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
    sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
minify "$out/sw.js"
echo "The web pages are in $out"
