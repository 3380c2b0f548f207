#!/usr/bin/env bash
# The installer under Wine, silent, in a Wine prefix of its own: it puts the folder in place for
# this user, adds the Start-menu entry and the "Kestrova Document" type; a .gst binding to another
# program is left alone; the uninstaller takes away all that the installer added.
# Usage: installer.sh SETUP.exe FOLDER VERSION
set -uo pipefail
SETUP=$1 FOLDER=$2 VERSION=$3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh

export KESTROVA_WINEPREFIX=${KESTROVA_SETUP_WINEPREFIX:-$(mktemp -d "${TMPDIR:-/tmp}/kestrova-setup.XXXXXX")}
trap '"$wine_run" wineboot --end-session >/dev/null 2>&1; wineserver_wait; rm -rf "$KESTROVA_WINEPREFIX"' EXIT
passed=0 failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
wineserver_wait() {
  local ws
  ws=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
  WINEPREFIX=$KESTROVA_WINEPREFIX timeout 120 "$ws" -w 2>/dev/null
}
w() { "$wine_run" "$@" 2>/dev/null | tr -d '\r'; }
# A registry value, or nothing: reg query prints "    NAME    REG_SZ    VALUE".
reg_value() {
  local key=$1 name=$2 flag=(/v "$2")
  [[ $name == "" ]] && flag=(/ve)
  w reg query "$key" "${flag[@]}" | sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -n 1
}
unix_path() { w winepath -u "$1"; }

echo "Wine prefix for the installer: setting up"
w wineboot --init >/dev/null
local_appdata=$(w cmd /c echo %LOCALAPPDATA%)
appdata=$(w cmd /c echo %APPDATA%)
instdir=$(unix_path "$local_appdata\\Programs\\Kestrova")
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Kestrova.lnk")
classes='HKCU\Software\Classes'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrova'

install() { "$wine_run" "$SETUP" /S >/dev/null 2>&1; wineserver_wait; }
uninstall() { "$wine_run" "$instdir/uninstall.exe" /S >/dev/null 2>&1; wineserver_wait; }

# The version in the installer's own details.
check "the installer's details name version $VERSION" grep -qx "$VERSION" < <(strings -el "$SETUP")

# --- a first install: nothing bound to .gst yet --------------------------------------------------
install
check "the folder is installed in $instdir" test -x "$instdir/kestrova.exe"
missing=$(cd "$FOLDER" && find . -type f | while read -r f; do cmp -s "$f" "$instdir/$f" || echo "$f"; done)
check "every file of the folder is installed as it is (missing or different: $missing)" test -z "$missing"
check "the uninstaller is installed" test -f "$instdir/uninstall.exe"
check "the Start-menu entry exists" test -f "$shortcut"
check ".gst is bound to Kestrova.Document" test "$(reg_value "$classes\\.gst" "")" == "Kestrova.Document"
check "the file type is named \"Kestrova Document\"" test "$(reg_value "$classes\\Kestrova.Document" "")" == "Kestrova Document"
icon=$(reg_value "$classes\\Kestrova.Document\\DefaultIcon" "")
check "the file type shows the document icon (icon 129): $icon" test "${icon##*,}" == "-129"
open=$(reg_value "$classes\\Kestrova.Document\\shell\\open\\command" "")
check "opening a .gst starts the editor with the file: $open" grep -q 'kestrova.exe" "%1"$' <<<"$open"
check "Apps lists version $VERSION" test "$(reg_value "$uninstall_key" DisplayVersion)" == "$VERSION"
version_out=$("$wine_run" "$instdir/kestrova-cli.exe" --version 2>/dev/null | tr -d '\r')
check "the installed kestrova-cli runs ($version_out)" test "$version_out" == "kestrova-cli $VERSION"
# The installed editor opens a file as the shell's open command would start it.
uninstall
check "the uninstaller removes the folder" test ! -e "$instdir"
check "the uninstaller removes the Start-menu entry" test ! -e "$shortcut"
check "the uninstaller removes the file type" test -z "$(reg_value "$classes\\Kestrova.Document" "")"
check "the uninstaller removes the .gst binding" test -z "$(reg_value "$classes\\.gst" "")"
check "the uninstaller removes its entry in Apps" test -z "$(reg_value "$uninstall_key" DisplayName)"

# --- another program owns .gst: the binding stays, Kestrova is offered under Open with -----------
w reg add "$classes\\.gst" /ve /d Other.Sight /f >/dev/null
install
check "a foreign .gst binding is left alone" test "$(reg_value "$classes\\.gst" "")" == "Other.Sight"
check "Kestrova is offered under Open with" grep -q . < <(w reg query "$classes\\.gst\\OpenWithProgids" /v Kestrova.Document)
check "the file type is still registered" test "$(reg_value "$classes\\Kestrova.Document" "")" == "Kestrova Document"
# Something of the user's own in the install folder stays after uninstalling, and so does it.
echo mine >"$instdir/my-notes.txt"
uninstall
check "uninstalling keeps the foreign .gst binding" test "$(reg_value "$classes\\.gst" "")" == "Other.Sight"
check "uninstalling removes Kestrova from Open with" test -z "$(w reg query "$classes\\.gst\\OpenWithProgids" /v Kestrova.Document | grep Kestrova)"
left=$(cd "$instdir" 2>/dev/null && find . -type f | sed 's|^\./||')
check "uninstalling removes only what it installed (left: $left)" test "$left" == "my-notes.txt"

# --- a binding for all users to another program: left alone as well -----------------------------
w reg delete "$classes\\.gst" /f >/dev/null
w reg add 'HKLM\Software\Classes\.gst' /ve /d Machine.Sight /f >/dev/null
install
# (Wine keeps one set of classes where Windows lays the user's over the machine's.)
check "a machine-wide .gst binding is not overridden for this user" \
  test "$(reg_value "$classes\\.gst" "")" != Kestrova.Document -a "$(reg_value 'HKLM\Software\Classes\.gst' "")" == Machine.Sight
uninstall
check "the second uninstall leaves the install folder as the user left it" test -f "$instdir/my-notes.txt"

echo "installer: $passed passed, $failed failed"
((failed == 0))
