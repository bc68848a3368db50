#!/usr/bin/env bash
# Has the document engine fill the letter (a Windows step of wordhost_tests),
# then reads the saved file with unrtf, a reader nobody here wrote: its text
# holds the answers and no tag, and its HTML extracts the picture put in,
# which ImageMagick reads at its size and colours. unrtf leaves headers and
# footers out altogether (text and pictures), so every picture's bytes are
# also taken from the file here and read by ImageMagick.
#   UnrtfTest.sh EMULATOR TEST_PROGRAM FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3
rm -rf "$folder"
mkdir -p "$folder/html"
WORDHOST_SAVE_DIR=$folder "$emulator" "$program" \
  --gtest_filter=RtfFill.WritesTheFilledLetterForOtherReaders || { echo "the filling test failed"; exit 1; }
file=$folder/filled.rtf
[ -s "$file" ] || { echo "FAIL: no filled letter"; exit 1; }
failures=0
check() {  # NAME CONDITION...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

text=$(unrtf --text "$file" 2>/dev/null)
has() { grep -qF -- "$1" <<<"$text"; }
for answer in "4 January 2027" "Ann Smith" "1 High Street" "Springfield" "Ms Smith" \
              "4711" "Coffee grinder {brass}" "Robert Brown" "Dear Ms Smith:" "Yours,"; do
  check "text holds \"$answer\"" has "$answer"
done
check "calendar cells in the text" has "Mo"
check "no tag left" bash -c '! grep -qF "[[" <<<"$1"' _ "$text"
check "no tag end left" bash -c '! grep -qF "]]" <<<"$1"' _ "$text"

(cd "$folder/html" && unrtf --html "$file" > letter.html 2>/dev/null)
images=$(grep -o '<img src="[^"]*"' "$folder/html/letter.html" | sed 's/<img src="//; s/"$//')
check "one picture in the HTML" test "$(wc -w <<<"$images")" -eq 1
picture() {  # FILE SIZE COLOUR: the file's size and its top left pixel
  local path=$1
  [ -s "$path" ] || { echo "  no $1"; return 1; }
  local got
  got=$(identify -format '%wx%h %[hex:p{0,0}]' "$path" 2>/dev/null)
  [ "$got" = "$2 $3" ] || { echo "  $1: expected [$2 $3], got [$got]"; return 1; }
}
check "inserted bitmap extracted as PNG" picture "$folder/html/pict001.png" 4x2 FF0000

# Each {\pict ...} of the file, in order, its hex digits as a file.
python3 - "$file" "$folder" <<'PY'
import re, sys
data = open(sys.argv[1], 'rb').read().decode('latin-1')
for n, m in enumerate(re.finditer(r'\{\\pict((?:\\[a-z]+-?\d* ?)*)([0-9a-fA-F\r\n]*)\}', data), 1):
    open('%s/pict-%d.png' % (sys.argv[2], n), 'wb').write(bytes.fromhex(re.sub(r'\s', '', m.group(2))))
PY
check "header logo kept" picture "$folder/pict-1.png" 3x2 0000C8
check "inserted bitmap as written" picture "$folder/pict-2.png" 4x2 FF0000
check "the same picture unrtf extracted" cmp -s "$folder/pict-2.png" "$folder/html/pict001.png"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
