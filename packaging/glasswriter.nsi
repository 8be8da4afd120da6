; Per-user installer for Glasswriter: no administrator rights, everything under the user's
; own folders and HKCU. scripts/package defines VERSION, PUBLISHER, STAGE (the folder with
; the signed program, License\ and README.txt), OUTFILE, SIGN (the signing command), SIGN_PFX
; (the certificate) and SIGN_PASS_FD (the descriptor its password can be read from).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Glasswriter"
!define EXE "Glasswriter.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "SOFTWARE\varnholt\Glasswriter"
!define SETTINGS_PARENT_KEY "SOFTWARE\varnholt"
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0

; Set once the user agreed that a running Glasswriter is closed.
Var CloseAgreed

; The uninstaller is written while the installer is compiled: sign it there. The command
; runs in a shell, which hands the password's descriptor on to the signing command only.
!uninstfinalize 'GW_SIGN_PFX="${SIGN_PFX}" GW_SIGN_PASS_FD=${SIGN_PASS_FD} "${SIGN}" "%1"' = 0

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "${PRODUCT}" SecProgram
  SectionIn RO
  ; An upgrade cannot replace a program that is running. Asked again in case it was started
  ; after the question at the start.
  Call AskToCloseRunningProgram
  Call EndRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}\${EXE}"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\License"
  File "${STAGE}\License\license-readme.txt"
  File "${STAGE}\License\mpl-readme.txt"
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Off unless chosen: a program that starts with every sign-in is the user's decision.
Section /o "Start ${PRODUCT} when I sign in" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${EXE}"'
SectionEnd

Function .onInit
  SetShellVarContext current
  Call AskToCloseRunningProgram
  ; /AUTOSTART makes the sign-in choice on the command line, for silent installs.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecAutostart} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.AskToCloseRunningProgram
FunctionEnd

; Asks a running Glasswriter to end the way its own "Exit" does: closing the toolbar stores
; the settings and hides it, closing the overlay (the main window) ends the program. Then
; waits for the process to be gone, so that its files can be replaced or removed. Made twice:
; the installer and the uninstaller each need their own copy.
; Closing throws away what Glasswriter has drawn: an interactive run asks first, when it
; starts, and Cancel ends it with the program left running and no file touched. A silent run
; closes the program without asking.
!macro END_RUNNING_PROGRAM PREFIX RUN_AGAIN
Function ${PREFIX}AskToCloseRunningProgram
  ${If} $CloseAgreed == 1
    Return
  ${EndIf}
  FindWindow $0 "TMain_Form" "${PRODUCT}"
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running. The ${RUN_AGAIN} will close it, and its drawing with it.$\n$\nOK closes ${PRODUCT} and goes on; Cancel leaves it running and ends the ${RUN_AGAIN}." /SD IDOK IDOK agreed
  SetErrorLevel 1
  Quit
agreed:
  StrCpy $CloseAgreed 1
FunctionEnd

Function ${PREFIX}EndRunningProgram
  FindWindow $0 "TMain_Form" "${PRODUCT}"
  ${If} $0 == 0
    Return
  ${EndIf}
  System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
  System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2"
  DetailPrint "Closing the running ${PRODUCT}"
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=15000
  FindWindow $3 "TPaint_Form" ""
  ${If} $3 != 0
    SendMessage $3 ${WM_CLOSE} 0 0 /TIMEOUT=15000
  ${EndIf}
  ${If} $2 != 0
    System::Call "kernel32::WaitForSingleObject(p r2, i 20000) i .r4"
    System::Call "kernel32::CloseHandle(p r2)"
  ${Else}
    StrCpy $4 ${WAIT_OBJECT_0}  ; already gone
  ${EndIf}
  ${If} $4 != ${WAIT_OBJECT_0}
    MessageBox MB_ICONSTOP "${PRODUCT} is still running. End it (tray menu, $\"Exit$\") and run the ${RUN_AGAIN} again." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
FunctionEnd
!macroend
!insertmacro END_RUNNING_PROGRAM "" "installer"
!insertmacro END_RUNNING_PROGRAM "un." "uninstaller"

Section "Uninstall"
  Call un.AskToCloseRunningProgram
  Call un.EndRunningProgram

  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\License\license-readme.txt"
  Delete "$INSTDIR\License\mpl-readme.txt"
  RMDir "$INSTDIR\License"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; Silent removal keeps the settings: a reinstall or an upgrade finds them again.
  MessageBox MB_YESNO|MB_ICONQUESTION "Remove ${PRODUCT}'s settings as well?" /SD IDNO IDNO keep_settings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${SETTINGS_PARENT_KEY}"
keep_settings:
SectionEnd
