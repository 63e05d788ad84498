#!/usr/bin/env bash
# Resident memory of the game in its window over a long run of random taps, as a player who taps everywhere: on the
# board, the bars, every popup and the island, with now and then the back key. The player has finished both
# tutorials and holds plenty of everything, so that the taps buy, build, open chests and change screens.
#
#     bench/tap_soak.sh [-m MINUTES] [-r TAPS_PER_SECOND] [-s SEED] [-b BUILD] [-o CURVE.csv] [COMMAND]
#
# COMMAND is the game (default BUILD/apps/tumblo/tumblo); it is given `--data-dir DIR`. Every 10 s the resident
# memory is written to the curve (seconds, MB); at the end the curve is summed up: the memory at a few minutes, the
# peak, and how fast it still rose after the first two minutes and over the last half of the run (MB an hour).
# TAP_SOAK_KEEP=DIR keeps the data folder and a picture of the end.
set -euo pipefail

minutes=30
rate=5
seed=1
build=build
curve=
while getopts "m:r:s:b:o:" option; do
    case $option in
    m) minutes=$OPTARG ;;
    r) rate=$OPTARG ;;
    s) seed=$OPTARG ;;
    b) build=$OPTARG ;;
    o) curve=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
game=${1:-$build/apps/tumblo/tumblo}

if [ -z "${TAP_SOAK_INNER:-}" ]; then
    args=(-m "$minutes" -r "$rate" -s "$seed" -b "$build")
    [ -n "$curve" ] && args+=(-o "$curve")
    exec env TAP_SOAK_INNER=1 "$(dirname "$0")/../scripts/run-under-xvfb.sh" "$0" "${args[@]}" "$game"
fi

work=$(mktemp -d)
curve=${curve:-$work/curve.csv}
data="$work/data"
mkdir -p "$data"
"$build/apps/tumblo-save/tumblo-save" write "$data/player.sav" <<'EOF'
{"softCurrencyNumber": 100000000, "hardCurrencyNumber": 100000, "ballsNumber": 1000000, "keysNumber": 10000,
 "gdpr": true, "tutoStep": 6, "rating": true}
EOF
echo '{"hasUserConsent": true}' >"$data/ad-consent.json"

# Sound on a device that plays into nothing; addresses opened by a tap go nowhere.
SDL_AUDIODRIVER=dummy BROWSER=true $game --data-dir "$data" >"$work/out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=$(xdotool search --sync --pid $pid --name "Tumblo Bingo" | head -1)
read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/ {w = $2} /HEIGHT/ {h = $2} END {print w, h}')

echo "seconds,rss_mb" >"$curve"
RANDOM=$seed
start=$(date +%s)
end=$((start + minutes * 60))
next_sample=$start
delay=$(awk -v r="$rate" 'BEGIN {printf "%.3f", 1 / r}')
while kill -0 $pid 2>/dev/null; do
    now=$(date +%s)
    if ((now >= next_sample)); then
        rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
        echo "$((now - start)),$((rss / 1024))" >>"$curve"
        next_sample=$((next_sample + 10))
    fi
    ((now >= end)) && break
    # Ten taps at a time, one in ten of them the back key instead.
    steps=()
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        if ((RANDOM % 10 == 0)); then
            steps+=(key --window "$window" Escape)
        else
            steps+=(mousemove --window "$window" $((RANDOM % width)) $((RANDOM % height)) click 1)
        fi
        steps+=(sleep "$delay")
    done
    xdotool "${steps[@]}" 2>/dev/null || true
done
# TAP_SOAK_KEEP=DIR keeps the data folder (the analytics tell what the taps did) and the last picture.
if [ -n "${TAP_SOAK_KEEP:-}" ]; then
    mkdir -p "$TAP_SOAK_KEEP"
    cp -r "$data/." "$TAP_SOAK_KEEP/"
    import -window root "$TAP_SOAK_KEEP/last.png" 2>/dev/null || true
fi
if ! kill -0 $pid 2>/dev/null; then
    echo "tap_soak: the game ended early:" >&2
    tail -20 "$work/out" >&2
    exit 1
fi

awk -F, -v minutes="$minutes" '
    NR > 1 { t[++n] = $1; m[n] = $2; if ($2 > peak) peak = $2 }
    function at(s,   i) { for (i = 1; i <= n; ++i) if (t[i] >= s) return m[i]; return m[n] }
    function slope(from,   i, a, k, st, sm, stt, stm) {
        for (i = 1; i <= n; ++i) if (t[i] >= from) { k++; st += t[i]; sm += m[i]; stt += t[i] * t[i]; stm += t[i] * m[i] }
        return k > 1 ? (k * stm - st * sm) / (k * stt - st * st) * 3600 : 0
    }
    END {
        printf "resident MB at 10 s %d, 1 min %d, 2 min %d, 5 min %d, 15 min %d, end (%d min) %d; peak %d\n",
            at(10), at(60), at(120), at(300), at(900), minutes, m[n], peak
        printf "rise after 2 min: %+.0f MB/h; over the last half: %+.0f MB/h\n", slope(120), slope(t[n] / 2)
    }' "$curve"
echo "curve: $curve"
[ "$curve" = "$work/curve.csv" ] && cat "$curve"
exit 0
