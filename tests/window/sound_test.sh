#!/usr/bin/env bash
# The window build's sound on a virtual display. Through SDL's disk driver (the device's output written to a file): a
# returning player's board music sets in, taps on the board drop balls whose ticks and chimes come over it, and
# nothing reaches full scale. The music plays from a copy of the content at a twelfth of its level, so that the balls
# stand out from it whatever part of the loop is playing. Through a driver that is not there (a machine without
# sound): the game plays silent after one warning, and draws as ever.
#     sound_test.sh path/to/tumblo path/to/tumblo-save out.png
set -euo pipefail

# The device's output: 44.1 kHz 16-bit stereo, in bytes a second.
rate=$((44100 * 4))

size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

# Waits (at most a minute) until the device has written `$2` bytes.
wait_for_bytes() {
    for _ in $(seq 600); do
        [ "$(size "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# The byte where the music sets in: the first frame of the output with a sample beyond 100 of 32768; nothing yet
# while the output is silent.
onset() {
    # The reading stops at the first such frame, which ends od early.
    { od -An -v -td2 -w4 "$1" 2>/dev/null || true; } |
        awk '{ for (i = 1; i <= NF; i++) if ($i > 100 || $i < -100) { print (NR - 1) * 4; exit } }'
}

# The loudest sample (of 32768) between two bytes of the output.
peak_between() {
    od -An -v -td2 -w4 -j "$2" -N $(($3 - $2)) "$1" |
        awk 'BEGIN { p = 0 } { for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > p) p = v } } END { print p }'
}

# The game on the virtual display. Its times come from the device's output, never from a clock: a slow start (a
# loaded machine) only puts the music later. The balls are dropped once the music has played two seconds (it fades
# in over 0.8 s), and are listened for in the three seconds of output after the taps. Writes the music's onset and
# the taps' place in the output to "marks".
session() {
    local tumblo=$1 dir=$2 out=$3 music="" taps window
    "$tumblo" --data-dir "$dir/data" --content "$dir/content" --seed 1 --size 414x896 >"$dir/out.log" 2>&1 &
    local game=$!
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    for _ in $(seq 600); do
        music=$(onset "$dir/out.raw")
        [ -n "$music" ] && break
        sleep 0.1
    done
    [ -n "$music" ] && wait_for_bytes "$dir/out.raw" $((music + 2 * rate)) || { kill "$game"; return 1; }
    taps=$(size "$dir/out.raw")
    for x in 120 200 280; do
        xdotool mousemove --window "$window" "$x" 300 click 1
        sleep 0.3
    done
    wait_for_bytes "$dir/out.raw" $((taps + 3 * rate)) || { kill "$game"; return 1; }
    import -window "$window" "$out"
    kill "$game"
    wait "$game" || true
    echo "$music $taps" >"$dir/marks"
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
    echo "window sound: $*" >&2
    exit 1
}

# A player who accepted the privacy terms and finished the tutorial: the taps drop balls at once.
mkdir -p "$dir/data"
echo '{"gdpr": true, "tutoStep": 6}' | "$save_tool" write "$dir/data/player.sav"
echo '{"hasUserConsent": true}' >"$dir/data/ad-consent.json"
cp -r "$root/content" "$dir/content"
sed -i '/sounds\/music_/s/"gain": 0.25/"gain": 0.02/' "$dir/content/sounds.json"
grep -q '"sounds/music_board.wav", "gain": 0.02' "$dir/content/sounds.json" || fail "the music's level was not lowered"

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" "$root/scripts/run-under-xvfb.sh" "$0" --session "$tumblo" "$dir" \
    "$out" || fail "the game did not end well: $(cat "$dir/out.log")"
[ -s "$out" ] || fail "no screenshot was taken"
[ -s "$dir/marks" ] || fail "the music never came out of the sound device: $(cat "$dir/out.log")"
read -r music taps <"$dir/marks"
alone=$(peak_between "$dir/out.raw" $((music + rate * 8 / 10)) "$taps")
play=$(peak_between "$dir/out.raw" "$taps" $((taps + 3 * rate)))
echo "window sound: the music from $((music * 1000 / rate)) ms of output, peak $alone of 32768 alone, $play with the balls"
[ "$alone" -gt 100 ] || fail "the music is not heard ($alone)"
[ "$play" -gt $((alone * 3)) ] || fail "the balls are not heard over the music ($play against $alone)"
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
