#!/usr/bin/env bash
# Starts tumblo-sim on a copy of the content folder given with --content, as a designer trying a variant would.
#   content_folder_test.sh TUMBLO_SIM CONTENT_DIR CASE
#   good     a copy with another new player: the game starts on it and the player has its balls
#   broken   a copy with one bad field in board.json: `start` answers one error line naming the file and the field
#   layout   a copy whose counters renamed the balls counter: `start` answers the one line naming the layout file,
#            the object and the controller that binds it
#   missing  a folder that does not exist: one line on standard error before any command
# Every case checks the exit status: 0 for the good copy, 1 otherwise.
set -euo pipefail
sim=$1 content=$2 case=$3

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$content" "$dir/content"

fail() {
    echo "FAILED ($case): $*"
    echo "standard output:"; cat "$dir/out"
    echo "standard error:"; cat "$dir/err"
    exit 1
}

run() {
    local status=0
    printf '%s\n' "$@" | "$sim" --seed 7 --data-dir "$dir/data" --content "$folder" >"$dir/out" 2>"$dir/err" || status=$?
    echo "$status"
}

case $case in
good)
    folder=$dir/content
    sed -i 's/"ballsNumber": 50,/"ballsNumber": 77,/' "$folder/newplayer.json"
    status=$(run start "expect state :: ballsNumber == 77" "expect screen :: screen == Tumblo")
    [ "$status" = 0 ] || fail "exit status $status, expected 0"
    ;;
broken)
    folder=$dir/content
    sed -i '0,/"probability": [0-9]*/s//"probability": -3/' "$folder/board.json"
    status=$(run start)
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    expected='{"error":"content/board.json: cones.kinds[0].probability: expected a whole number >= 0"}'
    [ "$(cat "$dir/out")" = "$expected" ] || fail "expected the one line $expected"
    [ ! -s "$dir/err" ] || fail "expected nothing on standard error"
    ;;
layout)
    folder=$dir/content
    sed -i 's/"prefix": "Balls"/"prefix": "Ball"/' "$folder/ui/hud.json"
    status=$(run start)
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    expected='{"error":"content/ui/hud.json: BallsNumberText: expected a label (bound by Main)"}'
    [ "$(cat "$dir/out")" = "$expected" ] || fail "expected the one line $expected"
    ;;
missing)
    folder=$dir/no-such-content
    status=$(run start)
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    [ ! -s "$dir/out" ] || fail "expected no answer: no command may run"
    [ "$(cat "$dir/err")" = "tumblo-sim: content folder $folder: no such folder" ] || fail "expected the one line"
    ;;
*)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "content folder ($case): ok"
