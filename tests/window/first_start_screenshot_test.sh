#!/usr/bin/env bash
# Starts the window build twice on a virtual display and looks at the board after a second and a half:
#   - a new player (an empty data folder): the consent popup stands over a dimmed board, its white panel and its
#     green accept button in the middle of the screen;
#   - a returning player who accepted and finished the tutorial: the board itself, bright, with nothing over it.
#     first_start_screenshot_test.sh path/to/tumblo path/to/tumblo-save out-folder
set -euo pipefail
tumblo=$1
save_tool=$2
out=$3
root="$(cd "$(dirname "$0")/../.." && pwd)"

fail() {
    echo "first start screenshot: $*" >&2
    exit 1
}

# "r g b" of one pixel of a picture.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2}.r)] %[fx:int(255*p{$2}.g)] %[fx:int(255*p{$2}.b)]" info:
}

shoot() {
    local data=$1 picture=$2
    rm -f "$picture"
    "$root/scripts/run-under-xvfb.sh" "$tumblo" --data-dir "$data" --seed 1 --size 414x896 \
        --screenshot-after 90 "$picture" >/dev/null
    [ -s "$picture" ] || fail "no screenshot was written"
    [ "$(identify -format '%wx%h' "$picture")" = "414x896" ] || fail "$picture is not the window's 414x896"
}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/new"
shoot "$work/new" "$out/first_start.png"
read -r r g b <<<"$(pixel "$out/first_start.png" 206,590)"
[ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ] || fail "no green accept button in the middle ($r $g $b)"
read -r r g b <<<"$(pixel "$out/first_start.png" 206,470)"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "no light popup panel ($r $g $b)"
read -r r g b <<<"$(pixel "$out/first_start.png" 206,740)"
[ "$r" -lt 120 ] && [ "$g" -lt 120 ] && [ "$b" -lt 120 ] || fail "the board under the popup is not dimmed ($r $g $b)"

mkdir -p "$work/returning"
echo '{"gdpr": true, "tutoStep": 6}' | "$save_tool" write "$work/returning/player.sav"
echo '{"hasUserConsent": true}' >"$work/returning/ad-consent.json"
shoot "$work/returning" "$out/returning_player.png"
# The middle bucket's cup beside its prize, whatever the prize.
read -r r g b <<<"$(pixel "$out/returning_player.png" 180,740)"
[ "$r" -gt 160 ] || fail "the returning player's board is covered ($r $g $b)"
read -r r g b <<<"$(pixel "$out/returning_player.png" 206,590)"
[ "$g" -le $((r + 60)) ] || [ "$g" -le $((b + 60)) ] || fail "a consent popup shows for a returning player"
echo "first start screenshot: the consent popup over a new player's board, none for a returning player"
