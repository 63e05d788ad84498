#!/usr/bin/env bash
# Plays a returning player's way to the island in the window on a virtual display: the board's "Island" button is
# clicked, the island comes up with its ten buildings and their waiting rewards, and the picture is checked: the
# window's size, many colours (not a blank frame), the island's grass among them.
#     island_screenshot_test.sh path/to/tumblo path/to/tumblo-save out.png
set -euo pipefail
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
"$root/scripts/run-under-xvfb.sh" bash -c '
    "$1" --data-dir "$2" --seed 1 --size 414x896 >"$2/out.log" 2>&1 &
    game=$!
    sleep 3
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    # The board bar'"'"'s Island button, in the middle of the bottom bar.
    xdotool mousemove --window "$window" 207 855 click 1
    sleep 3
    import -window "$window" "$3"
    kill "$game"
' _ "$tumblo" "$dir" "$out"
[ -s "$out" ] || fail "no screenshot was taken"

size=$(identify -format '%wx%h' "$out")
[ "$size" = "414x896" ] || fail "the screenshot is $size, not the window's 414x896"
colours=$(convert "$out" -format %k info:)
[ "$colours" -ge 500 ] || fail "only $colours colours: the frame is blank or nearly so"
histogram=$(convert "$out" -format %c histogram:info:-)
grep -qi '#3DBE3A' <<<"$histogram" || fail "the island's grass #3DBE3A is missing: the island is not shown"
echo "island screenshot: $size, $colours colours"
