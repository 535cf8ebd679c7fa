#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan; CMake preset "fuzz") and runs each for a bounded time,
# all targets side by side. A crash, a sanitizer report or an unexpected error kind fails the run; the input
# that caused it is kept in build/fuzz/findings/.
#
#   bash scripts/fuzz.sh [seconds per target] [target ...]
#
# Default: 20 seconds for every target (what CI runs). For a longer hunt, e.g. an hour each:
#   bash scripts/fuzz.sh 3600
# Inputs that reach new code are kept in build/fuzz/corpus/<target>/ and reused by the next run; the seeds in
# fuzz/corpus/<target>/ are never changed. PLYX_FUZZ_SKIP_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(configuration_intake api_records workout_records api_response second_client_response)

if [ "${PLYX_FUZZ_SKIP_BUILD:-0}" != "1" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

build=build/fuzz
mkdir -p "$build/findings" "$build/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

declare -A pids
for target in "${targets[@]}"; do
  binary="$build/fuzz/plyx_fuzz_$target"
  [ -x "$binary" ] || { echo "no fuzz target '$target' ($binary)" >&2; exit 2; }
  mkdir -p "$build/corpus/$target"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" "fuzz/corpus/$target" \
    >"$build/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz $target: no finding in ${seconds}s (${runs:-?} inputs)"
  else
    failed=1
    echo "fuzz $target: FINDING (log: $build/logs/$target.log)" >&2
    grep -E 'FINDING|ERROR|SUMMARY|runtime error|Test unit written' "$build/logs/$target.log" >&2 || tail -40 "$build/logs/$target.log" >&2
  fi
done
exit $failed
