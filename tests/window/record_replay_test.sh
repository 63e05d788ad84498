#!/usr/bin/env bash
# Plays a session in the window on a virtual display, recorded with --record, while xdotool accepts the consent
# popup and taps the board five times; then replays the recording headless with tumblo-sim. The replay must end in the window's own final state,
# and the taps must have dropped balls: a new player holds no coins before a ball has hit a cone.
#     record_replay_test.sh path/to/tumblo path/to/tumblo-sim
set -euo pipefail
tumblo=$1
sim=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "record and replay: $*" >&2
    exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool)"

cat >"$dir/session.sh" <<SESSION
#!/usr/bin/env bash
set -euo pipefail
"$tumblo" --data-dir "$dir/data" --size 414x896 --record "$dir/session.rec" --screenshot-after 330 "$dir/end.png" &
game=\$!
for _ in \$(seq 100); do
    xdotool search --name "Tumblo Bingo" >/dev/null 2>&1 && break
    sleep 0.05
done
sleep 0.5
# A new player first accepts the privacy terms of the consent popup.
xdotool mousemove 207 591 click 1
sleep 1
for x in 90 170 250 330 200; do
    xdotool mousemove \$x 430 click 1
    sleep 0.25
done
wait \$game
SESSION
xvfb-run -a -s "-screen 0 414x896x24 -nolisten tcp" bash "$dir/session.sh" >"$dir/window.log" 2>&1 ||
    { cat "$dir/window.log" >&2; fail "the window session failed"; }
[ -s "$dir/session.rec" ] || fail "no recording was written"
grep -q '"final"' "$dir/session.rec" || fail "the recording has no final state"
taps=$(grep -o '"p",[0-9.]*,[0-9.]*,1' "$dir/session.rec" | wc -l)
[ "$taps" -eq 6 ] || fail "the recording holds $taps presses, not the consent's and the 5 taps"

answer=$("$sim" --replay "$dir/session.rec") || { echo "$answer" >&2; fail "the replay failed"; }
grep -q '"recorded":"same"' <<<"$answer" || fail "the replay ended elsewhere than the window: $answer"
coins=$(grep -o '"softCurrencyNumber":[0-9.]*' <<<"$answer" | head -n 1 | cut -d: -f2)
[ "${coins%.*}" -gt 0 ] || fail "the taps dropped no ball (coins: $coins)"
echo "record and replay: $(grep -c '' "$dir/session.rec") lines, $taps taps, the replay ends with $coins coins as the window did"
