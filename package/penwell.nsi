; The Windows installer of the Penwell components. It lays the programs into
; the program folder and the libraries the components look for into the
; shared folder, writes the installation settings they read, registers the
; servers, and writes an uninstaller that takes all of it away again.
;   makensis -DBIN_DIR=<folder of the built deliverables>
;            -DBORDERS=<border catalogue> -DOUT_FILE=<setup program> penwell.nsi
; Setup and uninstaller both take /S (silent); setup takes /D=<folder>.

!ifndef BIN_DIR
  !error "Give BIN_DIR with -D"
!endif
!ifndef BORDERS
  !error "Give BORDERS with -D"
!endif
!ifndef OUT_FILE
  !error "Give OUT_FILE with -D"
!endif

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include LogicLib.nsh
!include FileFunc.nsh

!define VERSION "4.0"
!define PACK "Penwell 4.0"
!define COMPANY_KEY "Software\Tallmark Software"
!define PRODUCT_KEY "${COMPANY_KEY}\Penwell\${VERSION}"
!define PACKS_KEY "${PRODUCT_KEY}\TemplatePack"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Penwell"
!define SHARED_DIR "$COMMONFILES\Tallmark Shared"
!define HOME_PAGE "http://www.tallmark.com/"
!define UNINSTALLER "uninstall.exe"

Name "Penwell ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES\Penwell"
ShowInstDetails show
ShowUninstDetails show

Var Upgrade
Var RegisterFailed
Var Created

Page directory SkipOnUpgrade
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; An installation already there is upgraded in its own folder, whatever
; folder was asked for: a second copy elsewhere would leave the first one's
; files behind with nothing pointing at them.
Function .onInit
  StrCpy $Upgrade ""
  StrCpy $RegisterFailed ""
  ReadRegStr $0 HKLM "${PRODUCT_KEY}" "InstallDir"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    StrCpy $Upgrade "yes"
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function SkipOnUpgrade
  ${If} $Upgrade != ""
    Abort
  ${EndIf}
FunctionEnd

; A file in use (a library a running program loaded) cannot be replaced or
; deleted, but it can be renamed: the copy in use moves aside and is removed
; by the next setup or by the uninstaller.
!macro MoveAside FOLDER NAME
  Delete "${FOLDER}\${NAME}.replaced"
  Delete "${FOLDER}\${NAME}"
  ${If} ${FileExists} "${FOLDER}\${NAME}"
    Rename "${FOLDER}\${NAME}" "${FOLDER}\${NAME}.replaced"
    DetailPrint "${NAME} is in use: that copy is kept aside as ${NAME}.replaced"
  ${EndIf}
!macroend

!macro LayFile FOLDER SOURCE NAME
  !insertmacro MoveAside "${FOLDER}" "${NAME}"
  SetOutPath "${FOLDER}"
  File "/oname=${NAME}" "${SOURCE}"
!macroend

; A server registers itself (its type library with it); the check is its
; programmatic identifier, which is what a client looks for.
!macro RegisterProgram NAME PROG_ID
  ClearErrors
  ExecWait '"$INSTDIR\${NAME}" /RegServer'
  ReadRegStr $0 HKCR "${PROG_ID}\CLSID" ""
  ${If} ${Errors}
  ${OrIf} $0 == ""
    StrCpy $RegisterFailed "yes"
    DetailPrint "${NAME} could not register itself as ${PROG_ID}"
    MessageBox MB_OK|MB_ICONEXCLAMATION "${NAME} could not register itself: programs and scripts cannot start ${PROG_ID}." /SD IDOK
  ${EndIf}
!macroend

!macro RegisterLibrary PATH
  ClearErrors
  RegDLL "${PATH}"
  ${If} ${Errors}
    StrCpy $RegisterFailed "yes"
    DetailPrint "${PATH} could not register itself"
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PATH} could not register itself." /SD IDOK
  ${EndIf}
!macroend

Section "Penwell"
  ${If} $Upgrade != ""
    DetailPrint "Upgrading the installation in $INSTDIR"
  ${EndIf}
  ; The outermost folder this setup creates for the program folder: the
  ; uninstaller removes the empty ones up to it, and none above.
  StrCpy $Created ""
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $Created $INSTDIR
    ${Do}
      ${GetParent} $Created $0
      ${If} $0 == ""
      ${OrIf} ${FileExists} "$0\*.*"
        ${Break}
      ${EndIf}
      StrCpy $Created $0
    ${Loop}
  ${EndIf}
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/fillwizard.dll" "fillwizard.dll"
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/sheetlink.exe" "sheetlink.exe"
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/doclink.exe" "doclink.exe"
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/imagegrab.exe" "imagegrab.exe"
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/packinstall.exe" "packinstall.exe"
  !insertmacro LayFile "$INSTDIR" "${BIN_DIR}/newsview.exe" "newsview.exe"
  ; The wizard's border catalogue, read from the program folder.
  !insertmacro LayFile "$INSTDIR" "${BORDERS}" "Borders.dat"
  ; The libraries the wizard and the address-book client load from the
  ; shared folder.
  !insertmacro LayFile "${SHARED_DIR}" "${BIN_DIR}/artpicker.dll" "artpicker.dll"
  !insertmacro LayFile "${SHARED_DIR}" "${BIN_DIR}/contactdesk.DLL" "contactdesk.DLL"
  !insertmacro LayFile "${SHARED_DIR}" "${BIN_DIR}/cardbridge.dll" "cardbridge.dll"

  WriteRegStr HKLM "${COMPANY_KEY}\Penwell" "CurrentVersion" "${VERSION}"
  WriteRegStr HKLM "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${PRODUCT_KEY}" "NewsHomePage" "${HOME_PAGE}"
  WriteRegStr HKLM "${PACKS_KEY}" "CurrentPack" "${PACK}"

  !insertmacro RegisterProgram "sheetlink.exe" "TmDriver.Excel"
  !insertmacro RegisterProgram "doclink.exe" "TMDRIVER.WORD6"
  !insertmacro RegisterProgram "imagegrab.exe" "Imagegrab.ScanDlg"
  !insertmacro RegisterProgram "newsview.exe" "newsview.Browser"
  !insertmacro RegisterLibrary "${SHARED_DIR}\contactdesk.DLL"
  !insertmacro RegisterLibrary "${SHARED_DIR}\cardbridge.dll"

  !insertmacro MoveAside "$INSTDIR" "${UNINSTALLER}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Penwell ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tallmark Software"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  ${If} $Created != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" $Created
  ${EndIf}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Files laid, but a server that cannot be started is no success.
Function .onInstSuccess
  ${If} $RegisterFailed != ""
    SetErrorLevel 2
  ${EndIf}
FunctionEnd

; The uninstaller unregisters each server with its own copy of it: the user
; may have deleted the installed one, and its classes must go all the same.
!macro UnregisterProgram NAME
  SetOutPath "$PLUGINSDIR"
  File "/oname=${NAME}" "${BIN_DIR}/${NAME}"
  ExecWait '"$PLUGINSDIR\${NAME}" /UnregServer'
  Delete "$PLUGINSDIR\${NAME}"
!macroend

; A file still in use goes when Windows restarts.
!macro RemoveFile FOLDER NAME
  Delete /REBOOTOK "${FOLDER}\${NAME}.replaced"
  Delete /REBOOTOK "${FOLDER}\${NAME}"
!macroend

Section "Uninstall"
  InitPluginsDir
  !insertmacro UnregisterProgram "sheetlink.exe"
  !insertmacro UnregisterProgram "doclink.exe"
  !insertmacro UnregisterProgram "imagegrab.exe"
  !insertmacro UnregisterProgram "newsview.exe"
  ; contactdesk and cardbridge register nothing and offer no unregistration.
  ; Out of the plug-ins folder, which goes when the uninstaller ends.
  SetOutPath "$TEMP"

  !insertmacro RemoveFile "$INSTDIR" "fillwizard.dll"
  !insertmacro RemoveFile "$INSTDIR" "sheetlink.exe"
  !insertmacro RemoveFile "$INSTDIR" "doclink.exe"
  !insertmacro RemoveFile "$INSTDIR" "imagegrab.exe"
  !insertmacro RemoveFile "$INSTDIR" "packinstall.exe"
  !insertmacro RemoveFile "$INSTDIR" "newsview.exe"
  !insertmacro RemoveFile "$INSTDIR" "Borders.dat"
  !insertmacro RemoveFile "${SHARED_DIR}" "artpicker.dll"
  !insertmacro RemoveFile "${SHARED_DIR}" "contactdesk.DLL"
  !insertmacro RemoveFile "${SHARED_DIR}" "cardbridge.dll"
  !insertmacro RemoveFile "$INSTDIR" "${UNINSTALLER}"
  ; Folders only when empty: what a user or another product put there stays.
  ; One that still holds a file in use goes at the restart, after the file.
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "${SHARED_DIR}"
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    RMDir "${SHARED_DIR}"
    RMDir "$INSTDIR"
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  StrLen $2 "$0\"
  StrCpy $3 $INSTDIR $2
  ${If} $0 != ""
  ${AndIf} $3 == "$0\"
    StrCpy $1 $INSTDIR
    ${Do}
      ${GetParent} $1 $1
      ${If} $1 == ""
        ${Break}
      ${EndIf}
      RMDir $1
    ${LoopUntil} $1 == $0
  ${EndIf}

  DeleteRegValue HKLM "${PACKS_KEY}" "CurrentPack"
  DeleteRegValue HKLM "${PRODUCT_KEY}" "NewsHomePage"
  DeleteRegValue HKLM "${PRODUCT_KEY}" "InstallDir"
  DeleteRegValue HKLM "${COMPANY_KEY}\Penwell" "CurrentVersion"
  ; Keys only when nothing else lives in them (template packs, the clip-art
  ; gallery and other products keep theirs).
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${PACKS_KEY}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${PRODUCT_KEY}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${COMPANY_KEY}\Penwell"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${COMPANY_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ${If} ${RebootFlag}
    MessageBox MB_OK|MB_ICONINFORMATION "Some files are in use by a running program; they are removed when Windows restarts." /SD IDOK
  ${EndIf}
SectionEnd
