#!/usr/bin/env bash
# The game without a display: with none named, one line saying a display is needed and status 1, before the
# player's data folder is touched; with one named that nothing answers, status 1 with that line, not a game that
# runs unseen on a driver that draws nowhere.
#     no_display_test.sh path/to/tumblo
set -euo pipefail
tumblo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "FAILED ($case): $*"
    echo "standard error:"; cat "$dir/err"
    exit 1
}

# A display number that no X server has taken.
unanswered=4242
while [ -e "/tmp/.X11-unix/X$unanswered" ]; do unanswered=$((unanswered + 1)); done

for case in none unanswered; do
    rm -rf "$dir/data"
    display=()
    [ "$case" = unanswered ] && display=(DISPLAY=":$unanswered")
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "${display[@]}" SDL_AUDIODRIVER=dummy \
        timeout 20 "$tumblo" --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" = 1 ] || fail "exit status $status, expected 1 (124: still running after 20 s)"
    grep -q "no display: the game needs a desktop session (X11 or Wayland)" "$dir/err" || fail "no line on the display"
    if [ "$case" = none ]; then
        [ "$(wc -l <"$dir/err")" = 1 ] || fail "more than the one line"
        [ ! -e "$dir/data" ] || fail "the data folder was made"
    fi
done
echo "without a display: one line and exit status 1"
