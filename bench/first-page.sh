#!/usr/bin/env bash
# What the first page costs: the scripts the dashboard fetches (raw and gzip), then the start-up
# of the real window (bench/startup.sh: process start to the first page loaded, peak memory).
#   bench/first-page.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
node bench/first-page-size.mjs "$build"
echo
bench/startup.sh "$build" "${2:-5}"
