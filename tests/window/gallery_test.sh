#!/usr/bin/env bash
# Draws the gallery and checks every picture: one per screenshot of the gallery's scripts at each of its four
# shapes, each of its shape's size and far from blank (the art, the text and the popups all drawn); in the wide
# window, the stripes beside the game show its backdrop, not black.
#     gallery_test.sh scripts/screenshots.sh path/to/tumblo-sim path/to/tumblo-save OUT
set -euo pipefail
screenshots=$1
out=$4
expected=$(cat "$(dirname "$screenshots")/../tests/gallery/"*.sim | grep -c '^screenshot ')
"$screenshots" "$2" "$3" "$out" >/dev/null
fail() {
    echo "gallery: $*" >&2
    exit 1
}
for shape in 414x896 360x800 450x800 600x800; do
    count=$(ls "$out/$shape"/*.png | wc -l)
    [ "$count" -eq "$expected" ] || fail "$count pictures at $shape, not $expected"
    for picture in "$out/$shape"/*.png; do
        size=$(identify -format '%wx%h' "$picture")
        [ "$size" = "$shape" ] || fail "$picture is $size"
        colours=$(convert "$picture" -format %k info:)
        [ "$colours" -ge 500 ] || fail "$picture has only $colours colours"
    done
done
# A point of each stripe, halfway down: dark, but the backdrop's colour, not black.
for picture in "$out/600x800/10_board.png" "$out/600x800/21_island.png"; do
    for x in 40 560; do
        level=$(convert "$picture" -format "%[fx:int(255*max(p{$x,400}.r,max(p{$x,400}.g,p{$x,400}.b)))]" info:)
        [ "$level" -ge 20 ] && [ "$level" -le 140 ] || fail "$picture: the stripe at $x,400 is at $level, not a darkened backdrop"
    done
done
echo "gallery: $expected pictures at each of four shapes"
