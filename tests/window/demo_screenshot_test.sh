#!/usr/bin/env bash
# Starts the window build on the demo screen on a virtual display, lets the engine take a screenshot after two
# seconds of frames, and checks that the picture is the demo: the window's size, many colours (art, text, balls,
# not a blank or single-colour frame), the demo's background colour and its golden goal among them.
#     demo_screenshot_test.sh path/to/tumblo out.png
set -euo pipefail
tumblo=$1
out=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"

fail() {
    echo "demo screenshot: $*" >&2
    exit 1
}

rm -f "$out"
"$root/scripts/run-under-xvfb.sh" "$tumblo" --demo --seed 1 --size 414x896 --screenshot-after 120 "$out"
[ -s "$out" ] || fail "no screenshot was written"

size=$(identify -format '%wx%h' "$out")
[ "$size" = "414x896" ] || fail "the screenshot is $size, not the window's 414x896"

colours=$(convert "$out" -format %k info:)
[ "$colours" -ge 500 ] || fail "only $colours colours: the frame is blank or nearly so"

histogram=$(convert "$out" -format %c histogram:info:-)
grep -qi '#1B2A49' <<<"$histogram" || fail "the demo's background colour #1B2A49 is missing"
grep -qi '#FFE58A' <<<"$histogram" || fail "the goal's golden outline #FFE58A is missing"
echo "demo screenshot: $size, $colours colours"
