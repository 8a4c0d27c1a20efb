#!/usr/bin/env bash
# Runs the real window (quillmere-windowtest) on a scenario script and checks its outcome.
#   scenario.sh <name> <quillmere-windowtest> <send_close>
set -uo pipefail
name=$1 app=$2 send_close=$3
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
pid=""
cleanup() { [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; pkill -f -- "--eval $home/" 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
data=$home/data/com.tolvane.quillmere
cp "$here/scenarios/$name".*js "$home/"
fail() { echo "FAIL ($name): $*"; echo "--- output"; cat "$home/out" 2>/dev/null; exit 1; }

start() {
  local evals=(--eval "$home/$name.js")
  [[ -f "$home/$name.2.js" ]] && evals+=(--eval "$home/$name.2.js")
  "$app" "${evals[@]}" >"$home/out" 2>&1 &
  pid=$!
}
wait_for() {  # wait_for <pattern> [seconds]
  for _ in $(seq 1 $((${2:-30} * 10))); do
    grep -q "$1" "$home/out" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
window_id() { xdotool search --sync --onlyvisible --name '^Quillmere$' | head -n 1; }
ended_within() {  # ended_within <seconds>: the process is gone in time; its status in $status
  for _ in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; pid=""; return 0; fi
    sleep 0.1
  done
  return 1
}

case $name in
  fullscreen)
    start
    wait_for '^eval' 30 || fail "no result"
    result=$(grep '^eval' "$home/out")
    # eval: ["800x600","<full>",true,"800x600",false]
    [[ "$result" =~ ^eval:\ \[\"800x600\",\"([0-9]+x[0-9]+)\",true,\"800x600\",false\]$ ]] || fail "$result"
    [[ "${BASH_REMATCH[1]}" != "800x600" ]] || fail "the window did not grow: $result"
    ;;
  downloads)
    start
    wait_for '^eval: "done"' || fail "no result"
    sleep 0.5
    for f in "Mi Novela.txt" "Mi Novela (1).txt" "fuera.txt"; do
      [[ -f "$home/Downloads/$f" ]] || fail "missing Downloads/$f ($(ls "$home/Downloads" 2>&1))"
    done
    [[ "$(cat "$home/Downloads/Mi Novela (1).txt")" == "texto de Mi Novela.txt" ]] || fail "wrong content"
    [[ ! -e "$home/fuera.txt" ]] || fail "a download escaped the Downloads folder"
    ;;
  restart)
    start
    # The first run ends before its result can be printed; the second run prints its own.
    ended_within 15 || fail "the first process did not end"
    [[ $status -eq 0 ]] || fail "first process ended with $status"
    [[ ! -e "$data/quillmere.db-wal" ]] || fail "the database pool was not closed before the restart"
    wait_for 'eval: "second run with 1 mark"' 30 || fail "no second run"
    ;;
  close_flush | close_hung)
    start
    wait_for '^eval: "ready"' || fail "no result"
    wid=$(window_id)
    "$send_close" "$wid"
    started=$(date +%s%N)
    ended_within 6 || fail "the window did not close"
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    [[ $status -eq 0 ]] || fail "exit status $status"
    if [[ $name == close_flush ]]; then
      stored=$(sqlite3 "$data/quillmere.db" "SELECT text FROM saved")
      [[ "$stored" == "última frase" ]] || fail "the pending save was lost (stored: '$stored')"
    else
      (( elapsed >= 1500 && elapsed < 4000 )) || fail "closed after ${elapsed} ms, not after the grace time"
    fi
    echo "closed after ${elapsed} ms"
    ;;
  message_channel)
    start
    wait_for '^eval' || fail "no result"
    result=$(grep '^eval' "$home/out")
    expected='eval: ["sqlite:quillmere.db",[1,1],"s,n","ñandú",7,"Command plugin:sql|close not allowed by ACL",[0,1,2,250,255]]'
    [[ "$result" == "$expected" ]] || fail "$result"
    ;;
  type_and_close)
    # Real keystrokes into the chapter, then a close request within half a second.
    start
    wait_for '^eval: "ready"' || fail "the chapter did not open"
    wid=$(window_id)
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool type --delay 15 " y la frase final"
    sleep 0.3
    "$send_close" "$wid"
    ended_within 6 || fail "the window did not close"
    [[ $status -eq 0 ]] || fail "exit status $status"
    stored=$(sqlite3 "$data/quillmere.db" "SELECT content || ' | ' || word_count FROM chapters")
    [[ "$stored" == *"Había una vez y la frase final"*"| 7" ]] || fail "typed text lost: '$stored'"
    ;;
  keyring)
    # No session bus at all: the desktop's Secret Service cannot answer.
    DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" start
    wait_for '^eval' || fail "no result"
    result=$(grep '^eval' "$home/out")
    [[ "$result" == 'eval: [true,false,"sk-ventana-123"]' ]] || fail "$result"
    [[ "$(stat -c %a "$data/keyring.key" 2>&1)" == 600 ]] || fail "no private key file in $data ($(ls -la "$data" 2>&1))"
    [[ "$(cat "$data/keyring.store")" == file ]] || fail "the key store is not remembered"
    ;;
  *) fail "no such scenario" ;;
esac
echo "window scenario $name passed"
