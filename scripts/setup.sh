#!/usr/bin/env bash
# Installs what is missing, then builds the pages and the host.
#   scripts/setup.sh [--tests]   (--tests also installs what the tests need)
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/packages.txt)
[[ "${1:-}" == "--tests" ]] && lists+=(scripts/test-packages.txt)

missing=()
for pkg in $(grep -hv '^#' "${lists[@]}"); do
  # node and npm may come from elsewhere than Debian's packages
  if [[ "$pkg" == nodejs || "$pkg" == npm ]] && command -v "${pkg/nodejs/node}" >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then missing+=("$pkg"); fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -d node_modules ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund
fi
if [[ "${1:-}" == "--tests" ]]; then
  # The test command checks the types in a step of its own: the pages are only bundled here.
  npx vite build
  node scripts/check-pages.mjs
else
  npm run build
fi

# The test command builds the host's own code with warnings as errors, as CI does.
werror=OFF
[[ "${1:-}" == "--tests" ]] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=$werror >/dev/null
cmake --build build -j"$(nproc)"
