#!/usr/bin/env bash
# Installs what is missing, fetches the fonts and builds with the given preset (default: ci).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
bash scripts/setup.sh
bash scripts/fetch_fonts.sh "build/fonts"
cmake --preset "$preset"
cmake --build --preset "$preset"
