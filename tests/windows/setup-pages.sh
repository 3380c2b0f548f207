#!/usr/bin/env bash
# The setup as a player goes through it, under Wine on an Xvfb of its own, driven with keys:
# Welcome, the folder page with the game's folder typed in (it holds a read-me of the game's, so
# Kestrova gets a folder of its own inside it, and the setup says so), the files, the Finish page
# with the desktop shortcut ticked and Start Kestrova not. The game's read-me is untouched, the
# program and the shortcut are in place. A second run's Welcome says that it upgrades.
# With PICTURES set, each page is saved there as setup-*.png: PICTURES=doc makes doc/'s pictures.
# Usage: setup-pages.sh SETUP.exe VERSION
set -uo pipefail
SETUP=$(realpath "$1") VERSION=$2
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh
for tool in Xvfb xdotool import; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-setup-pages.XXXXXX")
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
export KESTROVA_WINEPREFIX=$tmp/wine
xvfb_pid="" wm_pid="" app_pid=""
app_name=setup.exe x_displays="191 240" xvfb_args="-dpi 96" patience=4
# shellcheck source=../support/xdriver.sh
source "$here/../support/xdriver.sh"
cleanup() {
  stop "$app_pid"
  "$wine_run" wineboot --end-session >/dev/null 2>&1
  WINEPREFIX=$KESTROVA_WINEPREFIX timeout 60 "$(command -v wineserver || echo /usr/lib/wine/wineserver64)" -k 2>/dev/null
  stop "$wm_pid"
  stop "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

start_xvfb
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
fi
"$wine_run" wineboot --init >/dev/null 2>&1
w() { "$wine_run" "$@" 2>/dev/null | tr -d '\r'; }
games=$(w winepath -u 'C:\Games')
mkdir -p "$games/Warbirds"
printf 'The game'"'"'s own read-me\r\n' >"$games/Warbirds/README.txt"
desktop=$(w winepath -u "$(w cmd /c echo %USERPROFILE%)\\Desktop")

# The setup's window, by its caption, into $win.
setup_window() {
  win=""
  for _ in $(seq $((60 * patience))); do
    kill -0 "$app_pid" 2>/dev/null || fail "the setup ended before showing its window"
    win=$(xdo search --onlyvisible --name "^Kestrova $VERSION Setup\$" 2>/dev/null | head -n 1)
    [[ -n $win ]] && return 0
    sleep 0.25
  done
  fail "no window \"Kestrova $VERSION Setup\" appeared"
}
# Waits until the window shows something new and holds still (a page drawn in full), then saves
# it as $1 when PICTURES is set.
last_shot=""
page() {
  local name=$1 prev="" now
  for _ in $(seq $((40 * patience))); do
    if import -window "$win" "$tmp/shot.png" 2>/dev/null; then
      now=$(md5sum <"$tmp/shot.png")
      if [[ $now == "$prev" && $now != "$last_shot" ]]; then
        last_shot=$now
        [[ -n ${PICTURES:-} ]] && mkdir -p "$PICTURES" && cp "$tmp/shot.png" "$PICTURES/setup-$name.png"
        return 0
      fi
      prev=$now
    fi
    sleep 0.25
  done
  fail "the $name page did not show"
}
# The message box the setup opens over its window, into $box.
message_box() {
  box=""
  for _ in $(seq $((40 * patience))); do
    for b in $(xdo search --onlyvisible --name "^Kestrova $VERSION Setup\$" 2>/dev/null); do
      [[ $b != "$win" ]] && { box=$b; return 0; }
    done
    sleep 0.25
  done
  fail "no message box appeared"
}

"$wine_run" "$SETUP" >"$tmp/setup.log" 2>&1 &
app_pid=$!
setup_window
page welcome
xdo windowactivate --sync "$win" 2>/dev/null; xdo key --window "$win" Return
page folder
# The folder's box has the focus: the game's folder in place of the one offered.
xdo key ctrl+a && xdo type --delay 20 'C:\Games\Warbirds' && xdo key Return || fail "typing the folder"
message_box
last_shot=""
win_main=$win win=$box
page own-folder
xdo key Return
win=$win_main
page finish
# Start Kestrova off, the desktop shortcut on, then Finish.
xdo key space && xdo key Tab && xdo key space && xdo key Return || fail "the Finish page's keys"
wait_exit "the Finish page"

passed=0 failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
check "installed into the game's folder's own Kestrova folder" test -x "$games/Warbirds/Kestrova/kestrova.exe"
check "the game's read-me is untouched" test "$(cat "$games/Warbirds/README.txt")" == $'The game\'s own read-me\r'
check "the desktop shortcut was made, as ticked" test -f "$desktop/Kestrova.lnk"

# A second run: the Welcome page says it upgrades; Cancel, and Yes to leaving.
"$wine_run" "$SETUP" >"$tmp/setup2.log" 2>&1 &
app_pid=$!
setup_window
last_shot=""
page upgrade
xdo key --window "$win" Escape
message_box
xdo key Return
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
app_pid=""

echo "setup pages: $passed passed, $failed failed"
((failed == 0))
