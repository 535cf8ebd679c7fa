#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs, builds (warnings are errors), runs every test under a
# virtual display, checks the sources' formatting and qmllint, builds and runs the example application as
# another project would (against the installed package and with the repository as a subdirectory), then the
# tests again with AddressSanitizer and UBSan, and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every run starts from an empty cache, as on a new machine (each test process also makes its own).
export XDG_CACHE_HOME
XDG_CACHE_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
bash scripts/build.sh ci
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci
bash scripts/lint.sh build/ci
bash scripts/example.sh

if [ "${PLYX_SKIP_ASAN:-0}" != "1" ]; then
  bash scripts/build.sh asan
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan
fi

# Every fuzz target for 20 s, side by side (clang build with ASan + UBSan included).
bash scripts/fuzz.sh 20
