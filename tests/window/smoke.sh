#!/usr/bin/env bash
# The real window under X: it appears titled "Quillmere" at 800 x 600, shows a page (the
# screenshot is not blank), and a close request ends the process with status 0.
#   smoke.sh <quillmere> <send_close> <artifacts-dir>
set -euo pipefail
app=$1 send_close=$2 artifacts=$3
mkdir -p "$artifacts"
home=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
"$app" 2>"$home/stderr.log" &
pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmere$' | head -n 1)
[[ -n "$wid" ]] || { echo "FAIL: no window titled Quillmere"; cat "$home/stderr.log"; exit 1; }
geometry=$(timeout 10 xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
[[ "$geometry" == "800x600" ]] || { echo "FAIL: window is $geometry, not 800x600"; exit 1; }

# Give the page time to load and paint, then look at it. A grab of the window can stall on a
# busy X server: each try is bounded, so a stalled one is tried again instead of hanging the test.
shot="$artifacts/window-smoke.png"
rm -f "$shot"
for _ in $(seq 1 20); do
  sleep 1
  timeout 3 import -window "$wid" "$shot" 2>/dev/null || continue
  colours=$(convert "$shot" -format '%k' info:)
  (( colours > 8 )) && break
done
[[ -s "$shot" ]] || { echo "FAIL: the window could not be captured"; exit 1; }
colours=$(convert "$shot" -format '%k' info:)
(( colours > 8 )) || { echo "FAIL: the window looks blank ($colours colours)"; cat "$home/stderr.log"; exit 1; }

"$send_close" "$wid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: still running after the close request"; exit 1; fi
wait "$pid" && status=0 || status=$?
[[ $status -eq 0 ]] || { echo "FAIL: exit status $status"; cat "$home/stderr.log"; exit 1; }
[[ -f "$XDG_DATA_HOME/com.tolvane.quillmere/webview" || -d "$XDG_DATA_HOME/com.tolvane.quillmere/webview" ]] ||
  echo "note: no web view profile folder was made"
echo "window smoke test passed ($colours colours, $geometry)"
