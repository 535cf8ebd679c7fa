#!/usr/bin/env bash
# Installs what is missing, fetches the fonts and builds with the given preset (default: ci): everything, or
# only the given targets and what they need.
# Usage: scripts/build.sh [PRESET [TARGET...]]
#   scripts/build.sh ci                                  every library, program, test and benchmark
#   scripts/build.sh ci plyx_host plyx_fixture_backend   the host and the fixture backend only
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
targets=("${@:2}")
bash scripts/setup.sh
bash scripts/fetch_fonts.sh "build/fonts"
cmake --preset "$preset"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build --preset "$preset" --target "${targets[@]}"
else
  cmake --build --preset "$preset"
fi
