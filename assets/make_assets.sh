#!/usr/bin/env bash
# Makes the pictures and the sound that ship beside the program, and checks them.
# Needs ImageMagick (the real /usr/bin/convert), the Liberation fonts, sox and python3.
# The outputs are committed; run this again only when one of them should change.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

CONVERT=/usr/bin/convert
IDENTIFY=/usr/bin/identify
FONT=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
for tool in "$CONVERT" "$IDENTIFY" "$FONT"; do
  [[ -e $tool ]] || { echo "missing $tool" >&2; exit 1; }
done
for tool in sox soxi python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

# Keeps the PNGs byte-identical from run to run: no time stamps, no comments.
PNG_FIXED=(-strip -define png:exclude-chunks=date,time)

# Icon: a square cut into quarters, three of them red. Drawn once at 128 px with
# every edge on a multiple of 4, so that the box filter shrinks it to 64 and
# 32 px without blurring: at 32 px the outline and the cuts are 2 px wide.
INK='#202040'
RED='#D81E1E'
"$CONVERT" -size 128x128 xc:'#FFF6D8' +antialias \
  -fill "$INK" -draw 'rectangle 12,12 115,115' \
  -fill white  -draw 'rectangle 20,20 107,107' \
  -fill "$RED" -draw 'rectangle 20,20 59,59' \
               -draw 'rectangle 68,20 107,59' \
               -draw 'rectangle 20,68 59,107' \
  -fill "$INK" -draw 'rectangle 60,20 67,107' \
               -draw 'rectangle 20,60 107,67' \
  "${PNG_FIXED[@]}" PNG24:melvora-128.png
"$CONVERT" melvora-128.png -filter Box -resize 64x64 "${PNG_FIXED[@]}" PNG24:melvora-64.png
"$CONVERT" melvora-128.png -filter Box -resize 32x32 "${PNG_FIXED[@]}" PNG24:melvora.png
# Twice as large for title bars and task lists at scale 2 and 3: each pixel
# becomes four, so the edges stay sharp.
"$CONVERT" melvora-128.png -filter Point -resize 256x256 "${PNG_FIXED[@]}" PNG24:melvora-256.png

# Start window illustration, 299 x 250, no alpha: a bar cut into five strips,
# two of them red, beside the fraction 2/5 in large blue digits. Drawn again at
# two and three times the size, for screens with finer pixels.
BLUE='#0000C0'
illustration() { # scale output
  local s=$1 strips=() i x0 x1 fill
  for i in 0 1 2 3 4; do
    x0=$((24 + 30 * i)); x1=$((x0 + 30))
    if ((i < 2)); then fill=$RED; else fill=white; fi
    strips+=(-fill "$fill" -draw "rectangle $((s * x0)),$((s * 40)) $((s * x1)),$((s * 210))")
  done
  "$CONVERT" -size $((299 * s))x$((250 * s)) xc:'#E6FFFF' \
    -stroke "$INK" -strokewidth $((2 * s)) "${strips[@]}" \
    -fill none -draw "rectangle $((s * 24)),$((s * 40)) $((s * 174)),$((s * 210))" \
    -stroke none -fill "$BLUE" -font "$FONT" -pointsize $((96 * s)) -gravity center \
    -annotate +$((87 * s))-$((45 * s)) '2' -annotate +$((87 * s))+$((53 * s)) '5' \
    -gravity none -draw "rectangle $((s * 206)),$((s * 120)) $((s * 266 + s - 1)),$((s * 127 + s - 1))" \
    "${PNG_FIXED[@]}" PNG24:"$2"
}
illustration 1 illustrazione.png
illustration 2 illustrazione@2x.png
illustration 3 illustrazione@3x.png

# Applause: a small crowd clapping for 2.4 s, then 0.3 s of digital silence,
# because the player drops the last ~140 ms of every sound.
python3 make_applause.py Applause.wav

# Checks: sizes, 8-bit RGB without alpha (PNG colour type 2), the sound's format.
fail() { echo "make_assets: $*" >&2; exit 1; }
png_check() { # file width height
  [[ $("$IDENTIFY" -format '%w %h' "$1") == "$2 $3" ]] || fail "$1 is not $2x$3"
  [[ $(od -An -tu1 -j24 -N2 "$1" | tr -s ' ') == ' 8 2' ]] || fail "$1 is not 24-bit RGB"
}
png_check melvora.png 32 32
png_check melvora-64.png 64 64
png_check melvora-128.png 128 128
png_check melvora-256.png 256 256
png_check illustrazione.png 299 250
png_check illustrazione@2x.png 598 500
png_check illustrazione@3x.png 897 750

[[ $(soxi -r Applause.wav) == 44100 ]] || fail "Applause.wav is not 44100 Hz"
[[ $(soxi -b Applause.wav) == 16 ]] || fail "Applause.wav is not 16-bit"
[[ $(soxi -e Applause.wav) == 'Signed Integer PCM' ]] || fail "Applause.wav is not PCM"
awk -v d="$(soxi -D Applause.wav)" 'BEGIN { exit !(d >= 2 && d <= 3.5) }' \
  || fail "Applause.wav lasts $(soxi -D Applause.wav) s"
(($(stat -c %s Applause.wav) < 600000)) || fail "Applause.wav is too big"
peak=$(sox Applause.wav -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
awk -v p="$peak" 'BEGIN { exit !(p > 0.6 && p < 0.75) }' || fail "Applause.wav peaks at $peak"
tail=$(sox Applause.wav -n trim -0.3 stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
[[ $tail == 0.000000 ]] || fail "Applause.wav does not end in silence"

echo "make_assets: all assets made and checked"
