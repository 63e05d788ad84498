#!/usr/bin/env bash
# Runs a command on a virtual display, for the window tests and the render benchmark on machines without a screen.
#     scripts/run-under-xvfb.sh build/apps/tumblo/tumblo --demo --screenshot-after 90 out.png
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
    echo "run-under-xvfb: xvfb-run is missing (Debian package xvfb)" >&2
    exit 1
fi
# -a: a free display number, so that several runs can go at once.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
