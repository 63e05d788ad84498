#!/usr/bin/env bash
# The window build's sound on a virtual display. Through SDL's disk driver (the device's output written to a file):
# the board's music fades in, taps on the board drop balls whose ticks and chimes come over it, and nothing reaches
# full scale. Through a driver that is not there (a machine without sound): the game plays silent after one warning,
# and draws as ever.
#     sound_test.sh path/to/tumblo out.png
set -euo pipefail
tumblo=$1
out=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "window sound: $*" >&2
    exit 1
}

# The loudest sample (of 32768) between two times of a 44.1 kHz 16-bit stereo file.
peak_between() {
    od -An -v -td2 -w4 -j $(($2 * 44100 * 4 / 10)) -N $((($3 - $2) * 44100 * 4 / 10)) "$1" |
        awk 'BEGIN { p = 0 } { for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > p) p = v } } END { print p }'
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" "$root/scripts/run-under-xvfb.sh" bash -c '
    "$1" --data-dir "$2" --seed 1 --size 414x896 --screenshot-after 360 "$3" >"$2/out.log" 2>&1 &
    game=$!
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    sleep 2
    for x in 120 200 280; do
        xdotool mousemove --window "$window" "$x" 300 click 1
        sleep 0.3
    done
    wait "$game"
' _ "$tumblo" "$dir" "$out" || fail "the game did not end well: $(cat "$dir/out.log")"
[ -s "$out" ] || fail "no screenshot was taken"
[ -s "$dir/out.raw" ] || fail "nothing came out of the sound device"
# Tenths of a second: the loop fading in over its first 0.8 s, the balls from 2 s on.
start=$(peak_between "$dir/out.raw" 0 5)
play=$(peak_between "$dir/out.raw" 20 50)
echo "window sound: peak $start of 32768 in the first half second, $play with the balls"
[ "$start" -gt 100 ] || fail "the music is not heard ($start)"
[ "$play" -gt "$start" ] || fail "the balls are not heard over the music ($play against $start)"
[ "$play" -lt 32000 ] || fail "the sound reaches full scale ($play)"

SDL_AUDIODRIVER=no-such-driver "$root/scripts/run-under-xvfb.sh" "$tumblo" --data-dir "$dir/silent" --seed 1 \
    --size 414x896 --screenshot-after 30 "$dir/silent.png" >"$dir/silent.out" 2>"$dir/silent.err" ||
    fail "without a sound device the game failed: $(cat "$dir/silent.err")"
[ -s "$dir/silent.png" ] || fail "without a sound device no screenshot was taken"
warnings=$(grep -c 'no sound device' "$dir/silent.err" || true)
[ "$warnings" = 1 ] || fail "without a sound device: $warnings warnings, expected one: $(cat "$dir/silent.err")"
noise=$(grep -ci 'sound\|audio\|alsa\|pulse' "$dir/silent.err" || true)
[ "$noise" = 1 ] || fail "without a sound device more of it went to the console: $(cat "$dir/silent.err")"
echo "window sound: silent without a device, with one warning"
