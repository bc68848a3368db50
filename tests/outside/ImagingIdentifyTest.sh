#!/usr/bin/env bash
# Has the imaging control save its test card at 8 and 24 bits (a test of
# imaging_tests), then reads both files with ImageMagick's identify and
# convert, readers nobody here wrote: the size, the palette or direct
# class, the number of colours, the same pixels in both, and a few
# pixels of the card where they must be.
#   ImagingIdentifyTest.sh EMULATOR TEST_PROGRAM FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3
rm -rf "$folder"
mkdir -p "$folder"
IMAGECTL_CHECK_DIR=$folder "$emulator" "$program" \
  --gtest_filter=ImagingControlTest.SavesTheTestCardForAnIndependentReader || { echo "the saving test failed"; exit 1; }

failures=0
check() {  # NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
pixel() {  # FILE X Y: the pixel's colour as #RRGGBB
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null | cut -c1-6
}

for bits in 8 24; do
  file=$folder/card$bits.bmp
  check "card$bits: a version 3 bitmap of the size" "BMP3 101x61" "$(identify -format '%m %wx%h' "$file" 2>&1)"
  check "card$bits: thirteen colours" "13" "$(identify -format '%k' "$file" 2>&1)"
  check "card$bits: orange frame" "FF8000" "$(pixel "$file" 0 0)"
  check "card$bits: white first bar at the top left" "FFFFFF" "$(pixel "$file" 1 1)"
  check "card$bits: black last bar at the top right" "000000" "$(pixel "$file" 99 1)"
  check "card$bits: dark grey at the bottom left" "202020" "$(pixel "$file" 1 59)"
  check "card$bits: light grey at the bottom right" "E0E0E0" "$(pixel "$file" 99 59)"
done
check "card8: palette class" "PseudoClass" "$(identify -format '%r' "$folder/card8.bmp" 2>&1 | cut -d' ' -f1)"
check "card24: direct class" "DirectClass" "$(identify -format '%r' "$folder/card24.bmp" 2>&1 | cut -d' ' -f1)"
check "card24: 8 bits a channel" "8" "$(identify -format '%z' "$folder/card24.bmp" 2>&1)"
check "both: the same pixels" "0" "$(compare -metric AE "$folder/card8.bmp" "$folder/card24.bmp" null: 2>&1)"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
