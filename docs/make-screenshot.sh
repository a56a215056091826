#!/bin/sh
# Remakes docs/screenshot.png: a short game played in batch mode and saved, then opened in the
# real window under Xvfb, stepped to its end with Ctrl+F, the latest ten numbers shown, and the
# window grabbed.
#   docs/make-screenshot.sh [PATH/TO/triq]
set -eu
cd "$(dirname "$0")/.."
TRIQ=${1:-build/app/triq}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config"
export XDG_STATE_HOME="$WORK/state"

MOVES="4 4  16 4  16 16  4 16  10 3  3 10  17 10  10 17  10 10  11 10
6 3  14 3  3 14  17 14  14 17  6 17  3 6  17 6  10 9  10 11
5 5  15 5  15 15  5 15  9 10  12 10  7 4"
{
    echo "$MOVES" | tr -s ' \n' '\n\n' | paste -d ' ' - - | sed 's/^/click /'
    echo "save $WORK/game.tqp"
} | "$TRIQ" --batch >/dev/null

cat >"$WORK/session.sh" <<EOS
"$TRIQ" "$WORK/game.tqp" &
P=\$!
W=\$(xdotool search --sync --onlyvisible --name "岚式三色围棋Triq2.5" | head -n 1)
sleep 0.5
xdotool windowfocus --sync "\$W" mousemove 300 300
for i in \$(seq 27); do xdotool key ctrl+f; done
xdotool key alt+v x
sleep 0.5
eval "\$(xdotool getwindowgeometry --shell "\$W")"
import -window root -crop "\${WIDTH}x\${HEIGHT}+\${X}+\${Y}" +repage docs/screenshot.png
kill \$P
EOS
xvfb-run -a -s '-screen 0 1024x768x24' sh "$WORK/session.sh"
echo "wrote docs/screenshot.png"
