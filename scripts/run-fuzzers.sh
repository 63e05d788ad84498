#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build (make fuzz) for a bounded time each; any finding fails the run and
# leaves the input that caused it in the build folder.
# Usage: scripts/run-fuzzers.sh [BUILD_DIR]   (FUZZ_SECONDS sets the time per target; 55 by default)
set -euo pipefail

build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-55}
root=$(cd "$(dirname "$0")/.." && pwd)

# The seeds are copied: the fuzzer adds what it finds to its corpus folder.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/* "$corpus"/

log="$build/fuzz_save_reader.log"
echo "fuzz_save_reader: ${seconds} s (log: $log)"
if ! "$build"/tests/fuzz/fuzz_save_reader "$corpus" \
    -dict="$root/tests/fuzz/save.dict" \
    -max_total_time="$seconds" -max_len=16384 -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -artifact_prefix="$build/fuzz_save_reader-" -print_final_stats=1 >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_save_reader: finding above; the input is in $build" >&2
    exit 1
fi
grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" || tail -n 5 "$log"
