#!/usr/bin/env bash
# Draws the module's raster pictures with ImageMagick.
# Usage: make_pictures.sh CONVERT OUTDIR   (CONVERT: the ImageMagick convert program)
set -euo pipefail
convert=$1
out=$2
mkdir -p "$out"

# A directory card picture: a soft two-tone background and a simple figure with its card motif.
"$convert" -size 600x400 gradient:'#3E66B9'-'#7F9BD6' \
  -fill '#FFFFFF' -stroke none \
  -draw "roundrectangle 340,90 500,330 18,18" \
  -fill '#3E66B9' -draw "roundrectangle 385,70 455,110 10,10" \
  -stroke '#3E66B9' -strokewidth 10 -fill none \
  -draw "polyline 370,210 405,245 470,170" \
  -draw "line 370,290 470,290" \
  -stroke '#FFFFFF' -strokewidth 18 \
  -draw "line 180,170 180,270" -draw "line 180,270 140,350" -draw "line 180,270 220,350" \
  -draw "line 120,200 180,185" -draw "line 180,185 250,150" \
  -stroke none -fill '#FFFFFF' -draw "circle 180,120 180,150" \
  -strip "PNG32:$out/assessments_thumbnail.png"

"$convert" -size 600x400 gradient:'#38BFA7'-'#8ADCCB' \
  -stroke '#FFFFFF' -strokewidth 18 -fill none \
  -draw "line 300,160 300,260" -draw "line 300,260 230,350" -draw "line 300,260 400,330" \
  -draw "line 300,185 200,120" -draw "line 300,185 400,120" \
  -stroke none -fill '#FFFFFF' -draw "circle 300,105 300,137" \
  -fill '#EAF9F6' -draw "roundrectangle 440,60 560,110 20,20" \
  -fill '#38BFA7' -draw "rectangle 470,80 530,90" -draw "rectangle 495,68 505,102" \
  -strip "PNG32:$out/prescriptions_thumbnail.png"

# The small logo: the letters P L Y X as strokes in navy on transparent.
"$convert" -size 160x60 xc:none -stroke '#172957' -strokewidth 8 -fill none \
  -draw "path 'M 8,52 L 8,8 L 24,8 A 11,11 0 0 1 24,30 L 8,30'" \
  -draw "line 46,8 46,48" \
  -stroke none -fill '#172957' -draw "rectangle 42,48 72,56" -stroke '#172957' -fill none \
  -draw "polyline 80,8 94,28 108,8" -draw "line 94,28 94,52" \
  -draw "line 122,8 150,52" -draw "line 150,8 122,52" \
  -strip "PNG32:$out/plyx_logo_small.png"
