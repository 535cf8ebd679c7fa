#!/usr/bin/env bash
# Generates the fixture backend's sample media into OUTDIR:
#   exercise videos  squat lunge plank stretch bridge pushup .mp4  (360x640, 20 fps, 3 s, seamless loop)
#                    hold.mp4                                      (the same, 7.5 s: a length in part-seconds)
#                    big.mp4                                       (640x360, 25 fps, 10 s, for benchmarks)
#   pictures         squat lunge plank stretch bridge pushup .jpg, thumbnail_1.jpg, thumbnail_2.jpg,
#                    infographic.png, body_front.png
#   spoken cues      cue_name cue_tip squat_name lunge_name form_tip .mp3
# Videos are H.264 (yuv420p) in MP4 with the index first (+faststart), without sound.
#
# Usage: make_media.sh [--force] OUTDIR
# Files already present are kept, unless this script changed since they were made (or --force).
# Output is byte-for-byte reproducible with the same tool versions (single-threaded encoders,
# no time stamps or encoder tags).
set -euo pipefail

force=0
if [[ ${1:-} == --force ]]; then force=1; shift; fi
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [--force] OUTDIR" >&2
  exit 2
fi
out=$1

for tool in ffmpeg ffprobe convert sox espeak-ng fc-match sha256sum; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_media.sh: '$tool' is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

mkdir -p "$out"
stamp="$out/.make_media.stamp"
script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)
if [[ ! -f $stamp || $(cat "$stamp") != "$script_hash" ]]; then force=1; fi

font=$(fc-match -f '%{file}' 'DejaVu Sans:style=Bold')
if [[ ! -f $font ]]; then
  echo "make_media.sh: no font found (fonts-dejavu-core)" >&2
  exit 1
fi

work=$(mktemp -d "$out/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

ff=(ffmpeg -hide_banner -nostdin -loglevel error -y)
# Reproducible output: one encoder thread, no encoder tags, no metadata.
ff_exact=(-threads 1 -fflags +bitexact -flags +bitexact -map_metadata -1)

made=()

# wanted NAME: true when NAME has to be (re)made; the maker writes $work/NAME, publish moves it.
wanted() {
  made+=("$1")
  [[ $force == 1 || ! -s $out/$1 ]]
}
publish() { mv -f "$work/$1" "$out/$1"; }

# Checks a made video: H.264, yuv420p, the index ("moov") before the data ("mdat").
check_video() {
  local file=$1 probe
  probe=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,pix_fmt -of csv=p=0 "$file")
  if [[ $probe != "h264,yuv420p" ]]; then
    echo "make_media.sh: $file is '$probe', not h264,yuv420p" >&2
    exit 1
  fi
  local head
  head=$(head -c 4096 "$file" | LC_ALL=C tr -c '[:lower:]' '.')
  if [[ $head != *moov* || ${head%%moov*} == *mdat* ]]; then
    echo "make_media.sh: $file does not start with its index" >&2
    exit 1
  fi
}

# exercise_video NAME LABEL BACKGROUND ACCENT BODY_WxH BODY_X BODY_Y HEAD_X HEAD_Y [SECONDS]
# A light "body" and an accent "head" move along expressions in which S goes 0 -> 1 -> 0 over the
# loop and W is one full sine wave, so the last frame leads smoothly into the first.
exercise_video() {
  local name=$1 label=$2 bg=$3 accent=$4 body=$5 bx=$6 by=$7 hx=$8 hy=$9
  wanted "$name.mp4" || return 0
  local d=${10:-3} r=20
  local s="((1-cos(2*PI*t/$d))/2)" w="sin(2*PI*t/$d)"
  bx=${bx//S/$s}; by=${by//S/$s}; hx=${hx//S/$s}; hy=${hy//S/$s}
  bx=${bx//W/$w}; by=${by//W/$w}; hx=${hx//W/$w}; hy=${hy//W/$w}
  "${ff[@]}" \
    -f lavfi -i "color=c=$bg:s=360x640:r=$r:d=$d" \
    -f lavfi -i "color=c=0xF2F2F2:s=$body:r=$r:d=$d" \
    -f lavfi -i "color=c=$accent:s=64x64:r=$r:d=$d" \
    -f lavfi -i "color=c=$accent:s=360x8:r=$r:d=$d" \
    -filter_complex "\
[0]drawbox=x=20:y=586:w=320:h=4:color=white@0.5:t=fill[floor];\
[floor][1]overlay=x='$bx':y='$by'[a];\
[a][2]overlay=x='$hx':y='$hy'[b];\
[b][3]overlay=x='-W+W*t/$d':y=H-8[c];\
[c]drawtext=fontfile=$font:text=$label:fontsize=44:fontcolor=white:x=(w-tw)/2:y=48,\
drawtext=fontfile=$font:text='%{eif\:n+1\:d}':fontsize=22:fontcolor=white@0.7:x=w-tw-16:y=h-44,\
format=yuv420p" \
    -c:v libx264 -preset veryfast -crf 28 -g $r -an -movflags +faststart "${ff_exact[@]}" \
    "$work/$name.mp4"
  check_video "$work/$name.mp4"
  publish "$name.mp4"
}

# The picture of an exercise: the frame of its video at the deepest point of the movement.
exercise_picture() {
  local name=$1
  wanted "$name.jpg" || return 0
  "${ff[@]}" -ss 1.5 -i "$out/$name.mp4" -frames:v 1 -q:v 4 -update 1 "${ff_exact[@]}" "$work/$name.jpg"
  publish "$name.jpg"
}

# spoken_clip NAME TEXT: espeak-ng speech, trimmed and normalised by sox (-R: repeatable dither),
# encoded to MP3.
spoken_clip() {
  local name=$1 text=$2
  wanted "$name.mp3" || return 0
  espeak-ng -v en-us -s 150 -w "$work/$name.raw.wav" "$text"
  sox -R "$work/$name.raw.wav" "$work/$name.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
    norm -1 pad 0.05 0.15
  "${ff[@]}" -i "$work/$name.wav" -ac 1 -ar 22050 -c:a libmp3lame -b:a 48k \
    -id3v2_version 0 -write_id3v1 0 "${ff_exact[@]}" "$work/$name.mp3"
  publish "$name.mp3"
}

# ImageMagick without time stamps or other varying chunks.
im_exact=(-strip -define "png:exclude-chunks=date,time")

#                NAME     LABEL    BACKGROUND ACCENT   BODY     BODY_X       BODY_Y        HEAD_X       HEAD_Y
exercise_video   squat    SQUAT    0x1E2A38   0xFF8A3D 110x190  125          300+90*S      148          230+90*S
exercise_video   lunge    LUNGE    0x1F3B2D   0x5BD68A 110x190  80+100*S     300+60*S      103+100*S    230+60*S
exercise_video   plank    PLANK    0x2B2140   0xB58CFF 240x56   70           480+6*W       12           476+6*W
exercise_video   stretch  STRETCH  0x3A2020   0xFF6B6B 110x190  125+20*W     300           148+70*W     230+10*S
exercise_video   bridge   BRIDGE   0x203A3A   0x4FD1C5 220x50   100          520-110*S     30           520
exercise_video   pushup   PUSH-UP  0x33301C   0xFFD54F 240x50   90           430+100*S     20           420+100*S
exercise_video   hold     HOLD     0x1C2B33   0x7FD3FF 240x56   70           480+12*S     12           476+12*S     7.5

if wanted big.mp4; then
  "${ff[@]}" \
    -f lavfi -i "testsrc2=s=640x360:r=25:d=10" \
    -vf "drawtext=fontfile=$font:text='BIG %{eif\:n+1\:d}':fontsize=40:fontcolor=white:box=1:boxcolor=black@0.5:x=(w-tw)/2:y=h-64,format=yuv420p" \
    -c:v libx264 -preset veryfast -crf 20 -g 25 -an -movflags +faststart "${ff_exact[@]}" \
    "$work/big.mp4"
  check_video "$work/big.mp4"
  publish big.mp4
fi

for name in squat lunge plank stretch bridge pushup; do exercise_picture "$name"; done

# thumbnail_picture NAME TEXT FROM TO
thumbnail_picture() {
  local name=$1 text=$2 from=$3 to=$4
  wanted "$name.jpg" || return 0
  convert -size 640x360 "gradient:$from-$to" -font "$font" -pointsize 56 -fill white -gravity center \
    -annotate +0+0 "$text" -fill 'rgba(255,255,255,0.35)' -draw "circle 560,80 600,80" \
    -quality 85 "${im_exact[@]}" "$work/$name.jpg"
  publish "$name.jpg"
}
thumbnail_picture thumbnail_1 "Workout 1" '#1E88E5' '#0D47A1'
thumbnail_picture thumbnail_2 "Workout 2" '#43A047' '#1B5E20'

if wanted infographic.png; then
  convert -size 600x800 xc:'#FAFAFA' -font "$font" \
    -fill '#263238' -pointsize 40 -gravity north -annotate +0+40 "Good posture" -gravity northwest \
    -fill '#90CAF9' -draw "roundrectangle 60,160 540,300 20,20" \
    -fill '#A5D6A7' -draw "roundrectangle 60,340 540,480 20,20" \
    -fill '#FFCC80' -draw "roundrectangle 60,520 540,660 20,20" \
    -fill '#263238' -pointsize 30 \
    -annotate +100+210 "1  Head over shoulders" \
    -annotate +100+390 "2  Shoulders relaxed" \
    -annotate +100+570 "3  Feet hip-width apart" \
    "${im_exact[@]}" "$work/infographic.png"
  publish infographic.png
fi

if wanted body_front.png; then
  # A front view of a body on a transparent background (head, torso, arms, legs).
  convert -size 400x800 xc:none -fill '#B0BEC5' -stroke '#546E7A' -strokewidth 4 \
    -draw "circle 200,90 200,150" \
    -draw "roundrectangle 130,165 270,430 30,30" \
    -draw "roundrectangle 70,175 120,420 22,22" \
    -draw "roundrectangle 280,175 330,420 22,22" \
    -draw "roundrectangle 135,440 192,760 24,24" \
    -draw "roundrectangle 208,440 265,760 24,24" \
    "${im_exact[@]}" "PNG32:$work/body_front.png"
  publish body_front.png
fi

spoken_clip cue_name   "Squat"
spoken_clip cue_tip    "Keep your back straight"
spoken_clip squat_name "Squat"
spoken_clip lunge_name "Lunge"
spoken_clip form_tip   "Keep your knees behind your toes"

# Every listed file is fresh for the build tool, made now or kept.
for name in "${made[@]}"; do touch "$out/$name"; done
echo "$script_hash" >"$stamp"
