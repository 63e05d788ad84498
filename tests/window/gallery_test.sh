#!/usr/bin/env bash
# Draws the gallery and checks every picture: one per screenshot of the gallery's scripts at each of the three
# shapes, each of its shape's size and far from blank (the art, the text and the popups all drawn).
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
for shape in 414x896 360x800 450x800; do
    count=$(ls "$out/$shape"/*.png | wc -l)
    [ "$count" -eq "$expected" ] || fail "$count pictures at $shape, not $expected"
    for picture in "$out/$shape"/*.png; do
        size=$(identify -format '%wx%h' "$picture")
        [ "$size" = "$shape" ] || fail "$picture is $size"
        colours=$(convert "$picture" -format %k info:)
        [ "$colours" -ge 500 ] || fail "$picture has only $colours colours"
    done
done
echo "gallery: $expected pictures at each of three shapes"
