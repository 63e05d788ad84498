#!/usr/bin/env bash
# The whole process's start, from its launch to its exit after the second frame and a screenshot, and its peak
# resident memory, for the game and for the bare SDL2 window program (bench/bare_window.cpp), run in turn on one
# virtual display so that both meet the same machine. Beside the whole process, the time from the launch until the
# screenshot is written (what a player waits for; the exit's own work, such as closing the sound device, left out).
#
#     bench/start_timing.sh [-n ROUNDS] [-b BUILD] [LABEL=COMMAND ...]
#
# Without commands it measures `bare` (BUILD/bench/bare_window) and `game` (BUILD/apps/tumblo/tumblo). A command may
# name {png} (the screenshot to write) and {data} (a fresh data folder); a command naming neither is given
# `--data-dir {data} --screenshot-after 2 {png}`, as the game takes them. Each round runs every command once; every
# game run starts a new player in an empty data folder, with the sound on SDL's dummy driver (decoded, not heard).
# Prints per command the median and the fastest wall time, the median time to the screenshot, the median peak RSS, and
# each against the bare program.
set -euo pipefail

rounds=15
build=build
while getopts "n:b:" option; do
    case $option in
    n) rounds=$OPTARG ;;
    b) build=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

commands=("$@")
if [ ${#commands[@]} -eq 0 ]; then
    commands=("game=$build/apps/tumblo/tumblo")
fi
commands=("bare=$build/bench/bare_window {png}" "${commands[@]}")

if [ -z "${DISPLAY:-}" ] || [ -z "${START_TIMING_INNER:-}" ]; then
    exec env START_TIMING_INNER=1 "$(dirname "$0")/../scripts/run-under-xvfb.sh" "$0" -n "$rounds" -b "$build" \
        "${commands[@]:1}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

run_once() { # label command -> appends "whole-µs kb shot-µs" to $work/label
    local label=$1 command=$2
    local data="$work/data-$label-$RANDOM"
    mkdir -p "$data"
    case $command in
    *"{png}"* | *"{data}"*) ;;
    *) command="$command --data-dir {data} --screenshot-after 2 {png}" ;;
    esac
    rm -f "$work/$label.png"
    command=${command//\{png\}/$work/$label.png}
    command=${command//\{data\}/$data}
    local start end shot
    start=$(date +%s%N)
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    if ! /usr/bin/time -v -o "$work/time" $command >"$work/out" 2>&1; then
        echo "start_timing: $label failed:" >&2
        cat "$work/out" >&2
        exit 1
    fi
    end=$(date +%s%N)
    shot=$(stat -c '%.9Y' "$work/$label.png" | tr -d .)
    local kb
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
    echo "$(((end - start) / 1000)) $kb $(((shot - start) / 1000))" >>"$work/$label"
    rm -rf "$data"
}

# One run of each first, unmeasured: the files and libraries come into the cache.
for entry in "${commands[@]}"; do
    run_once "${entry%%=*}" "${entry#*=}"
    : >"$work/${entry%%=*}"
done
for ((round = 0; round < rounds; ++round)); do
    for entry in "${commands[@]}"; do
        run_once "${entry%%=*}" "${entry#*=}"
    done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare" | median)
bare_shot=$(cut -d' ' -f3 "$work/bare" | median)
printf '%-10s %10s %10s %8s %10s %8s %12s %9s\n' command "whole ms" "fastest ms" "whole ×" "to shot ms" "shot ×" \
    "peak RSS MB" "memory ×"
for entry in "${commands[@]}"; do
    label=${entry%%=*}
    ms=$(cut -d' ' -f1 "$work/$label" | median)
    fastest=$(cut -d' ' -f1 "$work/$label" | sort -n | head -1)
    kb=$(cut -d' ' -f2 "$work/$label" | median)
    shot=$(cut -d' ' -f3 "$work/$label" | median)
    awk -v l="$label" -v ms="$ms" -v f="$fastest" -v kb="$kb" -v shot="$shot" -v bms="$bare_ms" -v bkb="$bare_kb" \
        -v bshot="$bare_shot" 'BEGIN {printf "%-10s %10.1f %10.1f %8.2f %10.1f %8.2f %12.1f %9.2f\n", l, ms / 1000,
            f / 1000, ms / bms, shot / 1000, shot / bshot, kb / 1024, kb / bkb}'
done
echo "($rounds rounds, each command once a round, in turn)"
