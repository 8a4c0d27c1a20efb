#!/usr/bin/env bash
# Installs what is missing, builds everything and starts Quillmere.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/quillmere
