#!/bin/sh
# Checks on the generated pictures, what the board painter relies on (needs ImageMagick).
#   res/gen/check.sh [res]
# The painter draws the pictures pixel for pixel at 1, 2 and 3 device pixels a view pixel
# (name.png, name@2x.png, name@3x.png), each stone on its cell's square of the board, and the
# red square of the latest move over the outermost ring of that square, which no stone covers.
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
board@2x.png 1200x1200
board@3x.png 1800x1800
stone_mask.png 30x30
black_stone.png 30x30
white_stone.png 30x30
flower_stone.png 30x30
flower_blackstar.png 30x30
flower_whitestar.png 30x30
black_stone@2x.png 60x60
white_stone@2x.png 60x60
flower_stone@2x.png 60x60
flower_blackstar@2x.png 60x60
flower_whitestar@2x.png 60x60
black_stone@3x.png 90x90
white_stone@3x.png 90x90
flower_stone@3x.png 90x90
flower_blackstar@3x.png 90x90
flower_whitestar@3x.png 90x90
toolbar.png 400x15
toolbar@2x.png 800x30
toolbar@3x.png 1200x45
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

STONES="black_stone white_stone flower_stone flower_blackstar flower_whitestar"

# The boards are opaque; the stones and buttons carry alpha.
for f in board board@2x board@3x; do
    [ "$(identify -format '%[channels]' $f.png)" = srgb ] || bad "$f.png has alpha"
done
for f in toolbar toolbar@2x toolbar@3x toolbar_extra; do
    [ "$(identify -format '%[channels]' $f.png)" = srgba ] || bad "$f.png has no alpha"
done
for f in $STONES; do
    for s in "" @2x @3x; do
        [ "$(identify -format '%[channels]' $f$s.png)" = srgba ] || bad "$f$s.png has no alpha"
    done
done

# The mask: only pure black and white, disc spanning rows and columns 1..28.
[ "$(convert stone_mask.png -format '%k' -colorspace gray -unique-colors info:)" -le 2 ] || bad "mask has grey pixels"
[ "$(convert stone_mask.png -colorspace gray -fx 'u>0&&u<1' -format '%[fx:maxima]' info:)" = 0 ] || bad "mask is not bilevel"
[ "$(convert stone_mask.png -trim -format '%wx%h%O' info:)" = "28x28+1+1" ] || bad "mask disc is not 28 px at 1..28"

# Every stone's alpha is exactly the mask.
for f in $STONES; do
    n=$(compare -metric AE \( $f.png -alpha extract \) \( stone_mask.png -colorspace gray \) null: 2>&1)
    [ "$n" = 0 ] || bad "$f.png alpha differs from the mask in $n pixels"
done

# Larger, the disc's edge is smooth: opaque inside, transparent outside, partly covering
# pixels between, and it never reaches the outer ring of the cell's pixels as wide as a view
# pixel (N device pixels at N times the size).
alpha() { convert "$1" -alpha extract -format "%[fx:int(255*u+.5)]" -crop "1x1+$2+$3" +repage info:; }
for f in $STONES; do
    for n in 2 3; do
        file=$f@${n}x.png
        c=$((15 * n))
        [ "$(alpha "$file" $c $c)" = 255 ] || bad "$file is not opaque at its centre"
        [ "$(alpha "$file" $c $((2 * n)))" = 255 ] || bad "$file is not opaque inside its rim"
        partly=$(convert "$file" -alpha extract -fx 'u>0&&u<1' -format '%[fx:int(mean*w*h+.5)]' info:)
        [ "$partly" -ge 40 ] || bad "$file has no smooth edge ($partly pixels partly covered)"
        w=$((30 * n))
        for strip in "${w}x$n+0+0" "${w}x$n+0+$((w - n))" "${n}x$w+0+0" "${n}x$w+$((w - n))+0"; do
            [ "$(convert "$file" -alpha extract -crop "$strip" +repage -format '%[fx:maxima]' info:)" = 0 ] ||
                bad "$file reaches its outer ring ($strip)"
        done
    done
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

# The larger boards: line k on the pixels of board pixel 30k, N of them, and wood beside it.
for n in 2 3; do
    file=board@${n}x.png
    for k in 1 4 10 19; do
        at=$((30 * k * n))
        for d in 0 $((n - 1)); do
            [ "$(pixel $file $((at + d)) $((45 * n)))" = "0,0,0,255" ] || bad "$file: no vertical line $k at $((at + d))"
            [ "$(pixel $file $((45 * n)) $((at + d)))" = "0,0,0,255" ] || bad "$file: no horizontal line $k at $((at + d))"
        done
    done
    for at in $((300 * n - 1)) $((300 * n + n)); do
        [ "$(pixel $file $at $((45 * n)))" != "0,0,0,255" ] || bad "$file: vertical line at $at too thick"
    done
    [ "$(pixel $file $((300 * n)) 0)" = "255,255,255,255" ] || bad "$file: margin is not white"
done

[ $fail = 0 ] && echo "all pictures look right"
exit $fail
