#!/usr/bin/env bash
# Without a display the window cannot be made: one message on the error stream, status 101.
set -u
app=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home/data env -u DISPLAY -u WAYLAND_DISPLAY "$app" 2>"$home/err"
status=$?
[[ $status -eq 101 ]] || { echo "FAIL: exit status $status, expected 101"; cat "$home/err"; exit 1; }
grep -q "Failed to setup app" "$home/err" || { echo "FAIL: no start-up message:"; cat "$home/err"; exit 1; }
echo "start-up failure ends with status 101: $(head -c 200 "$home/err" | tr '\n' ' ')"
