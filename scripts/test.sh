#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs, builds (warnings are errors), runs every test under a
# virtual display, checks the sources' formatting and qmllint, builds and runs the example application as
# another project would (against the installed package and with the repository as a subdirectory), then the
# tests again with AddressSanitizer and UBSan, and the fuzz targets.
#
# The slow builds go on in the background, at the lowest priority, while tests run: the asan build beside the
# ci tests, the example's builds and the fuzz build beside the asan tests. The tests hold on a loaded machine,
# and their one-at-a-time host flows leave most of it idle. A background build's output is shown when it
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every run starts from an empty cache, as on a new machine (each test process also makes its own).
export XDG_CACHE_HOME
XDG_CACHE_HOME=$(mktemp -d)
background=
trap '[ -z "$background" ] || kill -- -"$background" 2>/dev/null || true; rm -rf "$XDG_CACHE_HOME"' EXIT
asan=1
[ "${PLYX_SKIP_ASAN:-0}" != "1" ] || asan=0

# Runs "$@" in the background at the lowest priority, in a process group of its own (so that an early exit
# stops all of it), its output in build/background/$1.log.
start_background() {
  local name=$1
  shift
  mkdir -p build/background
  setsid nice -n 19 "$@" >"build/background/$name.log" 2>&1 &
  background=$!
  background_name=$name
}
finish_background() {
  if ! wait "$background"; then
    cat "build/background/$background_name.log"
    echo "test: the background step '$background_name' failed" >&2
    exit 1
  fi
  background=
}
in_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

bash scripts/build.sh ci
if [ $asan = 1 ]; then
  start_background asan-build bash scripts/build.sh asan
fi
in_display ctest --preset ci
bash scripts/lint.sh build/ci
if [ $asan = 1 ]; then
  finish_background
fi

start_background example-and-fuzz-builds bash -c 'bash scripts/example.sh build && cmake --preset fuzz >/dev/null &&
  cmake --build --preset fuzz'
if [ $asan = 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 in_display ctest --preset asan
fi
finish_background
grep '^example:' build/background/example-and-fuzz-builds.log
bash scripts/example.sh check

# Every fuzz target for 20 s, side by side (clang build with ASan + UBSan included).
PLYX_FUZZ_SKIP_BUILD=1 bash scripts/fuzz.sh 20
