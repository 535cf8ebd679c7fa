#!/usr/bin/env bash
# The example application (examples/widget_host) built as a project of one's own builds against the module,
# and run: against the package installed from the `ci` build (scripts/build.sh ci first; nothing of the
# module is built again), then with this repository as a subdirectory (the module's libraries are built
# again, in that project's build, with that project's flags); FetchContent is configured only. Each build is
# run for a few seconds under a virtual display: its window must show the module's directory page, and after
# a click into the module and Escape (leaving from the first page) it must print the usage counters and end
# with exit code 0. Everything goes under build/example/.
# Usage: scripts/example.sh                   all of it
#        scripts/example.sh build             only the two builds (the test command runs them beside the
#                                             asan tests)
#        scripts/example.sh check             only the runs and the FetchContent configure, of the builds
#                                             made before
#        scripts/example.sh run BINARY SHOT   one run of a built example (needs a display), its screenshot
#                                             saved in SHOT
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
out=build/example

# One run of the example on the current display, in a process of its own (scripts/example.sh run).
run_example() {
  local binary=$1 shot=$2
  log=$(mktemp)
  "$binary" '{"startingPage":"directory"}' >"$log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^PLYX module example$' | head -1) || true
  [ -n "$window" ] || { echo "example: no window"; cat "$log"; return 1; }
  # The directory page inside the host's window: its blue and green titles and cards.
  local blue=0 green=0
  for _ in $(seq 120); do
    if grep -q '^configuration accepted$' "$log" && import -silent -window "$window" "$shot" 2>/dev/null; then
      blue=$(convert "$shot" -fuzz 3% -fill black -opaque '#3E66B9' -fill white +opaque black \
        -format '%[fx:round((1-mean)*w*h)]' info:)
      green=$(convert "$shot" -fuzz 3% -fill black -opaque '#3CC0A9' -fill white +opaque black \
        -format '%[fx:round((1-mean)*w*h)]' info:)
      [ "$blue" -ge 1000 ] && [ "$green" -ge 1000 ] && break
    fi
    sleep 0.5
  done
  if [ "$blue" -lt 1000 ] || [ "$green" -lt 1000 ]; then
    echo "example: the window does not show the module's directory page ($blue blue, $green green pixels; $shot)"
    cat "$log"
    return 1
  fi
  # The user clicks into the module (beside the cards), which takes the keyboard from the host's window, and
  # presses Escape: the first page leaves the module.
  local module
  module=$(xdotool search --pid "$pid" --name '^PLYX SDK Module$' | head -1) || true
  xdotool mousemove --window "$window" 20 500 click 1
  for _ in $(seq 40); do [ "$(xdotool getwindowfocus)" = "$module" ] && break; sleep 0.25; done
  xdotool key Escape
  for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  local code=0
  if kill -0 "$pid" 2>/dev/null; then
    echo "example: still running after Escape"
    code=1
  else
    wait "$pid" || code=$?
  fi
  if ! grep -qx 'usage counters: {"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0}' "$log" \
    || [ "$code" -ne 0 ]; then
    echo "example: no usage counters printed on leaving, or exit code $code"
    cat "$log"
    return 1
  fi
  echo "example: $binary showed the module and printed the counters on leaving"
}

if [ "${1:-}" = run ]; then
  run_example "$2" "$3"
  exit
fi

run() { xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/example.sh run "$1" "$2"; }
# A command whose output is kept in a log, shown only when it fails.
quietly() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; echo "example: failed: $*"; exit 1; }
}
# Each step's wall time, for the test command's time budget.
step() { echo "example: $1 took $((SECONDS - started)) s"; started=$SECONDS; }
started=$SECONDS
mkdir -p "$out"

phase=${1:-all}
case "$phase" in all | build | check) ;; *) echo "usage: scripts/example.sh [build|check|run BINARY SHOT]" >&2; exit 2 ;; esac
subdirectory_steps() { tail -1 "$out/subdirectory.log" | sed -n 's|^\[[0-9]*/\([0-9]*\)\].*|\1|p'; }

if [ "$phase" != check ]; then
  # 1. Against the package installed from the ci build.
  rm -rf "$out/prefix" "$out/package"
  cmake --install build/ci --prefix "$out/prefix" >/dev/null
  quietly "$out/package.log" cmake -S examples/widget_host -B "$out/package" -G Ninja -DPLYX_EXAMPLE_MODULE=package \
    -DCMAKE_PREFIX_PATH="$repo/$out/prefix"
  quietly "$out/package.log" cmake --build "$out/package"
  step "installing the package and building the example against it"
  # 2. With the repository as a subdirectory: the module's libraries and the example, nothing else.
  quietly "$out/subdirectory.log" cmake -S examples/widget_host -B "$out/subdirectory" -G Ninja \
    -DPLYX_EXAMPLE_MODULE=subdirectory -DPLYX_SOURCE_DIR="$repo"
  quietly "$out/subdirectory.log" cmake --build "$out/subdirectory" --target plyx_widget_host
  step "building the module and the example as one project ($(subdirectory_steps) steps)"
fi

if [ "$phase" != build ]; then
  run "$out/package/plyx_widget_host" "$out/package.png"
  step "running the example built against the package"
  run "$out/subdirectory/plyx_widget_host" "$out/subdirectory.png"
  step "running the example built with the module as a subdirectory"
  # 3. FetchContent of this repository's last commit: configured only (the build is the one above).
  rm -rf "$out/fetch"
  quietly "$out/fetch.log" cmake -S examples/widget_host -B "$out/fetch" -G Ninja -DPLYX_EXAMPLE_MODULE=fetch \
    -DPLYX_GIT_REPOSITORY="$repo" -DPLYX_GIT_TAG="$(git rev-parse HEAD)" -DPLYX_FONTS_DIR="$repo/build/fonts"
  step "configuring the module through FetchContent from $(git rev-parse --short HEAD)"
fi
