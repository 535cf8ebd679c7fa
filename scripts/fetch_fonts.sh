#!/usr/bin/env bash
# Puts the upright Montserrat TTF files (weights 100-900), the ones the module ships, into DESTDIR.
# Usage: scripts/fetch_fonts.sh DESTDIR
# Safe to run again: does nothing when all files are already there.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DESTDIR" >&2
  exit 2
fi
dest=$1
package="@expo-google-fonts/montserrat@${MONTSERRAT_VERSION:-0.4.2}"

styles=(100Thin 200ExtraLight 300Light 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold 900Black)
files=()
for s in "${styles[@]}"; do
  files+=("Montserrat_${s}.ttf")
done

missing=0
for f in "${files[@]}"; do
  [ -s "$dest/$f" ] || missing=1
done
if [ "$missing" -eq 0 ]; then
  echo "Montserrat fonts already in $dest"
  exit 0
fi

command -v npm >/dev/null 2>&1 || { echo "npm is needed to fetch the fonts (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package" >/dev/null)
tar -xzf "$work"/*.tgz -C "$work"

mkdir -p "$dest"
for f in "${files[@]}"; do
  src=$(find "$work/package" -name "$f" -print -quit)
  if [ -z "$src" ]; then
    echo "$f is missing from $package" >&2
    exit 1
  fi
  cp "$src" "$dest/$f"
done
cp "$work/package/LICENSE_FONT" "$dest/Montserrat_LICENSE.txt" 2>/dev/null || true
echo "Montserrat fonts copied to $dest (${#files[@]} files)"
