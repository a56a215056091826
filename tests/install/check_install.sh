#!/bin/sh
# Installs the build into a temporary prefix, as `cmake --install` does for a user, and checks
# what the desktop takes from it: the program, the desktop entry (desktop-file-validate, and
# that its icon exists in every size), the MIME package (against mime-info.rng with xmllint,
# then compiled with update-mime-database, which must map *.tqp to the record type), and the
# thumbnailer entry, whose command is run as a file manager runs it, without a display, on a
# record with captures: it must write a PNG of the size asked for; and the print module, found by
# the installed program: a PDF of the figures and an SVG picture.
#   check_install.sh BUILD_DIR SOURCE_DIR
# Exit status 77 (skipped) when one of the checking tools is not installed.
set -eu

BUILD=${1:?usage: check_install.sh BUILD_DIR SOURCE_DIR}
SOURCE=${2:?usage: check_install.sh BUILD_DIR SOURCE_DIR}
HERE=$(dirname "$0")
for tool in desktop-file-validate xmllint update-mime-database file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.log")"
SHARE="$PREFIX/share"
APP=io.github.triq.Triq

[ -x "$PREFIX/games/triq" ] || fail "games/triq is not installed"

# The desktop entry: valid, without even a hint, and saying what a file manager needs.
DESKTOP="$SHARE/applications/$APP.desktop"
[ -f "$DESKTOP" ] || fail "$APP.desktop is not installed"
desktop-file-validate "$DESKTOP" >"$WORK/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$WORK/validate.log")"
[ -s "$WORK/validate.log" ] && fail "desktop-file-validate: $(cat "$WORK/validate.log")"
for line in "Exec=triq %F" "MimeType=application/x-triq-record;" "Categories=Game;BoardGame;" \
    "Icon=$APP" "Name=Triq"; do
    grep -qxF "$line" "$DESKTOP" || fail "$APP.desktop lacks the line $line"
done
grep -q '^Name\[zh_CN\]=' "$DESKTOP" || fail "$APP.desktop has no Chinese name"

# The icons: every size in the hicolor theme, really that size, and the scalable one.
for size in 16 22 24 32 48 64 128 256; do
    for icon in "apps/$APP" mimetypes/application-x-triq-record; do
        png="$SHARE/icons/hicolor/${size}x${size}/$icon.png"
        [ -f "$png" ] || fail "icon $png is not installed"
        file "$png" | grep -q "PNG image data, $size x $size," ||
            fail "$png is not a $size x $size PNG: $(file "$png")"
    done
done
for icon in "apps/$APP" mimetypes/application-x-triq-record; do
    svg="$SHARE/icons/hicolor/scalable/$icon.svg"
    xmllint --noout "$svg" 2>"$WORK/svg.log" || fail "$svg: $(cat "$WORK/svg.log")"
done

# The MIME package: valid, and compiled into a database that knows the record files.
MIME="$SHARE/mime/packages/$APP.xml"
[ -f "$MIME" ] || fail "the MIME package $APP.xml is not installed"
xmllint --noout --relaxng "$HERE/mime-info.rng" "$MIME" >"$WORK/xmllint.log" 2>&1 ||
    fail "xmllint: $(cat "$WORK/xmllint.log")"
XDG_DATA_DIRS="$SHARE" update-mime-database "$SHARE/mime" >"$WORK/mime.log" 2>&1 ||
    fail "update-mime-database: $(cat "$WORK/mime.log")"
[ -s "$WORK/mime.log" ] && fail "update-mime-database: $(cat "$WORK/mime.log")"
[ -f "$SHARE/mime/application/x-triq-record.xml" ] ||
    fail "update-mime-database made no entry for application/x-triq-record"
grep -q '^[0-9]*:application/x-triq-record:\*\.tqp$' "$SHARE/mime/globs2" ||
    fail "globs2 does not map *.tqp: $(cat "$SHARE/mime/globs2")"

# The thumbnailer entry, run as a file manager runs it: %i the record, %o the PNG, %s the size.
ENTRY="$SHARE/thumbnailers/triq.thumbnailer"
[ -f "$ENTRY" ] || fail "triq.thumbnailer is not installed"
grep -qxF "MimeType=application/x-triq-record;" "$ENTRY" ||
    fail "triq.thumbnailer does not name the record type"
EXEC=$(sed -n 's/^Exec=//p' "$ENTRY")
[ -n "$EXEC" ] || fail "triq.thumbnailer has no Exec line"
for size in 128 256; do
    out="$WORK/thumb-$size.png"
    command=$(printf '%s\n' "$EXEC" | sed -e "s|%i|$SOURCE/tests/data/captures.tqp|" \
        -e "s|%o|$out|" -e "s|%s|$size|")
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$PREFIX/games:$PATH" \
        $command >"$WORK/thumb.log" 2>&1 || fail "$command: $(cat "$WORK/thumb.log")"
    file "$out" | grep -q "PNG image data, $size x $size," ||
        fail "the thumbnail is not a $size x $size PNG: $(file "$out")"
done
# A file that is not a record makes no thumbnail and says so.
if env -u DISPLAY QT_QPA_PLATFORM=offscreen "$PREFIX/games/triq" --thumbnail "$WORK/none.tqp" \
    "$WORK/none.png" 128 >"$WORK/none.log" 2>&1; then
    fail "a missing record gave a thumbnail"
fi
[ -e "$WORK/none.png" ] && fail "a missing record left a file behind"

# Printing and SVG pictures come from the print module, which the installed program finds in
# its library folder: a PDF of the figures and an SVG of the board.
[ -n "$(find "$PREFIX" -name triq-print.so)" ] || fail "the print module is not installed"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$PREFIX/games/triq" --figures-pdf "$WORK/figures.pdf" \
    "$SOURCE/tests/data/captures.tqp" >"$WORK/pdf.log" 2>&1 ||
    fail "the installed program writes no PDF: $(cat "$WORK/pdf.log")"
head -c 5 "$WORK/figures.pdf" | grep -q '^%PDF-' || fail "figures.pdf is not a PDF"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$PREFIX/games/triq" --export "$WORK/board.svg" \
    "$SOURCE/tests/data/captures.tqp" >"$WORK/svg.log" 2>&1 ||
    fail "the installed program writes no SVG: $(cat "$WORK/svg.log")"
xmllint --noout "$WORK/board.svg" 2>"$WORK/svg.log" || fail "board.svg: $(cat "$WORK/svg.log")"

echo "PASS: installed into a temporary prefix and checked"
