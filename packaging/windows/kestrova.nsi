; The Kestrova setup: per user, no administrator rights. It puts the program's files in a folder
; of Kestrova's own, adds a Start-menu entry (and, when asked, a desktop shortcut) and the
; "Kestrova Document" file type for .gst files, and registers an uninstaller that takes all of
; it away again.
;   makensis -DVERSION=2.7.6 -DOUT_FILE=setup.exe -DFILES=files.nsh -DSIZE_KIB=N -DICON=kestrova.ico
;            -DSIDE=side.bmp [-DLICENSE=LICENSE.txt] kestrova.nsi
; FILES lists the package, one `${PackageFile} "RELATIVE\NAME" "SOURCE"` or
; `${PackageDir} "RELATIVE"` a line, folders before the files in them.
;
; Nothing the setup did not write is ever replaced or removed:
; - a chosen folder that is neither empty nor a Kestrova install gets \Kestrova appended;
; - the files written are listed in installed-files.txt in the folder, and the uninstaller
;   removes those and no others, then each folder that is left empty;
; - an upgrade installs over the previous version in its own folder, and removes what the
;   previous version listed and this one no longer has;
; - a running Kestrova is never overwritten: the player is asked to close it, and a silent
;   setup stops with exit code 2 (an unusable folder gives 3).

; A 64-bit installer for the 64-bit program: it also runs where no 32-bit Windows layer is.
Target amd64-unicode
!macro Required NAME
  !ifndef ${NAME}
    !error "${NAME} must be defined on the command line (-D${NAME}=...)"
  !endif
!macroend
!insertmacro Required VERSION
!insertmacro Required OUT_FILE
!insertmacro Required FILES
!insertmacro Required SIZE_KIB
!insertmacro Required ICON
!insertmacro Required SIDE

!define PRODUCT "Kestrova"
!define PROGID "Kestrova.Document"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrova"
!define SETTINGS_KEY "Software\Kestrova"
!define LIST "installed-files.txt"
!define EXIT_RUNNING 2
!define EXIT_FOLDER 3

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"
; Sharp at any scale, on every Windows from 7 on, and at home in folders with long names.
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
ManifestSupportedOS all
ManifestLongPathAware true

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "The ${PRODUCT} developers"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Var PreviousVersion  ; the version found installed, or empty
Var WelcomeTitle
Var WelcomeText
Var FinishTitle

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "$WelcomeTitle"
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
!ifdef LICENSE
  !insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!endif
!define MUI_PAGE_CUSTOMFUNCTION_PRE FolderPagePre
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FolderPageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$FinishTitle"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kestrova.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
; The second check box of the Finish page: a desktop shortcut, off unless the player asks.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Put a shortcut on the desktop"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION DesktopShortcut
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Tells Explorer that file types changed, so .gst files show their icon at once.
!macro NotifyShell
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; --- helpers shared by the setup and the uninstaller ----------------------------------------------

; Strips the line end from the string on top of the stack.
!macro DefineTrimLine PREFIX
Function ${PREFIX}TrimLine
  Exch $0
  Push $1
  loop:
    StrCpy $1 $0 1 -1
    ${If} $1 == "$\r"
    ${OrIf} $1 == "$\n"
      StrCpy $0 $0 -1
      Goto loop
    ${EndIf}
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro DefineTrimLine ""
!insertmacro DefineTrimLine "un."

; Whether kestrova.exe or kestrova-cli.exe in $INSTDIR is running: Windows refuses to open a
; running program's file for writing. Leaves "1" or "0" on the stack.
!macro SetIfInUse PATH
  ${If} ${FileExists} "${PATH}"
    ClearErrors
    FileOpen $0 "${PATH}" a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
!macroend
!macro DefineIsRunning PREFIX
Function ${PREFIX}IsRunning
  Push $0
  Push $1
  StrCpy $1 0
  !insertmacro SetIfInUse "$INSTDIR\kestrova.exe"
  !insertmacro SetIfInUse "$INSTDIR\kestrova-cli.exe"
  Exch $1
  Exch
  Pop $0
FunctionEnd
!macroend
!insertmacro DefineIsRunning ""
!insertmacro DefineIsRunning "un."

; Asks the player to close a running Kestrova before its files are touched; a silent run, and a
; player who cancels, end here with EXIT_RUNNING.
!macro DefineWaitUntilClosed PREFIX
Function ${PREFIX}WaitUntilClosed
  Push $0
  retry:
    Call ${PREFIX}IsRunning
    Pop $0
    ${If} $0 == 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is running from $INSTDIR.$\r$\n$\r$\nClose it, then choose Retry." /SD IDCANCEL IDRETRY retry
      DetailPrint "${PRODUCT} is running from $INSTDIR: nothing was changed."
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro DefineWaitUntilClosed ""
!insertmacro DefineWaitUntilClosed "un."

; --- the install folder -------------------------------------------------------------------------

; Whether the list of an earlier install holds the name on top of the stack: "1" or "0".
Function IsListed
  Exch $0
  Push $1
  Push $2
  StrCpy $2 0
  ClearErrors
  FileOpen $1 "$INSTDIR\${LIST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $1 $R0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      Push $R0
      Call TrimLine
      Pop $R0
      ${If} $R0 == $0
        StrCpy $2 1
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $1
  ${EndIf}
  StrCpy $0 $2
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; What $INSTDIR is: "kestrova" (an install of Kestrova's, with its list), "empty" (missing or
; empty) or "other".
Function FolderKind
  Push $0
  Push $1
  ${If} ${FileExists} "$INSTDIR\${LIST}"
    StrCpy $1 kestrova
  ${ElseIfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $1 empty
  ${Else}
    StrCpy $1 empty
    FindFirst $0 $R0 "$INSTDIR\*.*"
    ${DoWhile} $R0 != ""
      ${If} $R0 != "."
      ${AndIf} $R0 != ".."
        StrCpy $1 other
        ${Break}
      ${EndIf}
      FindNext $0 $R0
    ${Loop}
    FindClose $0
  ${EndIf}
  Exch $1
  Exch
  Pop $0
FunctionEnd

; Makes $INSTDIR a folder the setup may write in: a folder that holds something else gets
; \Kestrova appended. Leaves "" when the folder is usable, else the reason.
Function ChooseFolder
  Push $0
  ; "C:\Games\" and "C:\Games" are one folder.
  ${Do}
    StrCpy $0 $INSTDIR 1 -1
    ${If} $0 != "\"
      ${Break}
    ${EndIf}
    StrCpy $INSTDIR $INSTDIR -1
  ${Loop}
  Call FolderKind
  Pop $0
  ${If} $0 == other
    StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
    Call FolderKind
    Pop $0
  ${EndIf}
  ${If} $0 == other
    StrCpy $0 "$INSTDIR holds files of another program. Choose an empty folder or one of Kestrova's own."
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  Exch $0
FunctionEnd

; Every file of the package that is in the folder already was written by an earlier install:
; else the setup stops before it changes anything. Leaves "" or the names found.
!macro CheckPackageFile REL SRC
  ${If} ${FileExists} "$INSTDIR\${REL}"
    Push "${REL}"
    Call IsListed
    Pop $0
    ${If} $0 == 0
      StrCpy $1 "$1$\r$\n    ${REL}"
    ${EndIf}
  ${EndIf}
!macroend
!macro IgnoreDir REL
!macroend
Function ForeignFiles
  Push $0
  Push $1
  StrCpy $1 ""
  ${If} ${FileExists} "$INSTDIR\${LIST}"
    !define PackageFile "!insertmacro CheckPackageFile"
    !define PackageDir "!insertmacro IgnoreDir"
    !include "${FILES}"
    !insertmacro CheckPackageFile "uninstall.exe" ""
    !undef PackageFile
    !undef PackageDir
  ${EndIf}
  Exch
  Pop $0
  Exch $1
FunctionEnd

; Whether the name in $R0 belongs to this package: "1" or "0" in $R1.
!macro MatchPackageName REL SRC
  StrCmp $R0 "${REL}" 0 +2
  StrCpy $R1 1
!macroend
!macro MatchPackageDir REL
  StrCmp $R0 "${REL}\" 0 +2
  StrCpy $R1 1
!macroend
Function IsPackageName
  StrCpy $R1 0
  !define PackageFile "!insertmacro MatchPackageName"
  !define PackageDir "!insertmacro MatchPackageDir"
  !include "${FILES}"
  !undef PackageFile
  !undef PackageDir
FunctionEnd

; --- pages --------------------------------------------------------------------------------------

Function .onInit
  SetShellVarContext current
  ; An installed Kestrova is upgraded where it is.
  ReadRegStr $PreviousVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $PreviousVersion != ""
  ${AndIf} $0 != ""
  ${AndIf} ${FileExists} "$0\${LIST}"
    StrCpy $INSTDIR $0
  ${Else}
    StrCpy $PreviousVersion ""
  ${EndIf}
  ${If} $PreviousVersion == ""
    StrCpy $WelcomeTitle "Welcome to ${PRODUCT} ${VERSION}"
    StrCpy $WelcomeText "This setup installs ${PRODUCT}, the editor of Warbirds gunsights, for you alone: it needs no administrator rights.$\r$\n$\r$\nIt adds a Start-menu entry and lets you open .gst files with ${PRODUCT}.$\r$\n$\r$\nClick Next to continue."
    StrCpy $FinishTitle "${PRODUCT} ${VERSION} is installed"
  ${Else}
    ${If} $PreviousVersion == "${VERSION}"
      StrCpy $WelcomeTitle "Reinstall ${PRODUCT} ${VERSION}"
    ${Else}
      StrCpy $WelcomeTitle "Upgrade ${PRODUCT} to ${VERSION}"
    ${EndIf}
    StrCpy $WelcomeText "${PRODUCT} $PreviousVersion is installed in$\r$\n$INSTDIR.$\r$\n$\r$\nThis setup puts ${PRODUCT} ${VERSION} in its place, in the same folder. Your gunsights, the Warbirds folder and the recent files stay as they are.$\r$\n$\r$\nClose ${PRODUCT} if it is running, then click Next."
    StrCpy $FinishTitle "${PRODUCT} is upgraded to ${VERSION}"
  ${EndIf}
  ; A silent setup has no folder page: the folder given with /D= is checked here.
  ${If} ${Silent}
    Call ChooseFolder
    Pop $0
    ${If} $0 != ""
      SetErrorLevel ${EXIT_FOLDER}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function FolderPagePre
  ; An upgrade keeps its folder.
  ${If} $PreviousVersion != ""
    Abort
  ${EndIf}
FunctionEnd

Function FolderPageLeave
  StrCpy $R2 $INSTDIR
  Call ChooseFolder
  Pop $0
  ${If} $0 != ""
    StrCpy $INSTDIR $R2
    MessageBox MB_OK|MB_ICONEXCLAMATION $0
    Abort
  ${EndIf}
  ${If} $INSTDIR != $R2
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION \
      "$R2 is not empty, so ${PRODUCT} gets a folder of its own in it:$\r$\n$\r$\n    $INSTDIR" IDOK own_folder
    StrCpy $INSTDIR $R2
    Abort
    own_folder:
    ; The page takes the folder from its box when it is left: the box shows the new one.
    FindWindow $0 "#32770" "" $HWNDPARENT
    GetDlgItem $0 $0 1019
    SendMessage $0 ${WM_SETTEXT} 0 "STR:$INSTDIR"
  ${EndIf}
FunctionEnd

Function DesktopShortcut
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\kestrova.exe" "" "$INSTDIR\kestrova.exe" 0
  WriteRegDWORD HKCU "${SETTINGS_KEY}" "DesktopShortcut" 1
FunctionEnd

; --- install ------------------------------------------------------------------------------------

!macro InstallDir REL
  ${IfNot} ${FileExists} "$INSTDIR\${REL}\*.*"
    CreateDirectory "$INSTDIR\${REL}"
  ${EndIf}
  FileWrite $9 "${REL}\$\r$\n"
!macroend
!macro InstallFile REL SRC
  File "/oname=$INSTDIR\${REL}" "${SRC}"
  FileWrite $9 "${REL}$\r$\n"
!macroend

Section "Kestrova"
  ; Once more here, whatever led to this folder.
  Call ChooseFolder
  Pop $0
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONSTOP $0 /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Quit
  ${EndIf}
  DetailPrint "Installing into $INSTDIR"
  Call WaitUntilClosed
  Call ForeignFiles
  Pop $0
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONSTOP "These files in $INSTDIR were not installed by ${PRODUCT}, so they are left as they are and nothing is installed:$0" /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Quit
  ${EndIf}

  ; What the previous version installed and this one does not have goes first.
  ClearErrors
  FileOpen $8 "$INSTDIR\${LIST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $8 $R0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      Push $R0
      Call TrimLine
      Pop $R0
      Call IsPackageName
      ${If} $R1 == 0
      ${AndIf} $R0 != "uninstall.exe"
        StrCpy $R3 $R0 1 -1
        ${If} $R3 == "\"
          RMDir "$INSTDIR\$R0"
        ${Else}
          Delete "$INSTDIR\$R0"
        ${EndIf}
      ${EndIf}
    ${Loop}
    FileClose $8
  ${EndIf}

  CreateDirectory "$INSTDIR"
  SetOutPath "$INSTDIR"
  ; The list is written as the files are: an install cut short still lists what it wrote.
  FileOpen $9 "$INSTDIR\${LIST}" w
  !define PackageFile "!insertmacro InstallFile"
  !define PackageDir "!insertmacro InstallDir"
  !include "${FILES}"
  !undef PackageFile
  !undef PackageDir
  WriteUninstaller "$INSTDIR\uninstall.exe"
  FileWrite $9 "uninstall.exe$\r$\n"
  FileClose $9
  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kestrova.exe" "" "$INSTDIR\kestrova.exe" 0

  ; The file type, for this user. .gst is bound to it only when it has no binding, an empty one
  ; or this one already: a binding to another program is left alone, as is the user's own
  ; choice in Explorer, and Kestrova is then offered under "Open with".
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Kestrova Document"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\kestrova.exe",-129'
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\kestrova.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\.gst\OpenWithProgids" "${PROGID}" ""
  ReadRegStr $0 HKCU "${CLASSES}\.gst" ""
  ${If} $0 == ""
    ReadRegStr $0 HKLM "${CLASSES}\.gst" ""
  ${EndIf}
  ${If} $0 == ""
  ${OrIf} $0 == "${PROGID}"
    WriteRegStr HKCU "${CLASSES}\.gst" "" "${PROGID}"
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kestrova.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KIB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  !insertmacro NotifyShell
SectionEnd

; --- uninstall ----------------------------------------------------------------------------------

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  ; Only the files and folders the setup listed, folders once they are empty: the folder may
  ; hold things of the player's own.
  ClearErrors
  FileOpen $8 "$INSTDIR\${LIST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $8 $R0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      Push $R0
      Call un.TrimLine
      Pop $R0
      ${If} $R0 == ""
      ${OrIf} $R0 == "uninstall.exe"
        ${Continue}
      ${EndIf}
      StrCpy $R3 $R0 1 -1
      ${IfNot} $R3 == "\"
        Delete "$INSTDIR\$R0"
      ${EndIf}
    ${Loop}
    ; Folders after their files, the deepest first: the list names a folder before its files.
    FileSeek $8 0 SET
    StrCpy $R4 ""
    ${Do}
      ClearErrors
      FileRead $8 $R0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      Push $R0
      Call un.TrimLine
      Pop $R0
      StrCpy $R3 $R0 1 -1
      ${If} $R3 == "\"
        StrCpy $R4 "$R0|$R4"
      ${EndIf}
    ${Loop}
    FileClose $8
    ${Do}
      ${If} $R4 == ""
        ${Break}
      ${EndIf}
      ; Takes the first name off "a\|b\|...".
      StrCpy $R5 0
      ${Do}
        StrCpy $R6 $R4 1 $R5
        ${If} $R6 == "|"
        ${OrIf} $R6 == ""
          ${Break}
        ${EndIf}
        IntOp $R5 $R5 + 1
      ${Loop}
      StrCpy $R0 $R4 $R5
      IntOp $R5 $R5 + 1
      StrCpy $R4 $R4 "" $R5
      RMDir "$INSTDIR\$R0"
    ${Loop}
  ${EndIf}
  Delete "$INSTDIR\${LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\${PRODUCT}.lnk"
  ${EndIf}

  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegValue HKCU "${CLASSES}\.gst\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.gst\OpenWithProgids"
  ReadRegStr $0 HKCU "${CLASSES}\.gst" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKCU "${CLASSES}\.gst" ""
  ${EndIf}
  DeleteRegKey /ifempty HKCU "${CLASSES}\.gst"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "InstallDir"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "DesktopShortcut"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  !insertmacro NotifyShell
SectionEnd
