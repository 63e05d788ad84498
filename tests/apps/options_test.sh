#!/usr/bin/env bash
# An app's answer to --help (its usage on standard output, nothing on standard error, status 0), to options it
# does not know or that lack their value (nothing on standard output, one line naming the app on standard error,
# status 2), and to each command line of the table that names it (that status, and exactly the table's line).
#     options_test.sh path/to/APP bad_options.table
set -euo pipefail
app=$1
table=$2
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
trim() {
    local text=$1
    text=${text#"${text%%[! ]*}"}
    echo "${text%"${text##*[! ]}"}"
}

cases=0
while IFS='|' read -r for arguments line; do
    [[ -z "$for" || "$for" == \#* ]] && continue
    [ "$(trim "$for")" = "$name" ] || continue
    read -r -a words <<<"$arguments"
    line=$(trim "$line")
    status=$(run "${words[@]}")
    [ "$status" = 2 ] || fail "${words[*]}): exit status $status, expected 2"
    [ ! -s "$dir/out" ] || fail "${words[*]}): standard output is not empty"
    [ "$(cat "$dir/err")" = "$line" ] || fail "${words[*]}): expected the line: $line"
    cases=$((cases + 1))
done <"$table"
[ "$cases" -gt 0 ] || fail "): no command line of $table names it"
echo "$name: --help, unknown options and $cases refused command lines answered"
