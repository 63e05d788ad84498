#!/usr/bin/env bash
# Plays a returning player's way to the island in the window on a virtual display: the board's "Island" button is
# clicked, the island comes up with its ten buildings and their waiting rewards, and the picture is checked: the
# window's size, many colours (not a blank frame), the island's grass among them.
#     island_screenshot_test.sh path/to/tumblo path/to/tumblo-save out.png
set -euo pipefail
# shellcheck source=window_steps.sh
source "$(dirname "$0")/window_steps.sh"

# Whether a picture of the window shows the board: the middle bucket's cup beside its prize.
board_shown() {
    local r g b
    read -r r g b <<<"$(window_pixel "$1" 180,740)" || return 1
    [ "$r" -gt 160 ]
}

# Takes a picture of the window into `$2`; whether it shows the island's grass.
island_shown() {
    import -window "$1" "$2" 2>/dev/null || return 1
    local histogram
    histogram=$(convert "$2" -format %c histogram:info:-)
    grep -qi '#3DBE3A' <<<"$histogram"
}

# The session on the virtual display. Each step waits for what the window shows, never for a time: a slow start (a
# loaded machine) only makes the steps wait longer.
session() {
    local tumblo=$1 dir=$2 out=$3 window
    "$tumblo" --data-dir "$dir" --seed 1 --size 414x896 >"$dir/out.log" 2>&1 &
    local game=$!
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    within_a_minute "the board" board_shown "$window" || { kill "$game"; return 1; }
    # The board bar's Island button, in the middle of the bottom bar.
    xdotool mousemove --window "$window" 207 855 click 1
    within_a_minute "the island" island_shown "$window" "$out" || { kill "$game"; return 1; }
    kill "$game"
    wait "$game" || true
}

# The session runs on the virtual display as this script again.
if [ "${1:-}" = --session ]; then
    shift
    session "$@"
    exit
fi

tumblo=$1
save_tool=$2
out=$3
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "island screenshot: $*" >&2
    exit 1
}

# Every building owned and long ready, so each has its bubble up.
tr -d '\n' <"$root/tests/e2e/island.save.json" |
    sed -e 's/"buildingOwned": \[[^]]*\]/"buildingOwned": [true, true, true, true, true, true, true, true, true, true]/' \
        >"$dir/save.json"
"$save_tool" write "$dir/player.sav" <"$dir/save.json"
# The player accepted the privacy terms long ago: the ad network keeps that too.
echo '{"hasUserConsent": true}' >"$dir/ad-consent.json"

rm -f "$out"
"$root/scripts/run-under-xvfb.sh" "$0" --session "$tumblo" "$dir" "$out" || fail "the session failed: $(cat "$dir/out.log")"
[ -s "$out" ] || fail "no screenshot was taken"

size=$(identify -format '%wx%h' "$out")
[ "$size" = "414x896" ] || fail "the screenshot is $size, not the window's 414x896"
colours=$(convert "$out" -format %k info:)
[ "$colours" -ge 500 ] || fail "only $colours colours: the frame is blank or nearly so"
histogram=$(convert "$out" -format %c histogram:info:-)
grep -qi '#3DBE3A' <<<"$histogram" || fail "the island's grass #3DBE3A is missing: the island is not shown"
echo "island screenshot: $size, $colours colours"
