#!/usr/bin/env bash
# The gallery: every screen and popup, drawn by the window build's renderer through scripted play, at three shapes
# of the game's screen, into OUT/<width>x<height>/: the phone's 9:19.5, a taller 9:20, and the 9:16 that a wide 3:4
# window shows the game in (between stripes: the game takes no wider shape).
#     scripts/screenshots.sh path/to/tumblo-sim path/to/tumblo-save OUT
set -euo pipefail
sim=$(realpath "$1")
save_tool=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
root="$(cd "$(dirname "$0")/.." && pwd)"
gallery="$root/tests/gallery"
for shape in 414x896 360x800 450x800; do
    dir="$out/$shape"
    rm -rf "$dir"
    mkdir -p "$dir/new" "$dir/returning"
    "$save_tool" write "$dir/returning/player.sav" <"$gallery/returning.save.json"
    echo '{"hasUserConsent": true}' >"$dir/returning/ad-consent.json"
    for script in new_player returning; do
        data="$dir/new"
        [ "$script" = returning ] && data="$dir/returning"
        (cd "$dir" && "$sim" --seed 7 --screen "$shape" --data-dir "$data" "$gallery/$script.sim" >"$dir/$script.log") ||
            { cat "$dir/$script.log" >&2; echo "screenshots: $script at $shape failed" >&2; exit 1; }
    done
    echo "screenshots: $(ls "$dir"/*.png | wc -l) pictures in $dir"
done
