#!/usr/bin/env bash
# Has imagegrab scan the test card at 8 and 24 bits (the depth test of
# scan_tests), then reads both bitmaps with ImageMagick, a reader nobody
# here wrote.
#   ScanIdentifyTest.sh EMULATOR TEST_PROGRAM FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3
mkdir -p "$folder"
rm -f "$folder/card8.bmp" "$folder/card24.bmp"
IMAGEGRAB_SAVE_DIR=$folder "$emulator" "$program" \
  --gtest_filter=ScanAcquire.SavesTheTestCardWithTheChosenDepth || { echo "the scanning test failed"; exit 1; }
failures=0
expect() {  # NAME EXPECTED GOT
  if [ "$3" != "$2" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}
for file in card8.bmp card24.bmp; do
  expect "$file is a bitmap of the card's size" "BMP 101 61" \
    "$(identify -format '%m %w %h' "$folder/$file" 2>&1 | sed 's/^BMP3/BMP/')"
  colors=$(identify -format '%k' "$folder/$file" 2>&1)
  if [ "$colors" -ge 2 ] 2>/dev/null && [ "$colors" -le 16 ]; then echo "ok   $file has $colors colours"
  else echo "FAIL $file colours: [$colors]"; failures=$((failures + 1)); fi
done
# A palette image is read as PseudoClass, a true-colour one as DirectClass.
expect "8-bit file has a palette" "PseudoClass" "$(identify -format '%r' "$folder/card8.bmp" | cut -d' ' -f1)"
expect "24-bit file has none" "DirectClass" "$(identify -format '%r' "$folder/card24.bmp" | cut -d' ' -f1)"
# The same picture at both depths.
expect "both depths hold the same pixels" "0" \
  "$(compare -metric AE "$folder/card8.bmp" "$folder/card24.bmp" null: 2>&1)"
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
