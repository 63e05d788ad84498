#!/usr/bin/env bash
# Runs one tumblo-sim script in a fresh data folder, as a whole-game test.
#   run-sim.sh TUMBLO_SIM TUMBLO_SAVE SCRIPT.sim [ANALYTICS_CHECK]
# Beside the script, optional files prepare the run:
#   SCRIPT.save.json      a save written with `tumblo-save write` before the run (a returning player); a save that
#                         holds the player's consent ("gdpr": true) stands for a player who accepted it, which the
#                         ad network keeps too
#   SCRIPT.ad-consent.json  what the ad network keeps instead (say, a consent it has lost)
#   SCRIPT.save.bin       the bytes of the save file as they are (a damaged or foreign file)
#   SCRIPT.settings.json  the services' behaviour for this run (instead of content/settings.json)
# A script whose first line is "# twice" is run twice in fresh folders and must answer the same both times.
# A script with a line "# catalogue" among its first lines ends with its analytics file holding every event of
# analytics_catalogue.json, as the catalogue says (checked by ANALYTICS_CHECK), and a save that loads.
set -euo pipefail
sim=$1 save_tool=$2 script=$3 analytics_check=${4:-}
base=${script%.sim}

run_once() {
    local dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    if [ -f "$base.save.json" ]; then
        "$save_tool" write "$dir/player.sav" < "$base.save.json" || return 1
    fi
    if [ -f "$base.ad-consent.json" ]; then
        cp "$base.ad-consent.json" "$dir/ad-consent.json"
    elif [ -f "$base.save.json" ] && grep -Eq '"gdpr"[[:space:]]*:[[:space:]]*true' "$base.save.json"; then
        echo '{"hasUserConsent": true}' > "$dir/ad-consent.json"
    fi
    if [ -f "$base.save.bin" ]; then
        cp "$base.save.bin" "$dir/player.sav"
    fi
    local settings=()
    [ -f "$base.settings.json" ] && settings=(--settings "$base.settings.json")
    # Called as `first=$(run_once) || …`, the function does not stop at a failing command: each one answers here.
    "$sim" --seed 7 --data-dir "$dir" "${settings[@]}" "$script" || { echo "FAILED: a command or check"; return 1; }
    if head -n 5 "$script" | grep -q '^# catalogue'; then
        "$analytics_check" "$(dirname "$script")/analytics_catalogue.json" "$dir/analytics.jsonl" ||
            { echo "FAILED: the analytics of $script"; return 1; }
        "$save_tool" dump "$dir/player.sav" >/dev/null || { echo "FAILED: the save after $script"; return 1; }
    fi
}

first=$(run_once) || { echo "$first"; echo "FAILED: $script"; exit 1; }
echo "$first"
if head -n 1 "$script" | grep -q '^# twice'; then
    second=$(run_once) || { echo "$second"; exit 1; }
    if [ "$first" != "$second" ]; then
        diff <(echo "$first") <(echo "$second") || true
        echo "FAILED: the second run of $script answered differently"
        exit 1
    fi
fi
