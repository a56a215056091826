#!/bin/sh
# Builds the Debian package with CPack and checks it without installing it: its control fields
# (a Depends line that dpkg-shlibdeps filled with the Qt libraries, plus a Chinese font), the
# files it puts in place, and that the program unpacked from it runs.
#   check_deb.sh BUILD_DIR
# Exit status 77 (skipped) when dpkg-deb or dpkg-shlibdeps is not installed.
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
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/out/triq_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "cpack made no triq_*.deb: $(cat "$WORK/cpack.log")"

[ "$(dpkg-deb -f "$DEB" Package)" = triq ] || fail "the package is not named triq"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-noto-cjk; do
    printf '%s\n' "$DEPENDS" | grep -q "$lib" || fail "Depends lacks $lib: $DEPENDS"
done

dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/files"
for path in ./usr/bin/triq ./usr/share/applications/io.github.triq.Triq.desktop \
    ./usr/share/mime/packages/io.github.triq.Triq.xml ./usr/share/thumbnailers/triq.thumbnailer \
    ./usr/share/icons/hicolor/48x48/apps/io.github.triq.Triq.png \
    ./usr/share/icons/hicolor/scalable/apps/io.github.triq.Triq.svg; do
    grep -qxF "$path" "$WORK/files" || fail "the package lacks $path"
done

dpkg-deb -x "$DEB" "$WORK/root"
env -u DISPLAY "$WORK/root/usr/bin/triq" --version >"$WORK/version" 2>&1 ||
    fail "the packaged program does not run: $(cat "$WORK/version")"
grep -q "Triq" "$WORK/version" || fail "triq --version: $(cat "$WORK/version")"

echo "PASS: $(basename "$DEB"): Depends: $DEPENDS"
