#!/usr/bin/env bash
# The installer under Wine, silent, in a Wine prefix of its own: it puts the folder in place for
# this user, adds the Start-menu entry and the "Kestrova Document" type; a .gst binding to another
# program is left alone; the uninstaller takes away all that the installer added and nothing else.
# A folder of someone else's gets a Kestrova folder of its own, a running Kestrova is never
# overwritten, and an older version is upgraded where it is.
# Usage: installer.sh SETUP.exe FOLDER VERSION NSIS_LISTS
# (NSIS_LISTS: the folder with the package list the setup was made from; an older version of the
# setup is made from it for the upgrade.)
set -uo pipefail
SETUP=$1 FOLDER=$2 VERSION=$3 LISTS=$(realpath "$4")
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
# Runs a program and waits for it; its exit code in $rc.
run() { "$wine_run" "$@" >/dev/null 2>&1; rc=$?; wineserver_wait; }
# Every file under a folder with its checksum, so that a folder can be compared with itself later.
sums() { (cd "$1" 2>/dev/null && find . -type f -print0 | sort -z | xargs -0r sha256sum); }

# The version in the installer's own details.
check "the installer's details name version $VERSION" grep -qx "$VERSION" < <(strings -el "$SETUP")

# --- a first install: nothing bound to .gst yet --------------------------------------------------
install
check "the folder is installed in $instdir" test -x "$instdir/kestrova.exe"
missing=$(cd "$FOLDER" && find . -type f | while read -r f; do cmp -s "$f" "$instdir/$f" || echo "$f"; done)
check "every file of the folder is installed as it is (missing or different: $missing)" test -z "$missing"
check "the uninstaller is installed" test -f "$instdir/uninstall.exe"
listed=$(tr -d '\r' <"$instdir/installed-files.txt" | grep -v '\\$' | tr '\\' / | sort)
present=$(cd "$instdir" && find . -type f ! -name installed-files.txt | sed 's|^\./||' | sort)
check "the list of installed files names every file the setup wrote" test "$listed" == "$present"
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
rm -rf "$instdir"
w reg delete 'HKLM\Software\Classes\.gst' /f >/dev/null

uninstall

# --- a folder of someone else's: Kestrova goes into a folder of its own in it -------------------
# (the player's README.txt and files named like the package's own, a DLL and a read-me)
games=$(unix_path 'C:\Games')
while read -r folder content expected_rc expected_dir; do
  target=$games/$folder
  rm -rf "$games"
  mkdir -p "$target"
  for f in ${content//,/ }; do
    [[ $f == - ]] && continue
    mkdir -p "$(dirname "$target/$f")"
    echo "the player's own $f" >"$target/$f"
  done
  before=$(sums "$games")
  run "$SETUP" /S "/D=C:\\Games\\${folder//\//\\}"
  check "$folder ($content): the silent setup exits $expected_rc (got $rc)" test "$rc" == "$expected_rc"
  if [[ $expected_dir == - ]]; then
    check "$folder ($content): nothing is installed" test "$(sums "$games")" == "$before"
    continue
  fi
  into=$games/$expected_dir
  check "$folder ($content): installed into C:\\Games\\${expected_dir//\//\\}" test -x "$into/kestrova.exe"
  check "$folder ($content): Apps knows the folder" \
    test "$(unix_path "$(reg_value "$uninstall_key" InstallLocation)")" == "$into"
  check "$folder ($content): the player's files are as they were" \
    test "$(cd "$games" && for f in ${content//,/ }; do [[ $f == - ]] || cat "$folder/$f"; done)" == \
         "$(for f in ${content//,/ }; do [[ $f == - ]] || echo "the player's own $f"; done)"
  run "$into/uninstall.exe" /S
  check "$folder ($content): the uninstaller leaves the folder as it was found" test "$(sums "$games")" == "$before"
  [[ $into != "$target" ]] && check "$folder: the uninstaller removes the folder it made" test ! -e "$into"
done <<'CASES'
Warbirds README.txt,libstdc++-6.dll,platforms/qwindows.dll 0 Warbirds/Kestrova
Empty - 0 Empty
Nested README.txt,Kestrova/notes.txt 3 -
CASES

# An install list that does not name a file of the package found beside it: nothing is replaced.
rm -rf "$games" && mkdir -p "$games/Odd"
printf 'kestrova.exe\r\n' >"$games/Odd/installed-files.txt"
echo "the player's own README.txt" >"$games/Odd/README.txt"
before=$(sums "$games")
run "$SETUP" /S '/D=C:\Games\Odd'
check "a package file that the list does not name stops the setup (exit $rc)" test "$rc" == 3
check "... and nothing in the folder changed" test "$(sums "$games")" == "$before"
rm -rf "$games"

# --- a running Kestrova is neither replaced nor removed ------------------------------------------
# The installed kestrova-cli.exe, kept running by a script on its standard input that has not ended.
install
fifo=$(mktemp -u "${TMPDIR:-/tmp}/kestrova-setup-fifo.XXXXXX")
mkfifo "$fifo"
"$wine_run" "$instdir/kestrova-cli.exe" build <"$fifo" >/dev/null 2>&1 &
cli=$!
exec 7>"$fifo"
for _ in $(seq 240); do
  pgrep -f "^$instdir/kestrova-cli.exe build" >/dev/null && break
  kill -0 "$cli" 2>/dev/null || break
  sleep 0.25
done
check "the installed kestrova-cli is running" test -n "$(pgrep -f "^$instdir/kestrova-cli.exe build")"
before=$(sums "$instdir")
# (No waiting for the Wine server here: it serves the running program too. The uninstaller runs
# in place with _?=, so that its own exit code is seen.)
"$wine_run" "$SETUP" /S >/dev/null 2>&1
rc=$?
check "the setup over a running Kestrova exits 2 (got $rc)" test "$rc" == 2
"$wine_run" "$instdir/uninstall.exe" /S "_?=$local_appdata\\Programs\\Kestrova" >/dev/null 2>&1
rc=$?
check "the uninstaller of a running Kestrova exits 2 (got $rc)" test "$rc" == 2
check "... and the uninstaller leaves it in place" test -f "$instdir/kestrova-cli.exe"
check "... and neither changed a file" test "$(sums "$instdir")" == "$before"
exec 7>&-
wait "$cli" 2>/dev/null
rm -f "$fifo"
wineserver_wait
uninstall
check "once Kestrova is closed, the uninstaller removes it" test ! -e "$instdir"

# --- an older version is upgraded in its own folder ---------------------------------------------
# The older one had a file that this one no longer has.
old=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-old-setup.XXXXXX")
echo "only in the older version" >"$old/retired.txt"
{ cat "$LISTS/files.nsh"; echo "\${PackageFile} \"retired.txt\" \"$old/retired.txt\""; } >"$old/files.nsh"
makensis -V1 -DVERSION=2.0.0 -DOUT_FILE="$old/old-setup.exe" -DFILES="$old/files.nsh" -DSIZE_KIB=1 \
  -DICON="$LISTS/../windows/kestrova.ico" -DSIDE="$here/../../src/res/images/setup-side.bmp" \
  "$here/../../packaging/windows/kestrova.nsi" >/dev/null
mkdir -p "$games/Sights"
run "$old/old-setup.exe" /S '/D=C:\Games\Sights'
check "the older version is installed (exit $rc)" test -f "$games/Sights/retired.txt"
echo mine >"$games/Sights/my-notes.txt"
run "$SETUP" /S '/D=C:\Games\Elsewhere'
check "the upgrade exits 0 (got $rc)" test "$rc" == 0
check "the upgrade stays in the older version's folder" test ! -e "$games/Elsewhere" -a -x "$games/Sights/kestrova.exe"
check "Apps lists the new version $VERSION" test "$(reg_value "$uninstall_key" DisplayVersion)" == "$VERSION"
missing=$(cd "$FOLDER" && find . -type f | while read -r f; do cmp -s "$f" "$games/Sights/$f" || echo "$f"; done)
check "every file is the new version's (different: $missing)" test -z "$missing"
check "what only the older version had is gone" test ! -e "$games/Sights/retired.txt"
check "the player's file stays" test -f "$games/Sights/my-notes.txt"
run "$games/Sights/uninstall.exe" /S
left=$(cd "$games/Sights" 2>/dev/null && find . -type f | sed 's|^\./||')
check "uninstalling the upgrade leaves the player's file alone (left: $left)" test "$left" == "my-notes.txt"
rm -rf "$old" "$games"

echo "installer: $passed passed, $failed failed"
((failed == 0))
