#!/usr/bin/env bash
# An app's answer to --help (its usage on standard output, nothing on standard error, status 0) and to options it
# does not know or that lack their value (nothing on standard output, one line naming the app on standard error, status 2).
#     options_test.sh path/to/APP
set -euo pipefail
app=$1
name=$(basename "$app")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "FAILED ($name $*)"
    echo "standard output:"; cat "$dir/out"
    echo "standard error:"; cat "$dir/err"
    exit 1
}

# Runs the app with these arguments in a data folder of its own; its exit status.
run() {
    local status=0
    (cd "$dir" && timeout 20 "$app" "$@" >"$dir/out" 2>"$dir/err" </dev/null) || status=$?
    echo "$status"
}

status=$(run --help)
[ "$status" = 0 ] || fail "--help): exit status $status, expected 0"
head -n 1 "$dir/out" | grep -q "^usage: $name " || fail "--help): the usage does not start the output"
[ ! -s "$dir/err" ] || fail "--help): standard error is not empty"

for unknown in --no-such-option --seed; do
    status=$(run "$unknown")
    [ "$status" = 2 ] || fail "$unknown): exit status $status, expected 2"
    [ ! -s "$dir/out" ] || fail "$unknown): standard output is not empty"
    [ "$(wc -l <"$dir/err")" = 1 ] || fail "$unknown): not one line on standard error"
    grep -q "^$name: " "$dir/err" || fail "$unknown): the line does not name the app"
done
echo "$name: --help and unknown options answered"
