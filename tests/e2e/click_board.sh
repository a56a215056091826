#!/bin/sh
# Starts the real triq in Xvfb on an empty record file, finds the board on a screenshot, clicks
# the centre point and then the same point again with real pointer events, and checks the
# effect three ways: the stone and its red square on a second screenshot, the "禁手!" message
# box (caption "Huaqi") that the second click opens, and the file that Ctrl+S writes. Then
# starts triq on a file that does not exist: it must show its message and end with status 1.
#   click_board.sh PATH/TO/triq
# Exit status 77 (skipped) only when there is no Xvfb on the machine.
set -eu

TRIQ=${1:?usage: click_board.sh PATH/TO/triq}
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        if [ "$tool" = Xvfb ]; then
            echo "SKIP: Xvfb is not installed"
            exit 77
        fi
        echo "FAIL: $tool is not installed" >&2
        exit 1
    fi
done

WORK=$(mktemp -d)
XPID=""
APID=""
cleanup() {
    [ -n "$APID" ] && kill "$APID" 2>/dev/null || true
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Xvfb and the program end with this script, however it ends (also when a test timeout
# kills it): they are started with a parent-death signal. For commands run with "&" only: the
# background subshell becomes the command, so the script itself is its parent.
if setpriv --help 2>/dev/null | grep -q -- --pdeathsig; then
    child() { exec setpriv --pdeathsig KILL "$@"; }
else
    child() { exec "$@"; }
fi

# Xvfb picks a free display itself and writes its number once it accepts clients; looking for
# lock files would miss displays served from another root or container on this machine.
mkfifo "$WORK/displayfd"
child Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/displayfd" \
    >"$WORK/xvfb.log" 2>&1 &
XPID=$!
N=$(timeout 20 head -n 1 "$WORK/displayfd") || N=""
[ -n "$N" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$N"
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.05
done

export XDG_CONFIG_HOME="$WORK/config"
# Recovery files of other runs must not bring up the restore question.
export XDG_STATE_HOME="$WORK/state"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# No desktop session bus: the test must not talk to the user's session.
export DBUS_SESSION_BUS_ADDRESS=disabled:
printf '\000\000' >"$WORK/game.tqp"

child "$TRIQ" "$WORK/game.tqp" >"$WORK/triq.log" 2>&1 &
APID=$!
WIN=$(timeout 10 xdotool search --sync --name "岚式三色围棋Triq2.5" | head -n 1) ||
    fail "the main window did not appear"
# The title is the fixed caption alone: Qt adds nothing to it.
TITLE=$(xdotool getwindowname "$WIN")
[ "$TITLE" = "岚式三色围棋Triq2.5  …… 岚式围棋Huaqi单机打谱程序 ……" ] ||
    fail "the window's title is not the fixed caption: $TITLE"
sleep 0.3

# Where the board is: the first wooden pixel down the column x = 315 of the window is the top
# of the wooden area, 14 pixels below the board's top edge; likewise along the row y = 315.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
import -window root "$WORK/before.png"
wood_offset() { # $1: "col" or "row"; prints the offset of the first wooden pixel
    if [ "$1" = col ]; then
        convert "$WORK/before.png" -crop "1x${HEIGHT}+$((X + 315))+${Y}" +repage txt:-
    else
        convert "$WORK/before.png" -crop "${WIDTH}x1+${X}+$((Y + 140))" +repage txt:-
    fi | awk -F'[(),: ]+' '/^[0-9]/ {
        r = $3; g = $4; b = $5;
        if (r > 200 && g > 150 && g < 215 && b < 160) { print ($1 + $2); exit }
    }'
}
TOP=$(wood_offset col)
LEFT=$(wood_offset row)
[ -n "$TOP" ] && [ -n "$LEFT" ] || fail "no board on the screen"
BX=$((X + LEFT - 14))
BY=$((Y + TOP - 14))

# Cell (10, 10) is centred at board pixel (300, 300).
xdotool mousemove --sync $((BX + 300)) $((BY + 300)) click 1
sleep 0.3
import -window root "$WORK/after.png"
pixel() { convert "$1" -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" \
    -crop "1x1+$2+$3" +repage info:; }
set -- $(pixel "$WORK/after.png" $((BX + 300)) $((BY + 300)))
[ "$1" -lt 90 ] && [ "$2" -lt 90 ] && [ "$3" -lt 90 ] ||
    fail "no black stone at the centre point (pixel $1 $2 $3)"
set -- $(pixel "$WORK/after.png" $((BX + 285)) $((BY + 300)))
[ "$1" -eq 250 ] && [ "$2" -eq 0 ] && [ "$3" -eq 0 ] ||
    fail "no red last-move square (pixel $1 $2 $3)"

# The same point again (the pointer is still there) is refused with a message box.
xdotool click 1
BOX=$(timeout 5 xdotool search --sync --onlyvisible --name '^Huaqi$' | head -n 1) ||
    fail "no message box after the refused move"
xdotool windowfocus --sync "$BOX" key Return
sleep 0.2

# Ctrl+S writes the record: one move, black at (10, 10).
xdotool windowfocus --sync "$WIN"
xdotool mousemove --sync $((BX + 450)) $((BY + 450)) key ctrl+s
i=0
until [ "$(od -An -tx1 "$WORK/game.tqp" | tr -d ' \n')" = "01000a0000000a000000" ]; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "Ctrl+S did not save the move: $(od -An -tx1 "$WORK/game.tqp")"
    sleep 0.1
done
kill -0 "$APID" 2>/dev/null || fail "triq ended early: $(cat "$WORK/triq.log")"
kill "$APID"
wait "$APID" 2>/dev/null || true
APID=""

# A named file that cannot be opened: the message, then the program ends with status 1.
child "$TRIQ" "$WORK/absent.tqp" >"$WORK/absent.log" 2>&1 &
APID=$!
BOX=$(timeout 10 xdotool search --sync --onlyvisible --name '^Huaqi$' | head -n 1) ||
    fail "no message for a file that cannot be opened"
xdotool windowfocus --sync "$BOX" key Return
status=0
wait "$APID" || status=$?
APID=""
[ "$status" -eq 1 ] || fail "a file that cannot be opened ended with status $status"
echo "PASS: a real click played the centre point, was refused the second time, and was saved;"
echo "      a file that cannot be opened was reported and ended the program with status 1"
