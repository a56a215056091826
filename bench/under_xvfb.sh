#!/bin/sh
# Runs a command under an Xvfb of its own, the one bench/startup_memory.sh runs under (-noreset, a
# black root window, fresh configuration, state, cache and home folders), with the screen
# SCREEN (1280x1024x24 unless given), for the benchmarks that need a real X server:
#
#   SCREEN=3840x2160x24 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
#       bench/under_xvfb.sh build/bench/triq_bench_window --benchmark_filter=Maximise
set -eu
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp -noreset -br \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")" DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
export HOME="$work/home"
mkdir -p "$HOME"
"$@"
