#!/usr/bin/env bash
# Start-up of the real window against the floor (bench_floor: a bare GTK 3 + WebKitGTK window
# with a trivial page), run alternately with a fresh HOME each time, under X (its own Xvfb when
# there is no display). Per program, the median over the runs of: window mapped, page load
# finished, first content drawn, last pixel change (settled), and the peak resident memory of the
# whole process tree; then the ratios app / floor. Both programs are watched over the same span
# (at least QM_STARTUP_SPAN_MS, default 6000 ms, and until nothing has changed for 2 s after the
# load), so the peak memory of each covers what it does in the same first seconds. The peak is also
# split by process: the program itself, the web view's network process and its web process.
#   bench/startup.sh [build-dir] [runs, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
span=${QM_STARTUP_SPAN_MS:-6000}
for program in quillmere bench_floor; do
  [[ -x "$build/$program" ]] || { echo "no $build/$program: build the targets quillmere and bench_floor"; exit 1; }
done
if [[ -z "${DISPLAY:-}" ]]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$display_file")"
  sleep 0.5
fi
export WEBKIT_DISABLE_DMABUF_RENDERER=1 LIBGL_ALWAYS_SOFTWARE=1 G_MESSAGES_DEBUG=quillmere

now_ms() { echo $(($(date +%s%N) / 1000000)); }

tree_rss_kb() {  # resident memory of a process and all its descendants, then of the process itself,
  # of the network processes and of the web processes among them, in KiB
  ps -e -o pid=,ppid=,rss=,comm= | awk -v root="$1" '
    { parent[$1] = $2; rss[$1] = $3; name[$1] = $4 }
    END {
      for (p in rss) {
        q = p
        while (q != "" && q != 0 && q != root) q = parent[q]
        if (q != root) continue
        total += rss[p]
        if (p == root) own += rss[p]
        else if (name[p] ~ /^WebKitNetwork/) network += rss[p]
        else if (name[p] ~ /^WebKitWebProc/) web += rss[p]
      }
      print total + 0, own + 0, network + 0, web + 0
    }'
}

# One run: prints "mapped load first settled rss_mib" (ms since the start; "-" when not seen), then
# the program's own, the network process's and the web process's share of that peak (MiB).
measure() {  # measure <program> <window title>
  local home log start pid wid="" mapped=- loaded=- first=- settled=- peak=0 split="0 0 0" last="" shot colours now rss
  local parts
  home=$(mktemp -d)
  log="$home/out.log"
  start=$(now_ms)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
    "$build/$1" >"$log" 2>&1 &
  pid=$!
  while (($(now_ms) - start < 15000)); do
    now=$(now_ms)
    read -r rss parts < <(tree_rss_kb $pid)
    ((rss > peak)) && { peak=$rss; split=$parts; }
    if [[ -z "$wid" ]]; then
      wid=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1 || true)
      [[ -n "$wid" ]] && mapped=$((now - start))
    fi
    [[ $loaded == - ]] && grep -q "load finished" "$log" && loaded=$((now - start))
    if [[ -n "$wid" ]]; then
      # One capture per sample: the signature of its pixels and its number of colours.
      read -r shot colours < <(import -silent -window "$wid" miff:- 2>/dev/null |
        convert - -format '%# %k\n' info: 2>/dev/null || echo "- 0")
      [[ $first == - ]] && ((colours > 8)) && first=$((now - start))
      [[ -n "$last" && "$shot" != "$last" ]] && settled=$((now - start))
      last=$shot
    fi
    # Settled: nothing has changed for 2 s after the load, and the common span is over.
    [[ $loaded != - && $first != - ]] && ((now - start >= span && now - start - ${settled/-/0} > 2000 &&
      now - start - loaded > 2000)) && break
    sleep 0.02
  done
  [[ $settled == - ]] && settled=$first
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  # The web view's own processes may still be writing to the profile for a moment.
  rm -rf "$home" 2>/dev/null || { sleep 1; rm -rf "$home"; }
  echo "$mapped $loaded $first $settled $((peak / 1024)) $(for kb in $split; do printf '%d ' $((kb / 1024)); done)"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

: >/tmp/qm-startup-app.txt
: >/tmp/qm-startup-floor.txt
for i in $(seq 1 "$runs"); do
  measure bench_floor Floor >>/tmp/qm-startup-floor.txt
  measure quillmere Quillmere >>/tmp/qm-startup-app.txt
  echo "run $i: floor $(tail -n 1 /tmp/qm-startup-floor.txt) | app $(tail -n 1 /tmp/qm-startup-app.txt)"
done

printf '\n%-28s %10s %10s %8s\n' "median of $runs runs" floor Quillmere ratio
names=("window mapped (ms)" "page load finished (ms)" "first content drawn (ms)" "last pixel change (ms)"
       "peak RSS, process tree (MiB)" "  of it the program (MiB)" "  the network process (MiB)"
       "  the web process (MiB)")
for column in 1 2 3 4 5 6 7 8; do
  floor=$(awk -v c=$column '$c != "-" { print $c }' /tmp/qm-startup-floor.txt | median)
  app=$(awk -v c=$column '$c != "-" { print $c }' /tmp/qm-startup-app.txt | median)
  ratio=$(awk -v a="$app" -v f="$floor" 'BEGIN { if (f > 0 && a != "-") printf "%.2fx", a / f; else print "-" }')
  printf '%-28s %10s %10s %8s\n' "${names[$((column - 1))]}" "$floor" "$app" "$ratio"
done
