#!/usr/bin/env bash
# Runs the real window (quillmere-windowtest) on a scenario script and checks its outcome.
#   scenario.sh <name> <quillmere-windowtest> <send_close>
set -uo pipefail
name=$1 app=$2 send_close=$3
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
pid=""
feed_pid=""
extra=()
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  [[ -n "$feed_pid" ]] && kill "$feed_pid" 2>/dev/null
  pkill -f -- "--eval $home/" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
data=$home/data/com.tolvane.quillmere
scripts=$name
[[ $name == type_and_term || $name == slow_keys_term || $name == close_late_input || $name == still_text ]] &&
  scripts=type_and_close  # the same page
[[ $name == downloads_refused_link ]] && scripts=downloads_refused  # the same exports, another folder
cp "$here/scenarios/$scripts".*js "$home/"
# The still-text run opens its chapter the way the typing runs do, and watches it.
[[ $name == still_text ]] &&
  cat "$here/scenarios/still_watch.js" "$here/scenarios/type_and_close.2.js" >"$home/type_and_close.2.js"
[[ $name == close_late_input ]] &&
  cat "$here/scenarios/late_input.js" "$here/scenarios/type_and_close.2.js" >"$home/type_and_close.2.js"
[[ $name == slow_keys_term ]] &&
  cat "$here/scenarios/slow_keys.js" "$here/scenarios/type_and_close.2.js" >"$home/type_and_close.2.js"
# The spell-checking run opens its chapter the way the typing runs do.
[[ $name == spelling ]] && cp "$here/scenarios/type_and_close.2.js" "$home/spelling.2.js"
fail() { echo "FAIL ($name): $*"; echo "--- output"; cat "$home/out" 2>/dev/null; exit 1; }

start() {
  local evals=(--eval "$home/$scripts.js")
  for n in 2 3; do [[ -f "$home/$scripts.$n.js" ]] && evals+=(--eval "$home/$scripts.$n.js"); done
  "${run_app:-$app}" "${evals[@]}" "${extra[@]}" >"$home/out" 2>&1 &
  pid=$!
}
wait_for() {  # wait_for <pattern> [seconds]
  for _ in $(seq 1 $((${2:-30} * 10))); do
    grep -q "$1" "$home/out" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
# A loopback update feed on 127.0.0.1, signed with a throwaway minisign key: its manifest offers
# version 99.0.0 with an installer that records its arguments in $home/installer-args.
serve_feed() {
  local feed=$home/feed port
  mkdir -p "$feed"
  (cd "$feed" && minisign -G -W -p pub -s sec >/dev/null 2>&1) || fail "no minisign key"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$home/installer-args" >"$feed/installer.sh"
  (cd "$feed" && minisign -S -s sec -m installer.sh >/dev/null 2>&1) || fail "could not sign"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  printf '{"version":"99.0.0","notes":"","pub_date":"2026-12-01T10:00:00Z","platforms":{"linux-x86_64":{"url":"http://127.0.0.1:%s/installer.sh","signature":"%s"}}}' \
    "$port" "$(base64 -w0 "$feed/installer.sh.minisig")" >"$feed/latest.json"
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$feed" >/dev/null 2>&1 &
  feed_pid=$!
  for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$port/latest.json" >/dev/null && break; sleep 0.1; done
  extra=(--update-feed "http://127.0.0.1:$port/latest.json" --update-pubkey "$(base64 -w0 "$feed/pub")")
}
window_id() { xdotool search --sync --onlyvisible --name '^Quillmere$' | head -n 1; }
main_window() {  # the window itself, not a dialog of it (a dialog is transient for its window)
  local w
  for w in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' || { echo "$w"; return; }
  done
}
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
    wait_for '^eval' 60 || fail "no result"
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
  downloads_refused | downloads_refused_link)
    # The downloads folder cannot be written, in ways that hold for root too: a file stands in its
    # place, or it is a link to a folder of /proc. The text and PDF exports and the backup each
    # name the folder in their error and write nothing; the export dialog stays open.
    folder=$home/Downloads
    if [[ $name == downloads_refused ]]; then
      printf 'no es una carpeta' >"$folder"
    else
      ln -s /proc/1 "$folder"
    fi
    start
    wait_for '^eval: \[\[\|^eval error' 90 || fail "no result"
    result=$(grep '^eval: \[\[' "$home/out")
    said="No se pudo guardar el archivo en la carpeta $folder. Comprueba que la carpeta exista y se pueda escribir en ella."
    expected="eval: [[\"txt\",\"$said\",true],[\"pdf\",\"$said\",true],[\"backup\",\"$said\"]]"
    [[ "$result" == "$expected" ]] || fail "$result"
    if [[ $name == downloads_refused ]]; then
      [[ -f "$folder" && "$(cat "$folder")" == "no es una carpeta" ]] || fail "the file in the folder's place changed"
    else
      [[ "$(readlink "$folder")" == /proc/1 ]] || fail "the link changed"
    fi
    stray=$(find "$home" -maxdepth 2 \( -name 'El_viaje*' -o -name 'Quillmere_Backup_*' \) 2>/dev/null)
    [[ -z "$stray" ]] || fail "a file was written elsewhere: $stray"
    ;;
  export_pdf)
    # Two PDF exports of one novel through the export dialog: both land, the second under a new name.
    start
    wait_for '^eval: "exported"' 60 || fail "no result"
    for f in "El_viaje_LETTER.pdf" "El_viaje_LETTER (1).pdf"; do
      for _ in $(seq 1 50); do [[ -s "$home/Downloads/$f" ]] && break; sleep 0.1; done
      [[ -s "$home/Downloads/$f" ]] || fail "missing Downloads/$f ($(ls "$home/Downloads" 2>&1))"
      pdftotext "$home/Downloads/$f" - | grep -q 'Ωмега ā ł − →' || fail "$f does not hold the chapter's text"
    done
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
  bridge_bulk)
    start
    wait_for '^eval' 120 || fail "no result"
    result=$(grep '^eval' "$home/out")
    [[ "$result" =~ ^eval:\ \[\"function\",true,5,true,true,true,true,true,600000,true,3145728,true,([0-9]+)\]$ ]] ||
      fail "$result"
    # The stored text, read by the sqlite3 tool: every UTF-8 byte the page sent.
    stored=$(sqlite3 "$data/quillmere.db" "SELECT length(CAST(body AS BLOB)) FROM big WHERE id = 1")
    [[ "$stored" == "${BASH_REMATCH[1]}" ]] || fail "stored $stored bytes, the page sent ${BASH_REMATCH[1]}"
    [[ "$(sqlite3 "$data/quillmere.db" "SELECT count(DISTINCT body) FROM big WHERE id IN (1, 5)")" == 1 ]] ||
      fail "the two copies of the long text differ"
    ;;
  message_channel)
    # Without the bridge extension beside the executable, the endpoint and then the message channel.
    mkdir "$home/bare" && cp "$app" "$home/bare/" && run_app=$home/bare/$(basename "$app")
    start
    wait_for '^eval' || fail "no result"
    result=$(grep '^eval' "$home/out")
    expected='eval: ["sqlite:quillmere.db",[1,1],"s,n","ñandú",7,"Command plugin:sql|close not allowed by ACL",[0,1,2,250,255],"forbidden path: /a/��"]'
    [[ "$result" == "$expected" ]] || fail "$result"
    ;;
  type_and_close | type_and_term | slow_keys_term)
    # Real keystrokes into the chapter, then within half a second a close request, or SIGTERM
    # 0.2 s later (a logout): the typing is stored and the app ends with status 0. With slow keys
    # the page is still taking the keys in long after the signal (about 2.5 s of them).
    start
    wait_for '^eval: "ready"' || fail "the chapter did not open"
    wid=$(window_id)
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool type --delay 15 " y la frase final"
    if [[ $name == type_and_term || $name == slow_keys_term ]]; then
      sleep 0.2
      kill -TERM "$pid"
    else
      sleep 0.3
      "$send_close" "$wid"
    fi
    ended_within 8 || fail "the app did not end"
    [[ $status -eq 0 ]] || fail "exit status $status"
    stored=$(sqlite3 "$data/quillmere.db" "SELECT content || ' | ' || word_count FROM chapters")
    [[ "$stored" == *"Había una vez y la frase final"*"| 7" ]] || fail "typed text lost: '$stored'"
    ;;
  close_late_input)
    # A close request while input still reaches the editor: a word that arrives while the close
    # flush runs is stored too, within the same bounded time.
    start
    wait_for '^eval: "ready"' || fail "the chapter did not open"
    "$send_close" "$(window_id)"
    ended_within 6 || fail "the app did not end"
    [[ $status -eq 0 ]] || fail "exit status $status"
    stored=$(sqlite3 "$data/quillmere.db" "SELECT content || ' | ' || word_count FROM chapters")
    [[ "$stored" == *"Había una vez tarde"*"| 4" ]] || fail "the late word was lost: '$stored'"
    ;;
  long_link)
    # The desktop's handler for web addresses is a recorder that notes each address's length.
    mkdir -p "$home/data/applications" "$home/config"
    printf '#!/bin/sh\nprintf "%%s\\n" "${#1}" >>"%s/opened"\n' "$home" >"$home/record-link"
    chmod +x "$home/record-link"
    printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/https;\n' \
      "$home/record-link" >"$home/data/applications/qm-record.desktop"
    printf '[Default Applications]\nx-scheme-handler/https=qm-record.desktop\n' >"$home/config/mimeapps.list"
    start
    wait_for '^eval' 40 || fail "no result"
    result=$(grep '^eval' "$home/out")
    [[ "$result" == 'eval: [40000,"Quillmere"]' ]] || fail "$result"
    kill -0 "$pid" 2>/dev/null || fail "the app ended"
    for _ in $(seq 1 30); do [[ $(wc -l <"$home/opened" 2>/dev/null) -ge 2 ]] && break; sleep 0.1; done
    [[ "$(cat "$home/opened" 2>/dev/null | tr '\n' ' ')" == "40000 40000 " ]] || fail "opened: $(cat "$home/opened" 2>&1)"
    ;;
  update_install)
    # Real keystrokes into the chapter, then an update install ends the process within half a
    # second, before the autosave's own time: the page's bounded flush stores the words first.
    serve_feed
    start
    wait_for '^eval: "ready"' || fail "the chapter did not open"
    wid=$(window_id)
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool type --delay 15 " y la frase final"
    started=$(date +%s%N)
    xdotool key F9
    ended_within 6 || fail "the install did not end the process"
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    [[ $status -eq 0 ]] || fail "exit status $status"
    (( elapsed < 2500 )) || fail "the process ended only after ${elapsed} ms"
    for _ in $(seq 1 30); do [[ -s "$home/installer-args" ]] && break; sleep 0.1; done
    [[ "$(head -n 4 "$home/installer-args" | tr '\n' ' ')" == "/P /R /UPDATE /ARGS " ]] || fail "installer arguments: $(cat "$home/installer-args" 2>&1)"
    stored=$(sqlite3 "$data/quillmere.db" "SELECT content || ' | ' || word_count FROM chapters")
    [[ "$stored" == *"Había una vez y la frase final"*"| 7" ]] || fail "typed text lost: '$stored'"
    echo "ended after ${elapsed} ms"
    ;;
  spelling)
    # The spell checker is set up when the chapter opens, not before, with the novel's language
    # first; a made-up word typed into the editor is then marked (red pixels under it).
    G_MESSAGES_DEBUG=quillmere start
    wait_for '^eval: "ready"' 40 || fail "the chapter did not open"
    wait_for 'spell checking:' 20 || fail "the spell checker was not set up"
    sed -n '/eval: "seeded"/q;/spell checking:/p' "$home/out" | grep -q . && fail "set up before the editor opened"
    grep -q 'spell checking: es_ES es_MX es en_US$' "$home/out" || fail "languages: $(grep 'spell checking' "$home/out")"
    wid=$(window_id)
    red() {  # red pixels in the window
      import -window "$wid" png:- | convert - -fx '(r > 0.6 && g < 0.35 && b < 0.35) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
    }
    before=$(red)
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool type --delay 30 " zxqwv pflumbr "
    marked=0
    for _ in $(seq 1 20); do
      sleep 0.5
      after=$(red)
      (( after > before + 10 )) && { marked=1; break; }
    done
    ((marked)) || fail "no word marked (red pixels: $before before, $after after typing)"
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
  layout_800)
    # The workspace of a novel with a long title and a saga in the window's first size: nothing
    # scrolls sideways; the screenshot is kept for a look.
    start
    wait_for '^eval: \[' 40 || fail "no result"
    result=$(grep '^eval: \[' "$home/out")
    [[ "$result" == 'eval: ["800x600",true,3]' ]] || fail "$result"
    artifacts="$here/../../test-artifacts"
    mkdir -p "$artifacts"
    timeout 20 import -window "$(window_id)" "$artifacts/window-layout-800x600.png" || fail "no screenshot"
    ;;
  header_solid)
    # Under software compositing the web view draws no backdrop blur: the header and the sidebar
    # are then solid, so the stripes below them do not show. Measured on the window's own pixels
    # in a band of each above its controls (the header from x 280, the sidebar to x 240, rows 4
    # to 12): with the stripes showing through, the band's standard deviation is far above 0.02.
    start
    wait_for '^eval: "striped"' 40 || fail "no result"
    artifacts="$here/../../test-artifacts"
    mkdir -p "$artifacts"
    shot="$artifacts/window-header-solid.png"
    timeout 20 import -window "$(window_id)" "$shot" || fail "no screenshot"
    for band in 500x8+280+4 240x8+0+4; do
      spread=$(convert "$shot" -crop "$band" -colorspace Gray -format '%[fx:standard_deviation]' info:)
      awk -v s="$spread" 'BEGIN { exit !(s < 0.02) }' || fail "the stripes show through at $band (spread $spread)"
    done
    ;;
  quick_notes)
    # A quick note made, the app closed and started again: the note is still in the web view's
    # storage. Its delete button then asks in the page's own confirmation box, which the window
    # shows as its own dialog titled "Quillmere" with Spanish buttons; answered here with the
    # keyboard: Escape keeps the note, the mnemonic of "Aceptar" (Alt+A) removes it. The page's
    # prompt and alert boxes follow: a typed name comes back, a cancelled prompt gives null.
    start
    wait_for '^eval: \["made",1\]' 40 || fail "no note made"
    "$send_close" "$(window_id)"
    ended_within 6 || fail "the first run did not end"
    [[ $status -eq 0 ]] || fail "first run ended with $status"
    [[ -d "$data/webview" ]] || fail "no web view profile in $data ($(ls "$data" 2>&1))"
    start
    wid=""
    for _ in $(seq 1 40); do
      grep -q '^eval: \["found","Idea de la ventana"\]' "$home/out" && wid=$(main_window) && [[ -n "$wid" ]] && break
      sleep 0.5
    done
    [[ -n "$wid" ]] || fail "the note did not survive the restart"
    artifacts="$here/../../test-artifacts"
    mkdir -p "$artifacts"
    boxes=0
    answer() {  # answer <keys...>: the next box of the page, a dialog of its own, gets the keys
      local box=""
      for _ in $(seq 1 100); do
        box=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -vx "$wid" | tail -n 1)
        [[ -n "$box" && "$box" != "$last_box" ]] && break
        box=""
        sleep 0.1
      done
      [[ -n "$box" ]] || fail "box $((boxes + 1)) did not open as a window of its own"
      last_box=$box boxes=$((boxes + 1))
      sleep 0.5
      timeout 20 import -window root "$artifacts/window-script-box-$boxes.png" || fail "no screenshot"
      xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
      xdotool "$@"
    }
    last_box=""
    answer key Escape
    answer key alt+a
    answer type --delay 20 "Faro de Ilvana"
    xdotool key Return
    answer key Escape
    answer key Return
    wait_for '^eval: \[\[1,0\],0' 20 || fail "the answers were not honoured: $(grep '^eval' "$home/out" | tail -n 1)"
    result=$(grep '^eval: \[\[' "$home/out")
    [[ "$result" == 'eval: [[1,0],0,"Faro de Ilvana",null]' ]] || fail "prompt answers: $result"
    ;;
  still_text)
    # The chapter sidebar open at the window's first size: real keystrokes, a pause past the
    # autosave, a selection, more keystrokes and another pause. The first paragraph never moves
    # (the save label and the toolbar keep their size) and a line holds at least 45 characters.
    start
    wait_for '^eval: "ready"' 40 || fail "the chapter did not open"
    watched() { sqlite3 "$data/quillmere.db" "SELECT tops || ' | ' || states || ' | ' || chars FROM watched" 2>/dev/null; }
    for _ in $(seq 1 100); do [[ -n "$(watched)" ]] && break; sleep 0.1; done  # the watch has started
    wid=$(window_id)
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool type --delay 40 " y el faro se encendió"
    sleep 2.5
    xdotool key shift+Home
    sleep 0.3
    xdotool key End
    xdotool type --delay 40 " otra vez."
    sleep 2.5
    result=$(watched)
    [[ "$result" =~ ^\[(-?[0-9]+)\]\ \|\ saved\ pending.*\ saved\ pending.*saved\ \|\ ([0-9]+)$ ]] ||
      fail "the text moved or was not saved twice (first paragraph's tops | save states | characters a line): $result"
    (( BASH_REMATCH[2] >= 45 )) || fail "a line holds only ${BASH_REMATCH[2]} characters: $result"
    stored=$(sqlite3 "$data/quillmere.db" "SELECT content FROM chapters")
    [[ "$stored" == *"Había una vez y el faro se encendió otra vez."* ]] || fail "typed text not stored: '$stored'"
    echo "watched: $result"
    artifacts="$here/../../test-artifacts"
    mkdir -p "$artifacts"
    timeout 20 import -window "$wid" "$artifacts/window-still-text-800x600.png" || fail "no screenshot"
    ;;
  first_paint)
    # The window's frames from the moment it is mapped until the dashboard shows. A first start
    # draws no light frame (the toolkit's grey, a white web view). After a dark theme was stored,
    # every frame of the next start is in that theme from the very first: its background is the
    # most common colour of each, none is light, and none shows the default blue (#2196f3) of a
    # spinner or button drawn before the theme was applied.
    grab() {  # grab <dir> <answer>: grabs until the scenario has answered, then for 1.5 s more
      local n=0 wid until=""
      mkdir -p "$1"
      wid=$(window_id)
      for _ in $(seq 1 400); do
        timeout 10 import -silent -window "$wid" "$1/$(printf %04d $n).png" 2>/dev/null && n=$((n + 1))
        if [[ -z $until ]] && grep -q "^eval: \"$2" "$home/out"; then until=$(($(date +%s%N) / 1000000 + 1500)); fi
        [[ -n $until ]] && (($(date +%s%N) / 1000000 > until)) && break
      done
      ((n >= 3)) || fail "only $n frames grabbed"
    }
    light() { convert "$1" -colorspace Gray -threshold 85% -format '%[fx:mean]' info:; }
    frames=$home/frames
    start
    grab "$frames/first" stored
    for f in "$frames"/first/*.png; do
      awk -v l="$(light "$f")" 'BEGIN { exit !(l < 0.05) }' || fail "a light frame on the first start: $(basename "$f")"
    done
    "$send_close" "$(window_id)"
    ended_within 6 || fail "the first run did not end"
    start
    grab "$frames/next" found
    grep -q '^eval: "found #0d0b14"' "$home/out" || fail "the stored theme was not applied: $(grep '^eval' "$home/out")"
    for f in "$frames"/next/*.png; do
      top=$(convert "$f" -format %c histogram:info:- | sort -rn | head -n 1 | grep -o '#[0-9A-F]\{6\}')
      blue=$(convert "$f" -fuzz 6% -fill '#ff00ff' -opaque '#2196f3' -fill black +opaque '#ff00ff' \
        -fill white -opaque '#ff00ff' -format '%[fx:round(mean * w * h)]' info:)
      [[ $top == "#0D0B14" ]] || fail "$(basename "$f") is mostly $top, not the theme's #0D0B14"
      awk -v l="$(light "$f")" 'BEGIN { exit !(l < 0.05) }' || fail "$(basename "$f") is light"
      ((blue < 20)) || fail "$(basename "$f") has $blue pixels of the default blue"
    done
    last=$(ls "$frames"/next/*.png | tail -n 1)
    awk -v l="$(light "$last")" 'BEGIN { exit !(l > 0.001) }' || fail "the dashboard's text never showed"
    artifacts="$here/../../test-artifacts"
    mkdir -p "$artifacts"
    montage "$frames"/next/*.png -tile x1 -geometry 200x150+2+2 -background '#444' "$artifacts/window-first-paint.png" 2>/dev/null
    echo "frames: $(ls "$frames"/first | wc -l) on the first start, $(ls "$frames"/next | wc -l) on the next"
    ;;
  *) fail "no such scenario" ;;
esac
echo "window scenario $name passed"
