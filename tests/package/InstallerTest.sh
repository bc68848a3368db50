#!/usr/bin/env bash
# The setup program in a fresh prefix of its own, created and removed here
# (the tests' shared prefix is not touched). Each round snapshots the
# prefix (registry and every file of drive C: with its checksum), installs
# silently, checks what the components will find, uninstalls silently and
# compares the prefix with the snapshot.
#   InstallerTest.sh SETUP PROBE HOLDER SCRIPT WEBCTL PROGRESSCTL PREFIX
set -uo pipefail
setup=$1 probe=$2 holder=$3 script=$4 webctl=$5 progressctl=$6 prefix=$7
here=$(cd "$(dirname "$0")" && pwd)
bin=$(dirname "$(dirname "$probe")")/bin
. "$here/../../tools/wine-env.sh"

rm -rf "$prefix"
work=$prefix.work
rm -rf "$work"
mkdir -p "$work"
wine_env_up "$prefix" || exit 1
trap 'wine_env_down; rm -rf "$prefix" "$work"' EXIT
drive=$WINEPREFIX/drive_c

failures=0
check() {  # NAME COMMAND...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# --- Snapshots -------------------------------------------------------------
# One line per registry value, "[key] name=data", continued lines joined.
# Left out, as Wine itself rewrites them whatever runs:
#  - HKLM\Hardware, and the display adapters, monitors (Control\Class,
#    Control\Video, Control\DeviceClasses, Hardware Profiles) and network
#    cards of HKLM: the devices Wine announces anew at every session start;
#  - HKCU\Software\Wine\Temporary System Parameters: the desktop settings
#    Wine keeps for the running session.
registry_lines() {  # ROOT
  wine reg export "$1" "$work/export.reg" /y >/dev/null 2>&1 || { echo "cannot export $1" >&2; return 1; }
  iconv -f UTF-16LE -t UTF-8 "$work/export.reg" | tr -d '\r' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta' |
    awk '/^\[/ { key = $0; print key; next } /^$/ { next } { print key " " $0 }' |
    grep -v -e '^\[HKEY_LOCAL_MACHINE\\Hardware' \
            -e '^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Class\\' \
            -e '^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Video' \
            -e '^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\DeviceClasses\\' \
            -e '^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\' \
            -e '^\[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards' \
            -e '^\[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters' | LC_ALL=C sort
}
# Files and folders of drive C: with checksums. Left out: the journals the
# browser controls keep of their calls.
file_lines() {
  (cd "$drive" && find . -path './Controls/*.log' -prune -o \
     \( -type d -printf '%p/\n' \) -o \( -type f -print \) |
     LC_ALL=C sort | while IFS= read -r f; do
       case $f in */) echo "$f" ;; *) echo "$(md5sum < "$f" | cut -c1-32) $f" ;; esac
     done)
}
snapshot() {  # NAME
  { registry_lines HKLM && registry_lines HKCU; } > "$work/$1.reg.txt" || return 1
  file_lines > "$work/$1.files.txt"
}
same_as() {  # NAME: the prefix as it was
  snapshot after || return 1
  local ok=0
  diff "$work/$1.reg.txt" "$work/after.reg.txt" > "$work/diff.txt" || { echo "  registry changed:"; head -40 "$work/diff.txt"; ok=1; }
  diff "$work/$1.files.txt" "$work/after.files.txt" > "$work/diff.txt" || { echo "  files changed:"; head -40 "$work/diff.txt"; ok=1; }
  return $ok
}

# --- Windows steps ------------------------------------------------------------
win() { winepath -w "$1"; }
unix() { winepath -u "$1"; }
# The setup and uninstaller read /D= and _?= unquoted, blanks and all, as
# the last word of their command line; wine would quote an argument with
# blanks, cmd /c passes its line on as it is.
run_line() {  # PROGRAM REST_OF_THE_LINE
  wine cmd /c "$(win "$1") $2"
}
install() {  # [/D=FOLDER]: setup's exit code
  run_line "$setup" "/S${1:+ $1}"
}
# The uninstaller, run from a copy beside the test (_?= keeps it from
# relaunching itself from the temp folder), so the test waits for its end
# and sees its exit code.
uninstall_with() {  # UNINSTALLER INSTALL_FOLDER
  run_line "$1" "/S _?=$2"
}
uninstall() {  # INSTALL_FOLDER
  cp "$(unix "$1")/uninstall.exe" "$work/uninstall.exe" || return 1
  uninstall_with "$work/uninstall.exe" "$1"
}
reg_value() {  # KEY NAME: the value's data, empty when missing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }

company='HKLM\Software\Tallmark Software'
product="$company\\Penwell\\4.0"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Penwell'
common=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion' CommonFilesDir)
shared="$common\\Tallmark Shared"
programs=(fillwizard.dll sheetlink.exe doclink.exe imagegrab.exe packinstall.exe newsview.exe)
libraries=(artpicker.dll contactdesk.DLL cardbridge.dll)
servers=(TmDriver.Excel TMDRIVER.WORD6 Imagegrab.ScanDlg newsview.Browser)

# Each getter of the installation settings, as the components read them.
probe_matches() {  # INSTALL_FOLDER
  local d=$1
  wine "$(win "$probe")" | tr -d '\r' > "$work/probe.txt"
  cat > "$work/expected.txt" <<EOF
SharedDir=$shared
UserInfoDir=$shared\\User Info
UserInfoLibrary=$shared\\User Info\\VoViVo32.DLL
AddressLibrary=$shared\\contactdesk.DLL
BridgeLibrary=$shared\\cardbridge.dll
CompanyKey=Software\\Tallmark Software
Version=4.0
ProductKeyName=Penwell\\4.0
InstallDir=$d
TemplatePackKeyName=Penwell\\4.0\\TemplatePack
CurrentPack=Penwell 4.0
CurrentPackKeyName=Penwell\\4.0\\TemplatePack\\Penwell 4.0
TemplateSubDir=
PackDir=$d\\Penwell 4.0
FixedDir=$d\\Penwell 4.0\\Fixed
FixedTemplateDir=$d\\Penwell 4.0\\Fixed\\Template
ClipartDir=$(reg_value "$company\\Clipart Gallery" ClipartDir)
ClipartProgram=$(reg_value "$company\\Clipart Gallery" Path)
NewsHomePage=http://www.tallmark.com/
EOF
  diff "$work/expected.txt" "$work/probe.txt"
}
# Each deliverable where the components look for it, the very bytes built.
files_laid() {  # INSTALL_FOLDER
  local d ok=0 name
  d=$(unix "$1")
  for name in "${programs[@]}"; do cmp -s "$bin/$name" "$d/$name" || { echo "  $name not in $1"; ok=1; }; done
  cmp -s "$bin/Borders.dat" "$d/Borders.dat" || { echo "  Borders.dat not in $1"; ok=1; }
  for name in "${libraries[@]}"; do
    cmp -s "$bin/$name" "$(unix "$shared")/$name" || { echo "  $name not in $shared"; ok=1; }
  done
  [ -f "$d/uninstall.exe" ] || { echo "  no uninstaller"; ok=1; }
  return $ok
}
entry_names() {  # INSTALL_FOLDER
  [ "$(reg_value "$entry" UninstallString)" = "\"$1\\uninstall.exe\"" ] &&
    [ "$(reg_value "$entry" QuietUninstallString)" = "\"$1\\uninstall.exe\" /S" ] &&
    [ "$(reg_value "$entry" InstallLocation)" = "$1" ] && [ "$(reg_value "$entry" DisplayName)" = "Penwell 4.0" ]
}
servers_created() {
  wine cscript //nologo "$(win "$script")" "${servers[@]}" | tr -d '\r' > "$work/created.txt"
  printf 'created %s\n' "${servers[@]}" | diff - "$work/created.txt"
}
none_registered() {
  local name
  for name in "${servers[@]}"; do has_key "HKCR\\$name" && { echo "  $name still registered"; return 1; }; done
  return 0
}
# newsview started for a client keeps running after the client went (its
# window decides its end), and a running program holds its file: every
# process of this prefix is ended before the uninstaller runs.
end_servers() {
  wine_session_restart
}
one_uninstall_entry() {
  [ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' |
       grep -ci 'penwell')" = 1 ]
}

# The controls newsview hosts belong to Windows, not to the product: the
# prefix has them before the first snapshot, like any machine.
mkdir -p "$drive/Controls"
cp "$webctl" "$progressctl" "$drive/Controls/"
wine regsvr32 /s 'C:\Controls\webctl.dll' && wine regsvr32 /s 'C:\Controls\progressctl.dll' ||
  { echo "cannot register the browser controls"; exit 1; }
# Wine's script host registers its own type library on its first run.
wine cscript //nologo "$(win "$script")" >/dev/null 2>&1

# --- Round 1: install into a folder of the user's choice, uninstall ----------
folder='C:\Apps\Pen Well'
snapshot before || exit 1
check "silent setup with /D= ends well" install "/D=$folder"
check "files where the components look" files_laid "$folder"
check "each getter answers the installed values" probe_matches "$folder"
check "the installed programs list names the uninstaller" entry_names "$folder"
check "each server created by name from a script" servers_created
end_servers
cp "$(unix "$folder")/uninstall.exe" "$work/kept-uninstall.exe"
check "silent uninstall ends well" uninstall "$folder"
check "no server left registered" none_registered
check "the prefix as before the setup" same_as before
# A second uninstall finds nothing left to do, and does no harm.
check "a second uninstall ends well" uninstall_with "$work/kept-uninstall.exe" "$folder"
check "the prefix still as before" same_as before

# --- Round 2: another product's settings and the user's da40.ini present;
# install to the default folder, install again while a server runs,
# the user deletes part of the folder and adds a file, uninstall ----------------
wine reg add "$company\\Clipart Gallery" /v ClipartDir /d 'C:\Clipart' /f >/dev/null 2>&1
wine reg add "$company\\Clipart Gallery" /v Path /d 'C:\Clipart\Gallery' /f >/dev/null 2>&1
printf '[Last Numbers]\r\nInvoice=41\r\n' > "$drive/windows/da40.ini"
snapshot before2 || exit 1
check "silent setup to the default folder ends well" install
folder=$(reg_value "$product" InstallDir)
check "the default folder is under Program Files" [ "$folder" = "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion' ProgramFilesDir)\\Penwell" ]
check "each getter answers beside another product's values" probe_matches "$folder"

# newsview started by hand runs until its window is closed: the upgrade
# meets it running.
wine "$(unix "$folder")/newsview.exe" >/dev/null 2>&1 &
running=$!
sleep 2
check "setup again, another folder asked, while newsview runs, ends well" install '/D=C:\Elsewhere'
check "the upgrade stays in the installed folder" [ "$(reg_value "$product" InstallDir)" = "$folder" ]
check "no second copy" [ ! -e "$drive/Elsewhere" ]
check "one entry in the installed programs list" one_uninstall_entry
check "the upgrade laid every file" files_laid "$folder"
check "each server created by name after the upgrade" servers_created
end_servers
wait "$running" 2>/dev/null
rm -f "$(unix "$folder")/sheetlink.exe" "$(unix "$shared")/contactdesk.DLL"
printf 'my notes\r\n' > "$(unix "$folder")/notes.txt"
check "silent uninstall after the user deleted files ends well" uninstall "$folder"
check "no server left registered, the deleted one included" none_registered
check "the user's file kept, nothing else" [ "$(ls -A "$(unix "$folder")")" = notes.txt ]
check "the user's file unchanged" [ "$(cat "$(unix "$folder")/notes.txt")" = $'my notes\r' ]
rm -rf "$(unix "$folder")"
check "the prefix as before, other product's key and da40.ini kept" same_as before2

# --- Round 3: a program holds a shared library loaded through an upgrade
# and an uninstall; what is in use goes at the next restart ---------------------
folder='C:\Pen'
check "silent setup ends well" install "/D=$folder"
wine "$(win "$holder")" "$shared\\artpicker.dll" 120 > "$work/holder.txt" 2>&1 &
holding=$!
for i in $(seq 1 40); do grep -qs loaded "$work/holder.txt" && break; sleep 0.25; done
check "the library is held" grep -q loaded "$work/holder.txt"
check "setup again while the library is in use ends well" install
check "the upgrade laid the library anew" files_laid "$folder"
check "the library in use kept aside" [ -f "$(unix "$shared")/artpicker.dll.replaced" ]
check "silent uninstall while the library is in use ends well" uninstall "$folder"
check "no server left registered" none_registered
check "the settings removed" eval '! has_key "$product"'
check "the library in use left for the restart" \
  eval 'reg_value "HKLM\System\CurrentControlSet\Control\Session Manager" PendingFileRenameOperations | grep -q .'
kill "$holding" 2>/dev/null
wait "$holding" 2>/dev/null
# The restart: Wine carries out the pending removals when it starts anew.
wineserver -k >/dev/null 2>&1; wineserver -w
wine wineboot -r >/dev/null 2>&1
wine_session_up
check "after the restart the prefix as before" same_as before2

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
