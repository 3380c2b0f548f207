#!/usr/bin/env bash
# The Windows editor under Wine on its own Xvfb, driven with real pointer and key events from
# xdotool: open a copy of the example, check that the drawing frame on the screen has the size the
# form's template gives for the dialog font in use, draw a segment with the mouse, type one into
# the panel, Ctrl+S, File > Exit; the saved file must hold the very bytes that the Linux
# `kestrova-cli build` writes for the same drawing.
# Then a new document: a circle drawn, the window closed, No to the save prompt, nothing written;
# the tool bar dragged off to float, moved and docked on the left by its caption, floated again
# and closed with its close box, and shown again with View > Toolbar;
# a million segments, where bursts of Previous Line and Delete Line clicks are answered within
# seconds of the last; and a segment two thousand million units long, drawn across the area in
# bounded memory.
# Usage: run-e2e.sh KESTROVA.exe FORMPROBE.exe LINUX_CLI SCREENPROBE EXAMPLE_GST
set -uo pipefail

KESTROVA=$(realpath "$1") FORMPROBE=$(realpath "$2") CLI=$(realpath "$3") PROBE=$(realpath "$4") EXAMPLE=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-wine-e2e.XXXXXX")
mkdir -p "$tmp/runtime"
chmod 700 "$tmp/runtime"
xvfb_pid="" wm_pid="" app_pid=""
# Wine starts and draws more slowly: wait longer, drag more slowly, at 96 dpi on displays of its own.
app_name=kestrova.exe x_displays="141 190" xvfb_args="-dpi 96" patience=4 drag_pause=0.1
# shellcheck source=../support/xdriver.sh
source "$here/../support/xdriver.sh"

cleanup() {
  stop "$app_pid"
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

# What the form's template gives for the dialog font in use, from the Windows build itself.
layout=$(env -u QT_QPA_PLATFORM "$wine_run" "$FORMPROBE" 2>"$tmp/formprobe.log" | tr -d '\r') ||
  fail "the form probe did not run"
IFS='|' read -r family points base_x base_y frame_w frame_h used <<<"$layout"
[[ -n ${used:-} ]] || fail "the form probe printed '$layout'"
echo "dialog font: $family $points pt ($used), base units $base_x x $base_y, drawing frame $frame_w x $frame_h pixels"

mkdir -p "$tmp/edit"
cp "$EXAMPLE" "$tmp/edit/example.gst"
(cd "$tmp/edit" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" example.gst >"$tmp/edit.log" 2>&1) &
app_pid=$!
main_window example.gst
frame_edges
echo "drawing frame on the screen: $((fr - fl + 1)) x $((fb - ft + 1)) pixels at $fl,$ft"
((fr - fl + 1 == frame_w && fb - ft + 1 == frame_h)) ||
  fail "the drawing frame is $((fr - fl + 1)) x $((fb - ft + 1)) on the screen, the template gives $frame_w x $frame_h"
if [[ -n ${KESTROVA_E2E_SHOTS:-} ]] && command -v import >/dev/null; then
  mkdir -p "$KESTROVA_E2E_SHOTS" && import -window root "$KESTROVA_E2E_SHOTS/wine-editor.png" 2>/dev/null
fi
frame_centre
xdo windowactivate --sync "$win" 2>/dev/null || xdo windowfocus --sync "$win" || fail "cannot focus the main window"
sleep 0.3

# Line tool at 100 %: pressed 10 right of and 10 above the centre, released 20 right, 5 below,
# stored as the readout shows those pixels: (11, 11) to (21, -5).
drag $((cx + 10)) $((cy - 10)) $((cx + 20)) $((cy + 5))
sleep 0.3

xdo mousemove "$(form_x 69)" "$(form_y 36)" click 1 || fail "click into X1"
sleep 0.2
xdo type --delay 40 -- "-12" && xdo key Tab && xdo type --delay 40 -- "7" && xdo key Tab &&
  xdo type --delay 40 -- "15" && xdo key Tab && xdo type --delay 40 -- "-9" || fail "typing into the panel"
xdo mousemove "$(form_x 99)" "$(form_y 189)" click 1 || fail "click on Add Line"
sleep 0.3
xdo key ctrl+s || fail "Ctrl+S"

# The same drawing from document operations, written by the Linux command-line tool.
printf 'read %s\naddline 11 11 21 -5\naddline -12 7 15 -9\n' "$EXAMPLE" | "$CLI" build >"$tmp/expected.gst" ||
  fail "kestrova-cli build failed"
saved=""
for _ in $(seq 75); do
  cmp -s "$tmp/edit/example.gst" "$tmp/expected.gst" && { saved=1; break; }
  sleep 0.2
done
[[ -n $saved ]] || fail "after Ctrl+S the file is not what kestrova-cli build writes:
$(cmp "$tmp/edit/example.gst" "$tmp/expected.gst" 2>&1; "$CLI" dump "$tmp/edit/example.gst" 2>&1)"
echo "saved with Ctrl+S: the same $(stat -c %s "$tmp/expected.gst") bytes as kestrova-cli build"

xdo key alt+f || fail "Alt+F"
sleep 0.5
xdo key x || fail "the Exit item"
wait_exit "File > Exit"
cmp -s "$tmp/edit/example.gst" "$tmp/expected.gst" || fail "the file changed on exit"
leftover=$(ls -A "$tmp/edit" | grep -vx example.gst)
[[ -z $leftover ]] || fail "saving left files behind: $leftover"

# --- a new document: a circle drawn, the window closed, No to the save prompt --------------------
mkdir -p "$tmp/new"
(cd "$tmp/new" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" >"$tmp/new.log" 2>&1) &
app_pid=$!
main_window Untitled
frame_edges
frame_centre
xdo windowactivate --sync "$win" 2>/dev/null || xdo windowfocus --sync "$win" || fail "cannot focus the main window"
xdo key alt+t || fail "Alt+T"
sleep 0.3
xdo key c || fail "choosing Circle"
sleep 0.3
# Ticks of a circle of radius 30 around the press point show on its left too; a segment would not.
purple=800080
left_of=(count "$purple" $((cx - 32)) $((cy - 3)) $((cx - 20)) $((cy + 3)))
[[ $(probe "${left_of[@]}") == 0 ]] || fail "the new document is not empty left of the centre"
drag "$cx" "$cy" $((cx + 30)) "$cy"
drawn=""
for _ in $(seq $((25 * patience))); do
  (($(probe "${left_of[@]}") > 0)) && { drawn=1; break; }
  sleep 0.2
done
[[ -n $drawn ]] || fail "no circle was drawn around the press point"
probe close "$win" || fail "cannot ask the main window to close"
box=""
for _ in $(seq $((40 * patience))); do
  for w in $(xdo search --onlyvisible --name '^Kestrova$' 2>/dev/null); do
    [[ $(xdo getwindowname "$w") == "Kestrova" ]] && { box=$w; break 2; }
  done
  kill -0 "$app_pid" 2>/dev/null || fail "kestrova.exe ended without asking to save the new circle"
  sleep 0.25
done
[[ -n $box ]] || fail "closing the window did not ask to save"
xdo windowactivate --sync "$box" 2>/dev/null || xdo windowfocus --sync "$box" || fail "cannot focus the save prompt"
xdo key alt+n || fail "No"
wait_exit "No to the save prompt"
[[ -z $(ls -A "$tmp/new" | grep -v -x wbdir.ini) ]] || fail "answering No still wrote: $(ls -A "$tmp/new")"
echo "new document: a circle drawn, No to the save prompt, nothing written"

# --- the floating tool bar: its caption moves and docks it, its close box hides it ----------
mkdir -p "$tmp/bar"
(cd "$tmp/bar" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" >"$tmp/bar.log" 2>&1) &
app_pid=$!
main_window Untitled
frame_edges
{ xdo windowactivate --sync "$win" 2>/dev/null || xdo windowfocus --sync "$win"; } || fail "cannot focus the main window"
wx=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left X: *//p')

# The floating bar's window, by its title "Toolbar", into bx by bw bh; empty when none is shown.
bar_window() {
    local info
    bx="" by="" bw="" bh=""
    info=$(timeout 5 xwininfo -name Toolbar 2>/dev/null) || return 1
    grep -q 'Map State: IsViewable' <<<"$info" || return 1
    bx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    by=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    bw=$(sed -n 's/.*Width: *//p' <<<"$info")
    bh=$(sed -n 's/.*Height: *//p' <<<"$info")
}
wait_bar() {  # shown or gone
    for _ in $(seq $((40 * patience))); do
        if bar_window; then [[ $1 == shown ]] && return 0; else [[ $1 == gone ]] && return 0; fi
        sleep 0.1
    done
    fail "the floating tool bar is not $1"
}

# Docked along the top, the bar's grip is at its left end, just above the form.
bar_window && fail "the tool bar floats at start"
drag $((wx + 6)) $(($(form_y 0) - 14)) 620 300
wait_bar shown
# A caption in the caption colour across its top (Wine's active caption colour), the buttons below it.
caption=$(probe count 3096fa $((bx + 1)) $((by + 1)) $((bx + bw - 30)) $((by + 2)))
((caption >= 2 * (bw - 31) * 9 / 10)) || fail "no caption along the floating bar's top ($caption pixels)"
((bh > 16 + 22)) || fail "the floating bar has no room for its caption: $bw x $bh"

# Dragged by its caption, it moves with the pointer.
x0=$bx y0=$by
drag $((bx + 60)) $((by + 8)) $((bx + 60 - 100)) $((by + 8 + 150))
sleep 0.3
bar_window || fail "the bar stopped floating when dragged by its caption"
((bx == x0 - 100 && by == y0 + 150)) || fail "the caption drag moved the bar from $x0,$y0 to $bx,$by"

# Dropped by its caption on the main window's left side, it docks there: the form moves right.
fl0=$fl
drag $((bx + 60)) $((by + 8)) $((wx + 8)) 200
wait_bar gone
frame_edges
((fl > fl0 + 20)) || fail "the bar did not dock on the left (the form stayed at $fl)"

# Dragged off by its grip, now at its top, it floats again; its close box hides it.
drag $((wx + 14)) $(($(form_y 0) + 7)) 620 300
wait_bar shown
xdo mousemove $((bx + bw - 11)) $((by + 8)) click 1 || fail "click on the close box"
wait_bar gone
kill -0 "$app_pid" 2>/dev/null || fail "kestrova.exe ended when the tool bar was closed"
# Closed through the command route: View > Toolbar, now unchecked, shows it again.
{ xdo windowactivate --sync "$win" 2>/dev/null || xdo windowfocus --sync "$win"; } || fail "cannot focus the main window"
xdo key alt+v || fail "Alt+V"
sleep 0.3
xdo key t || fail "the Toolbar item"
wait_bar shown
probe close "$win" || fail "cannot ask the main window to close"
wait_exit "closing the unchanged document"
# --- a million segments: a burst of clicks is answered at once, not queued --------------------
segments() {
  awk -v n="$1" 'BEGIN { printf "%d\r\n", n;
    for (i = 0; i < n; ++i) { a = (i * 37) % 199 - 99; b = (i * 91) % 199 - 99;
      printf "%d,%d,%d,%d\r\n", a, b, -b, int(a / 2) } }'
}
mkdir -p "$tmp/big"
segments 1000000 >"$tmp/big/big.gst"
segments 999950 >"$tmp/big/rest.gst"
# The counter's pixels once two looks in a row agree.
digest_stable() {
  local last="" now
  for _ in $(seq $((40 * patience))); do
    now=$(probe digest "${counter[@]}") && [[ $now == "$last" ]] && { digest=$now; return 0; }
    last=$now
    sleep 0.5
  done
  fail "the line counter never settled"
}
# What the counter shows for the segments that will be left, in a window that opened just those.
(cd "$tmp/big" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" rest.gst >"$tmp/rest.log" 2>&1) &
app_pid=$!
main_window rest.gst
frame_edges
counter=("$(form_x 181)" "$(form_y 129)" $(($(form_x 213) - 1)) $(($(form_y 138) - 1)))
digest_stable
expected_counter=$digest
probe close "$win" || fail "cannot ask the main window to close"
wait_exit "closing rest.gst"

(cd "$tmp/big" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" big.gst >"$tmp/big.log" 2>&1) &
app_pid=$!
main_window big.gst
frame_edges
digest_stable
[[ $digest != "$expected_counter" ]] || fail "the counter of a million segments reads as that of 999950"
xdo windowactivate --sync "$win" 2>/dev/null || xdo windowfocus --sync "$win" || fail "cannot focus the main window"
# 51 steps back from the end, then 50 deletions there: 999950 segments are left. 20 ms between
# clicks, a burst no hand can beat: with none at all, Wine passes on only some of them.
xdo mousemove "$(form_x 33)" "$(form_y 189)" click --repeat 51 --delay 20 1 || fail "clicks on Previous Line"
digest_stable
# Wine draws each answer more slowly than Linux: three times as long as there.
limit_ms=6000
xdo mousemove "$(form_x 231)" "$(form_y 189)" click --repeat 50 --delay 20 1 || fail "clicks on Delete Line"
last_click=$(date +%s%N)
answered=""
while (($(date +%s%N) - last_click < limit_ms * 1000000)); do
  [[ $(probe digest "${counter[@]}") == "$expected_counter" ]] && { answered=1; break; }
done
[[ -n $answered ]] || fail "the counter did not show the 999950 segments left within $((limit_ms / 1000)) s of the last click"
echo "a million segments: 50 deletions answered within $((limit_ms / 1000)) s"
stop "$app_pid"
app_pid=""

# --- a segment far longer than the screen, read from a file at 100 %: drawn, in bounded memory ---
mkdir -p "$tmp/far"
printf 'addline -1000000000 0 1000000000 0\n' | "$CLI" build -o "$tmp/far/far.gst" || fail "kestrova-cli build failed"
(cd "$tmp/far" && exec env -u QT_QPA_PLATFORM "$wine_run" "$KESTROVA" far.gst >"$tmp/far.log" 2>&1) &
app_pid=$!
main_window far.gst
frame_edges
frame_centre
row=(count "$purple" $((fl + 1)) "$cy" $((fr - 1)) "$cy")
drawn=""
for _ in $(seq $((50 * patience))); do
  kill -0 "$app_pid" 2>/dev/null || fail "kestrova.exe ended after reading the long segment"
  (($(probe "${row[@]}") == fr - fl - 1)) && { drawn=1; break; }
  sleep 0.2
done
[[ -n $drawn ]] || fail "the long segment is not drawn across the area ($(probe "${row[@]}") of $((fr - fl - 1)) pixels)"
# The Windows program is a process of this system under Wine: its peak memory is the kernel's figure.
pid=$(pgrep -f -n 'kestrova\.exe far\.gst')
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
[[ -n $peak_kb ]] || fail "the memory of kestrova.exe cannot be read"
echo "long segment drawn; peak memory $((peak_kb / 1024)) MB"
((peak_kb < 250 * 1024)) || fail "kestrova.exe's memory grew to $((peak_kb / 1024)) MB"
stop "$app_pid"
app_pid=""
echo "PASS"
