#!/usr/bin/env bash
# Has the spreadsheet host open and save randomly mutated files (the random
# file test of outside_tests), then reads every saved file with xmllint, a
# parser nobody here wrote.
#   ExcelHostRandomFileTest.sh EMULATOR TEST_PROGRAM FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3
rm -rf "$folder"
mkdir -p "$folder"
EXCELHOST_RANDOM_DIR=$folder "$emulator" "$program" \
  --gtest_filter='ExcelHostRandomFile.*' || { echo "the random file test failed"; exit 1; }
shopt -s nullglob
files=("$folder"/*.fods)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no saved file to read"; exit 1; }
failures=0
for file in "${files[@]}"; do
  if ! xmllint --noout "$file"; then
    echo "FAIL: $file is not well-formed XML"
    failures=$((failures + 1))
  fi
done
echo "${#files[@]} saved file(s) read, $failures failure(s)"
[ "$failures" -eq 0 ]
