#!/usr/bin/env bash
# Plays a session in the window on a virtual display, recorded with --record, while xdotool accepts the consent
# popup and taps the board five times; then replays the recording headless with tumblo-sim. The replay must end in
# the window's own final state, and the taps must have dropped balls: a new player holds no coins before a ball has
# hit a cone.
#     record_replay_test.sh path/to/tumblo path/to/tumblo-sim
set -euo pipefail
# shellcheck source=window_steps.sh
source "$(dirname "$0")/window_steps.sh"

# Whether the consent popup's green accept button stands in the middle of the window.
consent_shown() {
    local r g b
    read -r r g b <<<"$(window_pixel "$1" 206,591)" || return 1
    [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]
}

consent_gone() {
    ! consent_shown "$1"
}

# A hash of the digits of the coins' counter, in the window's top left corner.
coins_counter() {
    import -window "$1" png:- 2>/dev/null | convert png:- -crop 50x26+42+24 +repage -format '%#' info:
}

coins_changed() {
    [ "$(coins_counter "$1")" != "$2" ]
}

# The session on the virtual display. Each step waits for what the window shows, never for a time: a slow start (a
# loaded machine) only makes the steps wait longer. The game ends once a ball has paid coins.
session() {
    local tumblo=$1 dir=$2 window coins
    "$tumblo" --data-dir "$dir/data" --size 414x896 --record "$dir/session.rec" &
    local game=$!
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    within_a_minute "the consent popup" consent_shown "$window" || { kill "$game"; return 1; }
    coins=$(coins_counter "$window")
    # A new player first accepts the privacy terms; the board takes taps once the popup has faded out.
    xdotool mousemove 207 591 click 1
    within_a_minute "the consent popup's closing" consent_gone "$window" || { kill "$game"; return 1; }
    for x in 90 170 250 330 200; do
        xdotool mousemove "$x" 430 click 1
        sleep 0.25
    done
    within_a_minute "a payment of coins" coins_changed "$window" "$coins" || { kill "$game"; return 1; }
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
sim=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "record and replay: $*" >&2
    exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool)"

xvfb-run -a -s "-screen 0 414x896x24 -nolisten tcp" "$0" --session "$tumblo" "$dir" >"$dir/window.log" 2>&1 ||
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
