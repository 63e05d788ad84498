#!/usr/bin/env bash
# The content folder as the web build ships it: its sounds and music as Ogg Vorbis (a tenth of the WAVs' size, played
# by SDL2_mixer), sounds.json naming them, and without the sound sources and the art's notes.
#
#     scripts/web-content.sh CONTENT_DIR OUT_DIR
set -euo pipefail
from="$1"
to="$2"
rm -rf "$to"
mkdir -p "$(dirname "$to")"
cp -r "$from" "$to"
rm -f "$to/sounds/make_sounds.py" "$to/sounds/README.md" "$to/art/README.md"
for wav in "$to"/sounds/*.wav; do
    oggenc --quiet --quality 4 --output "${wav%.wav}.ogg" "$wav"
    rm "$wav"
done
sed -i 's/\.wav"/.ogg"/g' "$to/sounds.json"
