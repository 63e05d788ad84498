#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (make fuzz) for a bounded time each; any finding fails the run and
# leaves the input that caused it in the build folder.
# Usage: scripts/run-fuzzers.sh [BUILD_DIR]   (FUZZ_SECONDS sets the time per target; 30 by default)
set -euo pipefail

build=$(cd "${1:-build-clang}" && pwd)
seconds=${FUZZ_SECONDS:-30}
root=$(cd "$(dirname "$0")/.." && pwd)

# The seeds of each target: sample saves for the save reader; the shipped content, its layouts and the saves the
# whole-game scripts write for the JSON inputs; a sample recording for the replay reader. A new target must name its
# seeds here.
seeds() {
    case "$1" in
    fuzz_save_reader) printf '%s\n' "$root"/tests/fuzz/corpus/*.sav ;;
    fuzz_json_inputs) printf '%s\n' "$root"/content/*.json "$root"/content/ui/*.json "$root"/tests/e2e/*.save.json ;;
    fuzz_replay_reader) printf '%s\n' "$root"/tests/fuzz/corpus/*.rec ;;
    *) return 1 ;;
    esac
}

targets=("$build"/tests/fuzz/fuzz_*)
[ -x "${targets[0]}" ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

# The seeds are copied: the fuzzer adds what it finds to its corpus folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in "${targets[@]}"; do
    name=$(basename "$target")
    seeds "$name" >"$work/$name.seeds" || { echo "$name: no seeds named in $0" >&2; exit 1; }
    mapfile -t files <"$work/$name.seeds"
    corpus="$work/$name"
    mkdir -p "$corpus"
    # Numbered, since seeds of different folders may share a name (content/powerups.json, content/ui/powerups.json).
    for i in "${!files[@]}"; do
        cp "${files[$i]}" "$corpus/$i-$(basename "${files[$i]}")"
    done
    dict=()
    [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
    log="$build/$name.log"
    echo "$name: ${seconds} s (log: $log)"
    if ! "$target" "$corpus" "${dict[@]}" \
        -max_total_time="$seconds" -max_len=16384 -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=64 \
        -artifact_prefix="$build/$name-" -print_final_stats=1 >"$log" 2>&1; then
        cat "$log"
        echo "$name: finding above; the input is in $build" >&2
        exit 1
    fi
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" || tail -n 5 "$log"
done
