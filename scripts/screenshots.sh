#!/usr/bin/env bash
# The gallery: every screen and popup, drawn by the window build's renderer through scripted play, into
# OUT/<width>x<height>/: on three shapes of a phone's screen, the 9:19.5 the game was laid out for (the window's
# default), a taller 9:20 and a wider 9:16, and in a wide 3:4 window, which shows the 9:19.5 layout between stripes.
# Each script of tests/gallery plays in a data folder of its own, seeded from NAME.save.json when there is one; a
# first line "# options: …" gives the script's own options of tumblo-sim (--debug).
#     scripts/screenshots.sh path/to/tumblo-sim path/to/tumblo-save OUT
set -euo pipefail
sim=$(realpath "$1")
save_tool=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
root="$(cd "$(dirname "$0")/.." && pwd)"
gallery="$root/tests/gallery"
for shape in 414x896 360x800 450x800 window:600x800; do
    screen=(--screen "$shape")
    if [[ $shape == window:* ]]; then
        shape=${shape#window:}
        screen=(--window "$shape")
    fi
    dir="$out/$shape"
    rm -rf "$dir"
    mkdir -p "$dir"
    for script in "$gallery"/*.sim; do
        name=$(basename "$script" .sim)
        data="$dir/data/$name"
        mkdir -p "$data"
        if [ -f "$gallery/$name.save.json" ]; then
            "$save_tool" write "$data/player.sav" <"$gallery/$name.save.json"
            echo '{"hasUserConsent": true}' >"$data/ad-consent.json"
        fi
        read -ra options <<<"$(sed -n '1s/^# options: //p' "$script")"
        (cd "$dir" && "$sim" --seed 7 "${screen[@]}" --data-dir "$data" "${options[@]}" "$script" >"$dir/$name.log") ||
            { cat "$dir/$name.log" >&2; echo "screenshots: $name at $shape failed" >&2; exit 1; }
    done
    echo "screenshots: $(ls "$dir"/*.png | wc -l) pictures in $dir"
done
