#!/usr/bin/env bash
# Named pipes under the names the game opens, which would hold it at their opening for ever:
#   - in a copy of the content folder, in place of a layout and of a sound: `start` answers the file's one line;
#   - in the data folder, in place of the sound switches, the stored ad consent, the log and the analytics events:
#     the game starts and plays, with one warning for each;
#   - in place of the save: it is set aside as an unreadable save, and a new player plays.
#     named_pipes_test.sh TUMBLO_SIM CONTENT_DIR
set -euo pipefail
sim=$1 content=$2

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$content" "$dir/content"

fail() {
    echo "FAILED: $*"
    echo "standard output:"; cat "$dir/out"
    echo "standard error:"; cat "$dir/err"
    exit 1
}

# The game is given a minute: one that waits at a pipe fails here instead of hanging.
run() {
    local status=0
    printf '%s\n' "$@" | timeout 60 "$sim" --seed 7 --data-dir "$dir/data" --content "$dir/content" >"$dir/out" \
        2>"$dir/err" || status=$?
    echo "$status"
}

while read -r file line; do
    mv "$dir/content/$file" "$dir/kept"
    mkfifo "$dir/content/$file"
    status=$(run start)
    [ "$status" = 1 ] || fail "a pipe at $file: exit status $status, expected 1"
    [ "$(cat "$dir/out")" = "{\"error\":\"$line\"}" ] || fail "a pipe at $file: expected the one line $line"
    rm "$dir/content/$file"
    mv "$dir/kept" "$dir/content/$file"
done <<'CASES'
ui/hud.json content/ui/hud.json: cannot be read
sounds/bucket.wav content/sounds.json: sounds.bucket.files[0]: expected a WAV file in the content folder (sounds/bucket.wav: cannot be read)
CASES

rm -rf "$dir/data"
mkdir -p "$dir/data"
for file in audio.json ad-consent.json tumblo.log analytics.jsonl; do
    mkfifo "$dir/data/$file"
done
status=$(run start "run 2" "press GdprClose" "run 1" "drop 0.2" "run 2" "expect state :: ballsNumber == 49")
[ "$status" = 0 ] || fail "pipes in the data folder: exit status $status, expected 0"
for file in audio.json ad-consent.json tumblo.log analytics.jsonl; do
    [ "$(grep -c "$dir/data/$file" "$dir/err")" = 1 ] || fail "pipes in the data folder: expected one line naming $file"
done
[ "$(grep -vc '^warning: ' "$dir/err")" = 0 ] || fail "pipes in the data folder: expected warnings only"
rm -rf "$dir/data"
mkdir -p "$dir/data"
mkfifo "$dir/data/player.sav"
status=$(run start "run 2" "press GdprClose" "run 1" "expect state :: tutoStep == 0")
[ "$status" = 0 ] || fail "a pipe at the save: exit status $status, expected 0"
grep -q "player.sav unreadable (not a regular file); moved to" "$dir/err" || fail "a pipe at the save: expected its line"
ls "$dir/data"/player.sav.unreadable-* >/dev/null || fail "a pipe at the save: expected it set aside"
echo "named pipes: refused with their lines, and the game plays on"
