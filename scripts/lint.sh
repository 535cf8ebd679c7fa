#!/usr/bin/env bash
# The source checks that CI enforces: clang-format and qmlformat leave every file as it is, no folder of the
# module's library includes one above it, and qmllint has nothing to say about the QML modules.
# Usage: lint.sh [BUILD_DIR] (the build directory is needed for qmllint only; without one that check is
# skipped).
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-}
failed=0

mapfile -t cpp_files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${cpp_files[@]}" 2>/tmp/plyx_clang_format.$$; then
  echo "clang-format would change these files:"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/plyx_clang_format.$$ | cut -d: -f1 | sort -u
  failed=1
fi
rm -f /tmp/plyx_clang_format.$$

# The folders of the module's library are layers, bottom to top; a file includes only from its own folder's
# layer or one below it (features may include one another).
layers=(utils persistence services theme common_widgets features)
for ((i = 0; i < ${#layers[@]}; i++)); do
  above=("${layers[@]:i+1}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern="#include \"($(IFS='|'; echo "${above[*]}"))/"
  if grep -rnE "$pattern" "plyx_components/src/${layers[i]}"; then
    echo "^ ${layers[i]}/ includes a layer above it"
    failed=1
  fi
done

qmlformat=/usr/lib/qt6/bin/qmlformat
mapfile -t qml_files < <(git ls-files '*.qml')
# qmlformat 6.4 drops the value of `pragma ComponentBehavior: Bound`; the comparison puts it back.
for file in "${qml_files[@]}"; do
  if ! "$qmlformat" "$file" | sed 's/^pragma ComponentBehavior$/pragma ComponentBehavior: Bound/' | cmp -s - "$file"; then
    echo "qmlformat would change $file"
    failed=1
  fi
done

if [ -n "$build_dir" ]; then
  warnings=$(cmake --build "$build_dir" --target all_qmllint 2>&1 | grep -E '^(Warning|Error)' || true)
  if [ -n "$warnings" ]; then
    echo "qmllint:"
    echo "$warnings"
    failed=1
  fi
fi

exit $failed
