#!/usr/bin/env bash
# The main job: the host application against the fixture backend. With a display it opens the module in a
# window (close it to end); without one it runs under xvfb-run and saves screenshots in build/screenshots/:
# the splash page before any configuration, then the page the backend's configuration names.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the demo runs: the host, the fixture backend and the sample media it serves (no tests, no
# benchmarks; scripts/test.sh builds those).
bash scripts/build.sh ci plyx_host plyx_fixture_backend plyx_fixture_media >&2
bin=build/ci
key=${PLYX_DEMO_API_KEY:-demo-key}
shots=build/screenshots
mkdir -p "$shots"

# The fixture backend on a free port; its first line is the port.
coproc BACKEND { exec "$bin/fixture_backend/plyx_fixture_backend" --port 0 --api-key "$key" --watch-stdin; }
trap 'kill "$BACKEND_PID" 2>/dev/null || true' EXIT
read -r port <&"${BACKEND[0]}"
echo "fixture backend on 127.0.0.1:$port" >&2
config=$(printf '{"fetchConfiguration":true,"apiKey":"%s","userId":"demo-user","apiBaseUrl":"http://127.0.0.1:%s"}' "$key" "$port")

if [ -n "${DISPLAY:-}" ]; then
  # The configuration arrives after two seconds, so the splash page shows first.
  (sleep 2; echo "$config") | "$bin/host/plyx_host" --trace
  exit 0
fi

run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/host/plyx_host" --trace "$@"; }
run --screenshot "$shots/1-splash.png" --screenshot-after-ms 1500 --quit-after-ms 2000 </dev/null
(sleep 1; echo "$config") | run --screenshot "$shots/2-configured.png" --screenshot-after-ms 3500 --quit-after-ms 4000
echo "screenshots in $shots" >&2
