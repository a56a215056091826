#!/bin/sh
# Builds the Debian package with CPack and checks it as a packager would, without installing it:
# that a second build gives the same bytes, its control fields (a Depends line that
# dpkg-shlibdeps filled with the Qt libraries, the section and what it recommends), the files it
# puts in place (the program in /usr/games and its print module in /usr/lib/ARCH/triq, stripped and
# hardened; the manual page, the
# copyright file, the changelog, the README and the format documents as Debian wants them; the
# example record; the AppStream metadata), that the program unpacked from it runs, reads the
# example and prints its figures to a PDF through the module, that lintian --pedantic reports no error and no warning, and that appstreamcli
# validates the unpacked tree.
#   check_deb.sh BUILD_DIR
# Exit status 77 (skipped) when cpack, dpkg-deb or dpkg-shlibdeps is not installed. Without
# lintian, appstreamcli or readelf the package is still checked, and the line says which check
# was left out.
set -eu

BUILD=${1:?usage: check_deb.sh BUILD_DIR}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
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
skipped=""
# Built with _FORTIFY_SOURCE: the program calls the checked forms (__*_chk) where a call has one
# the compiler could use; where none has, the compile lines of the build say so.
fortified() {
    readelf --dyn-syms -W "$1" | grep -q '__[a-z]*_chk@' && return 0
    if [ -f "$BUILD/build.ninja" ]; then
        ninja -C "$BUILD" -t commands triq | grep -q -- '-D_FORTIFY_SOURCE='
    else
        grep -rqs -- '-D_FORTIFY_SOURCE=' "$BUILD/app/CMakeFiles"
    fi
}
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/out/triq_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "cpack made no triq_*.deb: $(cat "$WORK/cpack.log")"

# Reproducible: a second package, made a second later from the same build, is the same file
# (every time stamp in it is SOURCE_DATE_EPOCH, the last commit's time).
sleep 1
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/again" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack, the second time: $(cat "$WORK/cpack.log")"
cmp -s "$DEB" "$WORK/again/$(basename "$DEB")" ||
    fail "two packages of the same build differ: $(cmp "$DEB" "$WORK/again/$(basename "$DEB")")"

# The control fields.
[ "$(dpkg-deb -f "$DEB" Package)" = triq ] || fail "the package is not named triq"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the section is not games"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    printf '%s\n' "$DEPENDS" | grep -q "$lib" || fail "Depends lacks $lib: $DEPENDS"
done
RECOMMENDS=$(dpkg-deb -f "$DEB" Recommends)
printf '%s\n' "$RECOMMENDS" | grep -q 'qt6-wayland' || fail "Recommends lacks qt6-wayland"
printf '%s\n' "$RECOMMENDS" | grep -q 'fonts-wqy-microhei | fonts-noto-cjk' ||
    fail "Recommends lacks a Chinese font, the small one first: $RECOMMENDS"

# The files.
dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/files"
for path in ./usr/games/triq ./usr/share/applications/io.github.triq.Triq.desktop \
    ./usr/share/mime/packages/io.github.triq.Triq.xml ./usr/share/thumbnailers/triq.thumbnailer \
    ./usr/share/icons/hicolor/48x48/apps/io.github.triq.Triq.png \
    ./usr/share/icons/hicolor/scalable/apps/io.github.triq.Triq.svg \
    ./usr/share/metainfo/io.github.triq.Triq.metainfo.xml ./usr/share/man/man6/triq.6.gz \
    ./usr/share/doc/triq/copyright ./usr/share/doc/triq/changelog.gz \
    ./usr/share/doc/triq/README.md.gz ./usr/share/doc/triq/record-format.md.gz \
    ./usr/share/doc/triq/text-record.md.gz ./usr/share/doc/triq/examples/flowers.tqp \
    ./usr/share/doc/triq/examples/flowers.txt ./usr/share/doc/triq/examples/flowers.batch; do
    grep -qxF "$path" "$WORK/files" || fail "the package lacks $path"
done
grep -q '^\./usr/bin/' "$WORK/files" && fail "the package installs into /usr/bin"
# The print module, in the program's own library folder.
MODULE_PATH=$(grep -E '^\./usr/lib/([^/]+/)?triq/triq-print\.so$' "$WORK/files" || true)
[ -n "$MODULE_PATH" ] || fail "the package lacks the print module (usr/lib/*/triq/triq-print.so)"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
head -n 1 "$ROOT/usr/share/doc/triq/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
VERSION=$(dpkg-deb -f "$DEB" Version)
gzip -dc "$ROOT/usr/share/doc/triq/changelog.gz" | head -n 1 | grep -q "^triq ($VERSION) " ||
    fail "the changelog's newest entry is not $VERSION"
gzip -dc "$ROOT/usr/share/man/man6/triq.6.gz" | grep -q '^\.TH TRIQ 6 ' ||
    fail "triq.6.gz is not the manual page"

# The program: it runs, knows its version, is stripped and hardened.
BIN="$ROOT/usr/games/triq"
env -u DISPLAY "$BIN" --version >"$WORK/version" 2>&1 ||
    fail "the packaged program does not run: $(cat "$WORK/version")"
[ "$(cat "$WORK/version")" = "triq $VERSION" ] || fail "triq --version: $(cat "$WORK/version")"
# The example record: the flower of move 9 has taken the white stone at (4, 4), the flower of
# move 10 carries a white star; by move 20 (stepped to ten at a time, which lays the stars)
# flowers have taken that starred string, and the flower of move 9 carries a black star.
EXAMPLE="$ROOT/usr/share/doc/triq/examples/flowers.tqp"
printf 'command ID_FORWARD_TEN\ndump\ncommand ID_FORWARD_TEN\ndump\n' |
    env -u DISPLAY XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" \
        XDG_RUNTIME_DIR="$WORK" "$BIN" --batch --no-restore "$EXAMPLE" >"$WORK/example" 2>&1 ||
    fail "the packaged program does not read the example: $(cat "$WORK/example")"
# The character at (x, y) on the display board of the n-th dump.
point() {
    awk -v n="$1" -v x="$2" -v y="$3" '/^display$/ { d++; row = 0; next }
        d == n && row >= 0 && row < 19 { if (++row == y) { print substr($0, x, 1); exit } }' \
        "$WORK/example"
}
[ "$(point 1 4 4)$(point 1 4 5)$(point 1 16 5)" = ".FW" ] &&
    [ "$(point 2 16 4)$(point 2 16 5)$(point 2 4 5)$(point 2 16 6)" = "..BF" ] &&
    grep -q '^move 20 of 20$' "$WORK/example" ||
    fail "the example record does not show its captures and stars: $(cat "$WORK/example")"
# The print module is found where the package put it: the figures of the example as a PDF.
env -u DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$WORK/config" \
    XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK" \
    "$BIN" --figures-pdf "$WORK/figures.pdf" "$EXAMPLE" >"$WORK/pdf.log" 2>&1 ||
    fail "the packaged program prints no PDF: $(cat "$WORK/pdf.log")"
head -c 5 "$WORK/figures.pdf" | grep -q '^%PDF-' || fail "the packaged program's PDF is no PDF"
MODULE="$ROOT/${MODULE_PATH#./}"
if command -v readelf >/dev/null 2>&1; then
    readelf -S "$BIN" | grep -q '\.symtab' && fail "the program is not stripped"
    readelf -d "$BIN" | grep -q 'BIND_NOW' || fail "the program is not linked with -z now"
    readelf -lW "$BIN" | grep -q 'GNU_RELRO' || fail "the program is not linked with -z relro"
    readelf --dyn-syms -W "$BIN" | grep -q '__stack_chk_fail' ||
        fail "the program is built without the stack protector"
    fortified "$BIN" || fail "the program is built without _FORTIFY_SOURCE"
    readelf -S "$MODULE" | grep -q '\.symtab' && fail "the print module is not stripped"
    readelf -d "$MODULE" | grep -q 'BIND_NOW' || fail "the print module is not linked with -z now"
    readelf -lW "$MODULE" | grep -q 'GNU_RELRO' ||
        fail "the print module is not linked with -z relro"
else
    skipped="$skipped readelf"
fi

# lintian, as pedantic as it gets: no error and no warning (informational and pedantic tags
# are listed on the PASS line).
if command -v lintian >/dev/null 2>&1; then
    lintian --pedantic --info --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 ||
        fail "lintian: $(cat "$WORK/lintian.log")"
    grep -E '^[EW]: ' "$WORK/lintian.log" && fail "lintian: $(cat "$WORK/lintian.log")"
    NOTES=$(grep -cE '^[IPX]: ' "$WORK/lintian.log" || true)
else
    skipped="$skipped lintian"
fi

# AppStream: the installed metadata, with the desktop entry and icon beside it.
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$ROOT" >"$WORK/appstream.log" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$WORK/appstream.log")"
    appstreamcli validate --no-net "$ROOT/usr/share/metainfo/io.github.triq.Triq.metainfo.xml" \
        >"$WORK/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
else
    skipped="$skipped appstreamcli"
fi

[ -n "$skipped" ] && echo "NOTE: not checked, not installed:$skipped (scripts/install-deps.sh)"
echo "PASS: $(basename "$DEB"): lintian notes: ${NOTES:-not run}; Depends: $DEPENDS"
