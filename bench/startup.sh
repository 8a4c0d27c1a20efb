#!/usr/bin/env bash
# Start-up of the real window under X: time from process start to the first page's
# load-finished event, and the peak resident memory of the host plus its web-view processes.
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
app="$build/quillmere"
[[ -x "$app" ]] || { echo "no $app: run scripts/setup.sh first"; exit 1; }
if [[ -z "${DISPLAY:-}" ]]; then
  export DISPLAY=:98
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  sleep 1
fi
export WEBKIT_DISABLE_DMABUF_RENDERER=1 LIBGL_ALWAYS_SOFTWARE=1 G_MESSAGES_DEBUG=quillmere

tree_rss_kb() {  # resident memory of a process and all its descendants, in KiB
  ps -e -o pid=,ppid=,rss= | awk -v root="$1" '
    { parent[$1] = $2; rss[$1] = $3 }
    END {
      for (p in rss) {
        q = p
        while (q != "" && q != 0 && q != root) q = parent[q]
        if (q == root) total += rss[p]
      }
      print total + 0
    }'
}

printf '%-4s %12s %14s\n' run 'load (ms)' 'peak RSS (MiB)'
for i in $(seq 1 "$runs"); do
  home=$(mktemp -d)
  log="$home/stderr.log"
  start=$(date +%s%N)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config "$app" >"$log" 2>&1 &
  pid=$!
  loaded=""
  peak=0
  for _ in $(seq 1 400); do
    rss=$(tree_rss_kb $pid); ((rss > peak)) && peak=$rss
    if [[ -z "$loaded" ]] && grep -q "load finished" "$log"; then loaded=$(date +%s%N); fi
    [[ -n "$loaded" ]] && (( $(date +%s%N) - loaded > 2000000000 )) && break
    sleep 0.05
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  if [[ -n "$loaded" ]]; then ms=$(( (loaded - start) / 1000000 )); else ms="none"; fi
  printf '%-4s %12s %14s\n' "$i" "$ms" "$((peak / 1024))"
  rm -rf "$home"
done
