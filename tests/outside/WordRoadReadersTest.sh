#!/usr/bin/env bash
# Has the main program fill the letter sample in the word-processor host on
# Word 8 (a Windows step of wordroad_tests), then reads the saved letter
# with readers nobody here wrote: unrtf (tools/show-letter: every answer, no
# tag, the pictures its HTML extracts; the letterhead logo among them, read
# by ImageMagick at its size) and LibreOffice, whose text export holds the
# answers too.
#   WordRoadReadersTest.sh EMULATOR TEST_PROGRAM FOLDER SOURCE_DIR
set -uo pipefail
emulator=$1 program=$2 folder=$3 source=$4
rm -rf "$folder"
mkdir -p "$folder"
WORDROAD_SAVE_DIR=$folder "$emulator" "$program" \
  --gtest_filter='Word/WordRoadVersionTest.TheLetterIsFilledSavedAndWordEnded/Version8' ||
  { echo "the filling test failed"; exit 1; }
file=$folder/filled-8.rtf
[ -s "$file" ] || { echo "FAIL: no filled letter"; exit 1; }
failures=0
check() {  # NAME CONDITION...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

shown=$("$source/tools/show-letter" "$file" "$source/samples/letter.answers")
check "unrtf: every answer, no tag, pictures" test $? -eq 0
echo "$shown"
# samples/logo.bmp is 176 by 64 pixels; the host keeps its pixels.
check "unrtf extracts the logo" grep -qE '^ +pict[0-9]+\.png: [0-9]+ bytes, PNG 176x64$' <<<"$shown"

# LibreOffice's text export (a profile of its own in the folder).
(cd "$folder" && HOME=$folder timeout 120 soffice --headless "-env:UserInstallation=file://$folder/lo-profile" \
   --convert-to txt:Text filled-8.rtf > soffice.log 2>&1)
text=$(cat "$folder/filled-8.txt" 2>/dev/null)
check "LibreOffice converted the letter" test -n "$text"
for answer in "Miriam Okafor" "Harbourline Freight Ltd" "Unit 7 Quayside Works" "Bristol BS1 6UX" "Dear Ms Okafor," \
              "PO-7731" "Brass gears, a third off" "Thank you for your order of brass gears." \
              "They leave our works on Monday." "Ada Lovelace" "Tallmark Stationers"; do
  check "LibreOffice: \"$answer\"" grep -qF -- "$answer" <<<"$text"
done
check "LibreOffice: no tag left" bash -c '! grep -qF "[[" <<<"$1"' _ "$text"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
