#!/usr/bin/env bash
# Speaks one cue clip: espeak-ng says the words, sox evens the level and adds a little silence, ffmpeg
# writes the MP3.
# Usage: make_cue.sh OUT.mp3 "words"
set -euo pipefail
out=$1
words=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
espeak-ng -v en-us -s 150 -w "$work/voice.wav" "$words"
sox "$work/voice.wav" -r 22050 -c 1 "$work/even.wav" norm -1 pad 0.1 0.2
mkdir -p "$(dirname "$out")"
ffmpeg -nostdin -hide_banner -loglevel error -y -i "$work/even.wav" -map_metadata -1 -codec:a libmp3lame -b:a 64k "$out"
