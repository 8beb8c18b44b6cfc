#!/usr/bin/env bash
# The game asked for a window with no display to show it on says so and stops with status 1 instead of
# running unseen; a headless run needs no display.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GRIDLARK_DATA_DIR="$work/data" GRIDLARK_DEVICE_ID_FILE="$work/device-id"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

status=0
"$game" --size 540x960 >"$work/out" 2>&1 || status=$?
[[ $status == 1 ]] || { echo "FAIL: a window with no display ended with status $status"; cat "$work/out"; exit 1; }
grep -qx "no display: set DISPLAY, or run with --headless" "$work/out" ||
    { echo "FAIL: no display message"; cat "$work/out"; exit 1; }
[[ ! -e "$work/data/Data" ]] || { echo "FAIL: the refused run touched the data folder"; exit 1; }

"$game" --headless --frames 2 --environment Development >"$work/out" 2>&1 ||
    { echo "FAIL: a headless run with no display failed"; cat "$work/out"; exit 1; }
echo "ok"
