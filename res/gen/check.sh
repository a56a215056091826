#!/bin/sh
# Sanity checks on the generated pictures (needs ImageMagick).
#   res/gen/check.sh [res]
set -u
res=${1:-$(dirname "$0")/..}
cd "$res" || exit 1
fail=0
bad() { echo "FAIL: $*"; fail=1; }

pixel() { convert "$1" -format "%[fx:int(255*u.r+.5)],%[fx:int(255*u.g+.5)],%[fx:int(255*u.b+.5)],%[fx:int(255*u.a+.5)]" -crop "1x1+$2+$3" +repage info:; }

# Sizes.
while read -r file size; do
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "$size" ] || bad "$file is not $size"
done <<LIST
board.png 600x600
stone_mask.png 30x30
black_stone.png 30x30
white_stone.png 30x30
flower_stone.png 30x30
flower_blackstar.png 30x30
flower_whitestar.png 30x30
toolbar.png 400x15
toolbar_extra.png 80x15
icons/triq-16.png 16x16
icons/triq-22.png 22x22
icons/triq-24.png 24x24
icons/triq-32.png 32x32
icons/triq-48.png 48x48
icons/triq-64.png 64x64
icons/triq-128.png 128x128
icons/triq-256.png 256x256
LIST

# The board is opaque; the stones and buttons carry alpha.
[ "$(identify -format '%[channels]' board.png)" = srgb ] || bad "board.png has alpha"
for f in black_stone white_stone flower_stone flower_blackstar flower_whitestar toolbar toolbar_extra; do
    [ "$(identify -format '%[channels]' $f.png)" = srgba ] || bad "$f.png has no alpha"
done

# The mask: only pure black and white, disc spanning rows and columns 1..28.
[ "$(convert stone_mask.png -format '%k' -colorspace gray -unique-colors info:)" -le 2 ] || bad "mask has grey pixels"
[ "$(convert stone_mask.png -colorspace gray -fx 'u>0&&u<1' -format '%[fx:maxima]' info:)" = 0 ] || bad "mask is not bilevel"
[ "$(convert stone_mask.png -trim -format '%wx%h%O' info:)" = "28x28+1+1" ] || bad "mask disc is not 28 px at 1..28"

# Every stone's alpha is exactly the mask.
for f in black_stone white_stone flower_stone flower_blackstar flower_whitestar; do
    n=$(compare -metric AE \( $f.png -alpha extract \) \( stone_mask.png -colorspace gray \) null: 2>&1)
    [ "$n" = 0 ] || bad "$f.png alpha differs from the mask in $n pixels"
done

# Colours at the centre of each stone.
centre() { pixel "$1" 15 15; }
check_centre() { # file test-on-r,g,b
    c=$(centre "$1"); r=${c%%,*}; rest=${c#*,}; g=${rest%%,*}; rest=${rest#*,}; b=${rest%%,*}
    eval "[ $2 ]" || bad "$1 centre is $c"
}
check_centre black_stone.png '$r -lt 80 -a $g -lt 80 -a $b -lt 80'
check_centre white_stone.png '$r -gt 180 -a $g -gt 180 -a $b -gt 180'
check_centre flower_blackstar.png '$r -lt 60 -a $g -lt 60 -a $b -lt 60'
check_centre flower_whitestar.png '$r -gt 200 -a $g -gt 200 -a $b -gt 200'

# Board: white margin, wood from 14 to 584, black lines covering 30k.
for p in "0 300" "13 300" "585 300" "599 300" "300 0" "300 13" "300 585" "300 599"; do
    set -- $p
    [ "$(pixel board.png "$1" "$2")" = "255,255,255,255" ] || bad "board margin at $1,$2 is not white"
done
for p in "14 45" "584 45" "45 14" "45 584" "45 45" "555 555"; do
    set -- $p
    c=$(pixel board.png "$1" "$2"); r=${c%%,*}
    [ "$c" != "255,255,255,255" ] && [ "$r" -gt 200 ] || bad "board at $1,$2 is not wood ($c)"
done
for k in 1 4 10 13 19; do
    at=$((30 * k))
    [ "$(pixel board.png $at 45)" = "0,0,0,255" ] || bad "no vertical line $k at $at"
    [ "$(pixel board.png 45 $at)" = "0,0,0,255" ] || bad "no horizontal line $k at $at"
done
for at in 31 299 301 569; do
    [ "$(pixel board.png $at 45)" != "0,0,0,255" ] || bad "vertical line at $at too thick"
done
for p in "120 117" "300 303" "483 480"; do
    set -- $p
    [ "$(pixel board.png "$1" "$2")" = "0,0,0,255" ] || bad "no star point near $1,$2"
done

[ $fail = 0 ] && echo "all pictures look right"
exit $fail
