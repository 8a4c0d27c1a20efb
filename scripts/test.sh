#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# lint, format and type checks of the pages, host tests (CTest, with the real window under Xvfb),
# page tests (Vitest), end-to-end tests
# (headless Chromium against the loopback test host) and the host tests again under
# ThreadSanitizer, then under AddressSanitizer with UndefinedBehaviorSanitizer.
#
# On a machine with cores to spare, steps that do not get in each other's way run side by side:
# the static checks (at a lower priority) with the page tests, and the two sanitizer
# builds (at the lowest) in the background from the start, filling what the tests leave idle.
# Each step's output is kept in test-artifacts/steps/ and printed under its name when it ends.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/setup.sh --tests || { echo "setup failed"; exit 1; }
echo "=== set-up: $((SECONDS - started)) s"

cores=$(nproc)
# Below four cores the steps run one after another, each with the whole machine; QM_TEST_SERIAL=1
# asks for that on any machine (on one shared with other heavy work, side by side may not pay).
side_by_side=$((cores >= 4 && ${QM_TEST_SERIAL:-0} == 0))
logs=test-artifacts/steps
rm -rf "$logs"
mkdir -p "$logs"
failed=()
passed=()
finished() { # name status seconds
  if (($2 == 0)); then passed+=("$1"); else failed+=("$1"); echo "=== $1 FAILED"; fi
  echo "=== $1: $3 s"
}
step() {
  local name=$1; shift
  local t0=$SECONDS
  echo "=== $name"
  "$@"
  finished "$name" $? $((SECONDS - t0))
}
# together name function [name function ...]: the steps at the same time, each one's output in
# its own file, printed in the order given as each ends.
together() {
  if ((!side_by_side)); then
    while (($#)); do step "$1" "$2"; shift 2; done
    return
  fi
  local names=() fns=() pids=() i
  while (($#)); do
    names+=("$1"); fns+=("$2")
    ( t0=$SECONDS; "$2" >"$logs/$2.log" 2>&1; status=$?; echo $((SECONDS - t0)) >"$logs/$2.time"; exit $status ) &
    pids+=($!)
    shift 2
  done
  for i in "${!names[@]}"; do
    wait "${pids[$i]}"
    local status=$?
    echo "=== ${names[$i]}"
    cat "$logs/${fns[$i]}.log"
    finished "${names[$i]}" $status "$(cat "$logs/${fns[$i]}.time")"
  done
}

# A display for the window tests: ours when there is none.
if [[ -z "${DISPLAY:-}" ]]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # A window manager, so that full screen and close requests behave as on a desktop.
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  trap 'kill $wm_pid $xvfb_pid 2>/dev/null' EXIT
  for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
# WebKit under a virtual display without GPU: software rendering.
export WEBKIT_DISABLE_DMABUF_RENDERER=1 LIBGL_ALWAYS_SOFTWARE=1

# The host tests under the sanitizers: their builds (host_tests only, from scratch) need nothing
# the other steps make, so on a wide machine they start now, below every test in priority.
sanitized_build() { # folder sanitizers jobs
  cmake -S . -B "$1" -DQM_SANITIZE="$2" -DQM_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$1" -j"$3" --target host_tests
}
declare -A sanitizer_pid=()
if ((side_by_side)); then
  for kind in tsan asan; do
    sanitizers=thread
    [[ $kind == asan ]] && sanitizers=address,undefined
    (
      renice -n 15 -p $BASHPID >/dev/null
      t0=$SECONDS
      sanitized_build "build-$kind" "$sanitizers" $((cores / 2)) >"$logs/build-$kind.log" 2>&1
      status=$?
      echo $((SECONDS - t0)) >"$logs/build-$kind.time"
      exit $status
    ) &
    sanitizer_pid[$kind]=$!
  done
fi
# The build of one kind: waited for when it runs in the background, made here otherwise.
sanitizer_ready() { # kind sanitizers
  if [[ -n "${sanitizer_pid[$1]:-}" ]]; then
    wait "${sanitizer_pid[$1]}"
    local status=$?
    echo "(built in the background in $(cat "$logs/build-$1.time") s)"
    ((status == 0)) || cat "$logs/build-$1.log"
    return $status
  fi
  sanitized_build "build-$1" "$2" "$cores"
}

check_host() { nice -n 5 scripts/check-host.sh; }
lint() { nice -n 5 npm run --silent lint; }
format() { nice -n 5 npm run --silent format:check; }
types() { nice -n 5 npm run --silent typecheck; }
host_tests() { ctest --test-dir build --output-on-failure -j"$cores"; }
page_tests() { npx vitest run; }
together \
  "host format and checks (clang-format, clang-tidy)" check_host \
  "page lint (eslint)" lint \
  "page format (prettier)" format \
  "types of the pages, their tests and the build configuration (tsc)" types \
  "page tests (vitest)" page_tests
# The real window's scenarios type keys and time closes: they run with nothing beside them (run
# side by side with the steps above on a loaded machine, three of them lost keystrokes or time).
step "host tests (ctest)" host_tests
if [[ -f vitest.e2e.config.ts ]]; then
  step "end-to-end tests (chromium)" env QM_TESTHOST="$PWD/build/quillmere-testhost" npx vitest run -c vitest.e2e.config.ts
fi
tsan() {
  sanitizer_ready tsan thread &&
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/host/tsan.supp" build-tsan/host_tests --gtest_brief=1
}
step "host tests under ThreadSanitizer" tsan
# Memory errors, leaks and undefined behaviour (signed overflow, misaligned or null access, bad
# casts): the first report ends the run.
asan() {
  sanitizer_ready asan address,undefined &&
    ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      build-asan/host_tests --gtest_brief=1
}
step "host tests under AddressSanitizer and UndefinedBehaviorSanitizer" asan

echo
echo "groups: ${#passed[@]} passed, ${#failed[@]} failed, $((SECONDS - started)) s in all"
for f in "${failed[@]}"; do echo "  failed: $f"; done
((${#failed[@]} == 0))
