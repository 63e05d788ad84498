#!/usr/bin/env bash
# Runs a command while the disk under a folder is kept busy, as a phone's storage is when another app downloads:
# two writers each write 256 MiB and force it to the disk, over and over, until the command ends. The command is
# told the folder in TUMBLO_BENCH_DISK_DIR (the board benchmark's saving-to-disk frame keeps its data there).
#
#     bench/busy_disk.sh [-d FOLDER] COMMAND...
#     bench/busy_disk.sh build/bench/board_bench --benchmark_filter=Saving/to_disk
set -euo pipefail

folder=$PWD
while getopts "d:" option; do
    case $option in
    d) folder=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

busy=$(mktemp -d "$folder/busy-disk.XXXXXX")
writers=()
for writer in 1 2; do
    (while :; do dd if=/dev/zero of="$busy/$writer" bs=1M count=256 conv=fsync status=none; done) &
    writers+=($!)
done
trap 'kill "${writers[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$busy"' EXIT
sleep 1 # the writers under way
TUMBLO_BENCH_DISK_DIR=$folder "$@"
