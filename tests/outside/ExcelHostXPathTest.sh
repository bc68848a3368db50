#!/usr/bin/env bash
# Has the spreadsheet host save a filled workbook (the file test of
# outside_tests), then reads the saved file with xmllint, a parser nobody
# here wrote, and checks its content.
#   ExcelHostXPathTest.sh EMULATOR TEST_PROGRAM FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3
mkdir -p "$folder"
rm -f "$folder/excelhost-saved.fods" "$folder/excelhost-saved.bmp"
EXCELHOST_SAVE_DIR=$folder "$emulator" "$program" \
  --gtest_filter=ExcelHostFile.SavesItsChangesAndKeepsWhatItDoesNotRead || { echo "the saving test failed"; exit 1; }
file=$folder/excelhost-saved.fods
failures=0
xpath() { xmllint --xpath "$1" "$file" 2>/dev/null; }
expect() {  # NAME EXPECTED XPATH
  local got
  got=$(xpath "$3")
  if [ "$got" != "$2" ]; then
    echo "FAIL $1: expected [$2], got [$got]"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}
xmllint --noout "$file" || { echo "FAIL: not well-formed XML"; exit 1; }

L() { echo "*[local-name()='$1']"; }
cell_of() { echo "//$(L table-cell)[$(L p)='$1']"; }
# A cell's column and row, counting the repeated cells and rows before it.
column_of() {
  local c; c=$(cell_of "$1")
  echo "count($c/preceding-sibling::$(L table-cell)[not(@*[local-name()='number-columns-repeated'])]) + sum($c/preceding-sibling::$(L table-cell)/@*[local-name()='number-columns-repeated']) + 1"
}
row_of() {
  local r; r="$(cell_of "$1")/parent::$(L table-row)"
  echo "count($r/preceding-sibling::$(L table-row)[not(@*[local-name()='number-rows-repeated'])]) + sum($r/preceding-sibling::$(L table-row)/@*[local-name()='number-rows-repeated']) + 1"
}

expect "a workbook, no more a template" "application/vnd.oasis.opendocument.spreadsheet" \
  "string(/*/@*[local-name()='mimetype'])"
expect "text put stored as given, escaped" "1" "count($(cell_of 'Tallmark & Sons <Ltd>'))"
expect "text cell typed as string" "string" "string($(cell_of 'Tallmark & Sons <Ltd>')/@*[local-name()='value-type'])"
expect "cell style kept" "ce1" "string($(cell_of 'Tallmark & Sons <Ltd>')/@*[local-name()='style-name'])"
expect "cell note kept" "a note" "string($(cell_of 'Tallmark & Sons <Ltd>')/$(L annotation))"
expect "number cell kept" "12.5" "string(//$(L table-cell)[@*[local-name()='value-type']='float'][1]/@*[local-name()='value'])"
expect "number put stored as a number" "7" \
  "string(//$(L table-cell)[@*[local-name()='value-type']='float'][$(L p)='7']/@*[local-name()='value'])"
expect "column IZ is column 260" "260" "$(column_of 'in IZ')"
expect "IZ5 is in row 5" "5" "$(row_of 'in IZ')"
expect "IZ5 is there once" "1" "count($(cell_of 'in IZ'))"
expect "list tag kept" "1" "count($(cell_of '[[Col:Items]]'))"
expect "list tag still in column A" "1" "$(column_of '[[Col:Items]]')"
expect "list tag still in row 5" "5" "$(row_of '[[Col:Items]]')"
expect "number beside it in column B" "2" "$(column_of '7')"
expect "unknown metadata kept" "kept" "string(//*[local-name()='me' and namespace-uri()='urn:example:keep'])"
expect "one text box left" "1" "count(//$(L text-box))"
expect "text box lines" "Ann Smith|1 High Street" \
  "concat(//$(L text-box)/$(L p)[1], '|', //$(L text-box)/$(L p)[2])"
expect "picture embedded" "1" "count(//$(L frame)/$(L image)/$(L binary-data))"
expect "picture placed" "288pt" "string(//$(L frame)[$(L image)]/@*[local-name()='x'])"
expect "picture without border" "none" \
  "string(//$(L style)[@*[local-name()='name']=//$(L frame)[$(L image)]/@*[local-name()='style-name']]/$(L graphic-properties)/@*[local-name()='stroke'])"

embedded=$(xpath "string(//$(L binary-data))" | tr -d ' \n')
original=$(base64 -w0 "$folder/excelhost-saved.bmp")
if [ "$embedded" = "$original" ]; then echo "ok   picture bytes"; else echo "FAIL picture bytes differ"; failures=$((failures + 1)); fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
