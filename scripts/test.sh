#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# lint, format and type checks of the pages, host tests (CTest, with the real window under Xvfb),
# page tests (Vitest), end-to-end tests
# (headless Chromium against the loopback test host) and the host tests again under
# ThreadSanitizer, then under AddressSanitizer with UndefinedBehaviorSanitizer.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/setup.sh --tests || { echo "setup failed"; exit 1; }
echo "=== set-up took $((SECONDS - started)) s"

mkdir -p test-artifacts
failed=()
passed=()
step() {
  local name=$1; shift
  local t0=$SECONDS
  echo "=== $name"
  if "$@"; then passed+=("$name"); else failed+=("$name"); echo "=== $name FAILED"; fi
  echo "=== $name: $((SECONDS - t0)) s"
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

step "host format and checks (clang-format, clang-tidy)" scripts/check-host.sh
step "page lint (eslint)" npm run --silent lint
step "page format (prettier)" npm run --silent format:check
step "types of the pages, their tests and the build configuration (tsc)" npm run --silent typecheck
step "host tests (ctest)" ctest --test-dir build --output-on-failure -j"$(nproc)"
step "page tests (vitest)" npx vitest run
if [[ -f vitest.e2e.config.ts ]]; then
  step "end-to-end tests (chromium)" env QM_TESTHOST="$PWD/build/quillmere-testhost" npx vitest run -c vitest.e2e.config.ts
fi
tsan() {
  cmake -S . -B build-tsan -DQM_SANITIZE=thread -DQM_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build-tsan -j"$(nproc)" --target host_tests &&
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/host/tsan.supp" build-tsan/host_tests --gtest_brief=1
}
step "host tests under ThreadSanitizer" tsan
# Memory errors, leaks and undefined behaviour (signed overflow, misaligned or null access, bad
# casts): the first report ends the run.
asan() {
  cmake -S . -B build-asan -DQM_SANITIZE=address,undefined -DQM_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build-asan -j"$(nproc)" --target host_tests &&
    ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      build-asan/host_tests --gtest_brief=1
}
step "host tests under AddressSanitizer and UndefinedBehaviorSanitizer" asan

echo
echo "groups: ${#passed[@]} passed, ${#failed[@]} failed, $((SECONDS - started)) s in all"
for f in "${failed[@]}"; do echo "  failed: $f"; done
((${#failed[@]} == 0))
