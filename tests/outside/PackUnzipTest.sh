#!/usr/bin/env bash
# Has packmake make a pack of a folder (the maker's test in pack_tests),
# then reads the pack with Info-ZIP's unzip and Python's zipfile, zip
# readers nobody here wrote, and checks that they find the folder's files:
# the same names, the same bytes, the extractor's program before them. The
# build's sample pack is checked against samples/pack the same way.
#   PackUnzipTest.sh EMULATOR TEST_PROGRAM FOLDER SAMPLE_PACK SAMPLE_FOLDER
set -uo pipefail
emulator=$1 program=$2 folder=$3 sample_pack=$4 sample_folder=$5
rm -rf "$folder"
mkdir -p "$folder"
PACK_CHECK_DIR=$folder "$emulator" "$program" \
  --gtest_filter=PackMaker.PacksAFolderWithSubFoldersForAnyZipTool || { echo "the maker's test failed"; exit 1; }

failures=0
check() {  # NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# The names below a folder as a zip lists them: folders with a slash.
tree_names() {
  (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -type f -printf '%P\n' \) | LC_ALL=C sort)
}
unzip_names() {
  unzip -Z1 "$1" | LC_ALL=C sort
}
same_bytes() {  # PACK FOLDER: every file of the folder, as unzip gives it
  local pack=$1 dir=$2 name
  while IFS= read -r name; do
    case $name in */) continue ;; esac
    cmp -s <(unzip -p "$pack" "$name") "$dir/$name" || { echo "  differs: $name"; return 1; }
  done < <(tree_names "$dir")
}
python_reads() {  # PACK FOLDER
  python3 - "$1" "$2" <<'PY'
import os, sys, zipfile
pack, folder = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(pack) as z:
    bad = z.testzip()
    if bad:
        print("  damaged member:", bad); sys.exit(1)
    for info in z.infolist():
        if info.is_dir():
            continue
        with open(os.path.join(folder, info.filename), "rb") as f:
            if f.read() != z.read(info):
                print("  differs:", info.filename); sys.exit(1)
    # The first member starts right after the extractor program: offsets
    # count from the start of the file, as a self-extracting archive's do.
    first = min(i.header_offset for i in z.infolist())
    with open(pack, "rb") as f:
        if f.read(2) != b"MZ":
            print("  no program before the archive"); sys.exit(1)
    if first < 1024:
        print("  first member at", first); sys.exit(1)
PY
}
quiet_test() {  # unzip -t without a warning about bytes before the archive
  local out
  out=$(unzip -t "$1" 2>&1) || { echo "$out"; return 1; }
  ! grep -qi "extra bytes" <<< "$out"
}

for which in made sample; do
  if [ $which = made ]; then pack=$folder/check-pack.exe dir=$folder/src; else pack=$sample_pack dir=$sample_folder; fi
  check "$which: unzip tests every member" quiet_test "$pack"
  check "$which: unzip lists the folder's names" diff <(unzip_names "$pack") <(tree_names "$dir")
  check "$which: unzip gives the same bytes" same_bytes "$pack" "$dir"
  check "$which: Python's zipfile reads the same" python_reads "$pack" "$dir"
  check "$which: setup.ini is the last member" test "$(unzip -Z1 "$pack" | tail -1)" = setup.ini
done

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
