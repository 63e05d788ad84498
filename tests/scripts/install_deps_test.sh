#!/usr/bin/env bash
# The installer against a stand-in for apt-get that answers as dpkg does while it installs, some 1,100 lines:
#   present    every package is there: nothing runs, nothing is printed, status 0
#   installed  a missing package is installed: a few lines on the console, apt's output in the log, status 0
#   update     apt-get update fails: the log's end on standard error with the log's place, status 1
#   install    apt-get install fails: the same
# The real packages must be there (it runs after the build); as another user than root it would ask sudo's password.
#     install_deps_test.sh path/to/install-deps.sh
set -euo pipefail
installer=$1
[ "$(id -u)" = 0 ] || { echo "install_deps: skipped, not root"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/apt-get" <<'APT'
#!/usr/bin/env bash
echo "apt-get $*" >>"$APT_CALLS"
for i in $(seq 1 275); do
    printf 'Selecting previously unselected package p%s.\nPreparing to unpack p%s.deb ...\nUnpacking p%s ...\nSetting up p%s ...\n' \
        "$i" "$i" "$i" "$i"
done
if [ "$1" = "$APT_FAILS" ]; then
    echo "E: Unable to locate package no-such-package-tumblo" >&2
    exit 100
fi
APT
chmod +x "$dir/apt-get"

fail() {
    echo "FAILED ($case): $*"
    echo "standard output:"; cat "$dir/out"
    echo "standard error:"; cat "$dir/err"
    exit 1
}

for case in present installed update install; do
    log="$dir/$case/install-deps.log"
    calls="$dir/$case.calls"
    : >"$calls"
    extra=no-such-package-tumblo
    [ "$case" = present ] && extra=
    status=0
    INSTALL_DEPS_LOG="$log" INSTALL_DEPS_APT_GET="$dir/apt-get" INSTALL_DEPS_EXTRA="$extra" APT_CALLS="$calls" \
        APT_FAILS="$case" "$installer" >"$dir/out" 2>"$dir/err" || status=$?
    lines=$(cat "$dir/out" "$dir/err" | wc -l)
    case $case in
    present)
        [ "$status" = 0 ] || fail "exit status $status, expected 0"
        [ "$lines" = 0 ] || fail "$lines lines printed"
        [ ! -s "$calls" ] || fail "apt-get ran"
        ;;
    installed)
        [ "$status" = 0 ] || fail "exit status $status, expected 0"
        [ "$lines" -le 4 ] || fail "$lines lines printed"
        grep -q "no-such-package-tumblo" "$dir/out" || fail "the line does not name the package"
        grep -q "$log" "$dir/out" || fail "the line does not say where the log is"
        [ "$(grep -c '^Unpacking' "$log")" = 550 ] || fail "the log does not hold apt's output"
        [ "$(sed -n 2p "$calls")" = "apt-get install -y -q --no-install-recommends no-such-package-tumblo" ] ||
            fail "apt-get was asked: $(cat "$calls")"
        ;;
    update | install)
        [ "$status" = 1 ] || fail "exit status $status, expected 1"
        grep -q "E: Unable to locate package no-such-package-tumblo" "$dir/err" || fail "apt's error is not shown"
        grep -q "apt-get $case failed; the end of $log:" "$dir/err" || fail "no line on the failed step and the log"
        [ "$lines" -le 40 ] || fail "$lines lines printed, not the log's end"
        ;;
    esac
done
echo "install_deps: quiet when all is there, a few lines when installing, the log's end on a failure"
