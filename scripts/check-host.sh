#!/usr/bin/env bash
# The host's C++ checks: clang-format (.clang-format) on every host, test and benchmark source,
# then clang-tidy (.clang-tidy) on the host's own code with the compile commands of build/.
#   scripts/check-host.sh [build-dir]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
  'host/*.cpp' 'host/*.hpp' 'tests/host/*.cpp' 'tests/host/*.hpp' 'tests/window/*.cpp' 'tests/window/*.c' 'bench/*.cpp')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || { echo "clang-format: run clang-format -i on the files above"; status=1; }

[[ -f "$build/compile_commands.json" ]] || { echo "no $build/compile_commands.json: build first"; exit 1; }
echo "clang-tidy: host/"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/host/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$build/clang-tidy.log"
tidy=${PIPESTATUS[0]}
if grep -qE '(warning|error): ' "$build/clang-tidy.log" || ((tidy != 0)); then
  grep -E '(warning|error): ' "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found problems (full output in $build/clang-tidy.log)"
  status=1
fi
exit $status
