#!/usr/bin/env bash
# The real editor on its own Xvfb, driven with real pointer and key events from xdotool:
#  1. open a copy of the example, draw a segment with the mouse, type one into the panel, Ctrl+S,
#     File > Exit, and read the saved file back with kestrova-cli;
#  2. start with no file, draw a circle, close the window as a window manager would, and answer
#     No to the save prompt;
#  3. drag the tool bar off to float, move it by its caption, dock it on the left by its caption,
#     float it again and close it with its close box; View > Toolbar shows it again;
#  4. open a million segments and send bursts of Previous Line and Delete Line clicks as fast as
#     xdotool can: within two seconds of the last click the counter shows what is left;
#  5. type a segment two thousand million units long into the panel and add it at 100 %: it is
#     drawn across the area and the editor's memory stays under 200 MB.
# Usage: run-e2e.sh KESTROVA KESTROVA_CLI SCREENPROBE EXAMPLE_GST
# Exit status 77 (skipped) only when Xvfb or xdotool is missing.
set -uo pipefail

KESTROVA=$1 CLI=$2 PROBE=$3 EXAMPLE=$4

command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-e2e.XXXXXX")
mkdir -p "$tmp/home/.config" "$tmp/home/.local/share" "$tmp/home/.cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"

# Under the sanitizer build: the suite's leak suppressions plus what only a real X server brings.
supp=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"${LSAN_OPTIONS:-}")
cat ${supp:+"$supp"} "$(dirname "$0")/lsan.supp" >"$tmp/lsan.supp" 2>/dev/null
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp"
xvfb_pid="" app_pid=""
app_name=kestrova
# shellcheck source=../support/xdriver.sh
source "$(dirname "$0")/../support/xdriver.sh"

cleanup() {
    stop "$app_pid"
    stop "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The editor, with its settings, data and runtime folders inside the temporary folder.
start_app() {
    local dir=$1 log=$2
    shift 2
    (cd "$dir" && exec env -u SESSION_MANAGER HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" \
        XDG_DATA_HOME="$tmp/home/.local/share" XDG_CACHE_HOME="$tmp/home/.cache" \
        XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
        "$KESTROVA" "$@" >"$log" 2>&1) &
    app_pid=$!
}

start_xvfb

# --- 1. Edit a file: one segment drawn, one typed, saved, exit -------------------------------
mkdir -p "$tmp/edit"
cp "$EXAMPLE" "$tmp/edit/example.gst"
start_app "$tmp/edit" "$tmp/edit.log" example.gst
main_window example.gst
frame_edges
frame_centre
xdo windowfocus --sync "$win" || fail "cannot focus the main window"

# Line tool at 100 %: pressed 10 right of and 10 above the centre, released 20 right, 5 below,
# stored as the readout shows those pixels: (11, 11) to (21, -5).
purple=800080
# The start of the new segment, inside the circle's ticks, clear before the drag, drawn after it.
mid=(count "$purple" $((cx + 10)) $((cy - 10)) $((cx + 12)) $((cy - 7)))
[[ $(probe "${mid[@]}") == 0 ]] || fail "the example is not clear where the segment will be drawn"
drag $((cx + 10)) $((cy - 10)) $((cx + 20)) $((cy + 5))
painted() { (($(probe "$@") > 0)); }
wait_until 30 painted "${mid[@]}" || fail "the dragged segment was not drawn"

xdo mousemove "$(form_x 69)" "$(form_y 36)" click 1 || fail "click into X1"
xdo type --delay 20 -- "-12" && xdo key Tab && xdo type --delay 20 -- "7" && xdo key Tab &&
    xdo type --delay 20 -- "15" && xdo key Tab && xdo type --delay 20 -- "-9" || fail "typing into the panel"
xdo mousemove "$(form_x 99)" "$(form_y 189)" click 1 || fail "click on Add Line"
xdo key ctrl+s || fail "Ctrl+S"

# Saved when the file holds four segments; the example has two.
four_saved() {
    dump=$("$CLI" dump "$tmp/edit/example.gst" 2>/dev/null)
    lines=$(sed -n 's/^{"lines": \[\(.*\)\], "circles".*/\1/p' <<<"$dump")
    [[ $(grep -o '\[' <<<"$lines" | wc -l) -eq 4 ]]
}
wait_until 60 four_saved || fail "Ctrl+S did not save four segments: $dump"

menu_item alt+f x
wait_exit "File > Exit"

dump=$("$CLI" dump "$tmp/edit/example.gst") || fail "the saved file cannot be read back"
lines=$(sed -n 's/^{"lines": \[\(.*\)\], "circles".*/\1/p' <<<"$dump")
for segment in '[11,11,21,-5]' '[-12,7,15,-9]' '[5,0,10,0]' '[-10,0,-5,0]'; do
    grep -qF "$segment" <<<"$lines" || fail "segment $segment missing from the saved file: $lines"
done
[[ $(grep -o '\[' <<<"$lines" | wc -l) -eq 4 ]] || fail "the saved file does not hold exactly four segments: $lines"
[[ $(grep -o '"number"' <<<"$dump" | wc -l) -eq 1 ]] &&
    grep -qF '"number": 1, "x": 0, "y": 0, "r": 20' <<<"$dump" ||
    fail "the example's circle was not saved as it was: $dump"
echo "saved: $lines"

# --- 2. New document: a circle drawn, the window closed, No to the save prompt ---------------
mkdir -p "$tmp/new"
start_app "$tmp/new" "$tmp/new.log"
main_window Untitled
frame_edges
frame_centre
xdo windowfocus --sync "$win" || fail "cannot focus the main window"

# Tools > Circle by their letters.
menu_item alt+t c

# Ticks of a circle of radius 30 around the press point show on its left too; a segment would not.
left_of=(count "$purple" $((cx - 32)) $((cy - 3)) $((cx - 20)) $((cy + 3)))
[[ $(probe "${left_of[@]}") == 0 ]] || fail "the new document is not empty left of the centre"
drag "$cx" "$cy" $((cx + 30)) "$cy"
wait_until 30 painted "${left_of[@]}" || fail "no circle was drawn around the press point"

probe close "$win" || fail "cannot ask the main window to close"
prompt_shown() {
    local w
    for w in $(xdo search --onlyvisible --name '^Kestrova$' 2>/dev/null); do
        [[ $(xdo getwindowname "$w") == "Kestrova" ]] && { box=$w; return 0; }
    done
    kill -0 "$app_pid" 2>/dev/null || fail "kestrova ended without asking to save the new circle"
    return 1
}
box=""
wait_until 60 prompt_shown || fail "closing the window did not ask to save"
xdo windowfocus --sync "$box" || fail "cannot focus the save prompt"
xdo key alt+n || fail "No"
wait_exit "No to the save prompt"
[[ -z $(ls -A "$tmp/new") ]] || fail "answering No still wrote: $(ls -A "$tmp/new")"

# --- 3. The floating tool bar: its caption moves and docks it, its close box hides it ----------
mkdir -p "$tmp/bar"
start_app "$tmp/bar" "$tmp/bar.log"
main_window Untitled
frame_edges
xdo windowfocus --sync "$win" || fail "cannot focus the main window"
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
bar_is() {  # shown, gone, or at X Y
    if bar_window; then
        [[ $1 == shown ]] || [[ $1 == at && $bx == "$2" && $by == "$3" ]]
    else
        [[ $1 == gone ]]
    fi
}
wait_bar() { wait_until 30 bar_is "$@" || fail "the floating tool bar is not $* (last at $bx,$by)"; }

# Docked along the top, the bar's grip is at its left end, just above the form.
bar_window && fail "the tool bar floats at start"
drag $((wx + 6)) $(($(form_y 0) - 14)) 620 300
wait_bar shown
# A caption in the caption colour across its top, the buttons below it.
caption=$(probe count 308cc6 $((bx + 1)) $((by + 1)) $((bx + bw - 30)) $((by + 2)))
((caption >= 2 * (bw - 31) * 9 / 10)) || fail "no caption along the floating bar's top ($caption pixels)"
((bh > 16 + 22)) || fail "the floating bar has no room for its caption: $bw x $bh"

# Dragged by its caption, it moves with the pointer.
x0=$bx y0=$by
drag $((bx + 60)) $((by + 8)) $((bx + 60 - 100)) $((by + 8 + 150))
wait_until 30 bar_is at $((x0 - 100)) $((y0 + 150)) || fail "the caption drag moved the bar from $x0,$y0 to '$bx,$by'"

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
kill -0 "$app_pid" 2>/dev/null || fail "kestrova ended when the tool bar was closed"
# Closed through the command route: View > Toolbar, now unchecked, shows it again.
xdo windowfocus --sync "$win" || fail "cannot focus the main window"
menu_item alt+v t
wait_bar shown
probe close "$win" || fail "cannot ask the main window to close"
wait_exit "closing the unchanged document"
# --- 4. A million segments: a burst of clicks is answered at once, not queued ----------------
# Short segments around the aiming point, as the benchmarks make them.
segments() {
    awk -v n="$1" 'BEGIN { printf "%d\r\n", n;
        for (i = 0; i < n; ++i) { a = (i * 37) % 199 - 99; b = (i * 91) % 199 - 99;
            printf "%d,%d,%d,%d\r\n", a, b, -b, int(a / 2) } }'
}
mkdir -p "$tmp/big"
segments 1000000 >"$tmp/big/big.gst"
segments 999950 >"$tmp/big/rest.gst"
# The digest of a rectangle once two probes some time apart agree.
shows_settled() {
    local now
    now=$(probe digest "$@") || return 1
    [[ $now == "$digest_last" ]] && { digest=$now; return 0; }
    digest_last=$now
    sleep 0.5
    return 1
}
digest_stable() {  # what, then the rectangle
    digest_last="" digest=""
    wait_until 60 shows_settled "${@:2}" || fail "$1 never settled"
}
shows_digest() { [[ $(probe digest "${@:2}") == "$1" ]]; }

# What the counter shows for the segments that will be left, in a window that opened just those.
start_app "$tmp/big" "$tmp/rest.log" rest.gst
main_window rest.gst
frame_edges
counter=("$(form_x 181)" "$(form_y 129)" $(($(form_x 213) - 1)) $(($(form_y 138) - 1)))
fields=("$(form_x 52)" "$(form_y 30)" "$(form_x 86)" "$(form_y 128)")
digest_stable "the line counter" "${counter[@]}"
expected_counter=$digest
# One step back from nothing chosen shows the last segment, 999949, in the fields.
xdo windowfocus --sync "$win" || fail "cannot focus the main window"
xdo mousemove "$(form_x 33)" "$(form_y 189)" click 1 || fail "click on Previous Line"
digest_stable "the fields" "${fields[@]}"
expected_fields=$digest
probe close "$win" || fail "cannot ask the main window to close"
wait_exit "closing rest.gst"

start_app "$tmp/big" "$tmp/big.log" big.gst
main_window big.gst
frame_edges
digest_stable "the line counter" "${counter[@]}"
[[ $digest != "$expected_counter" ]] || fail "the counter of a million segments reads as that of 999950"
xdo windowfocus --sync "$win" || fail "cannot focus the main window"
# 51 steps back from the end, then 50 deletions there: 999950 segments are left.
xdo mousemove "$(form_x 33)" "$(form_y 189)" click --repeat 51 --delay 0 1 || fail "clicks on Previous Line"
wait_until 60 shows_digest "$expected_fields" "${fields[@]}" || fail "51 steps back did not show segment 999949"
# Two seconds for the editor as it is built to be used; a sanitizer build runs several times
# slower in every paint, so it gets three times as long.
limit_ms=2000
grep -q __asan_init "$KESTROVA" && limit_ms=6000
xdo mousemove "$(form_x 231)" "$(form_y 189)" click --repeat 50 --delay 0 1 || fail "clicks on Delete Line"
last_click=$(date +%s%N)
answered=""
while (($(date +%s%N) - last_click < limit_ms * 1000000)); do
    [[ $(probe digest "${counter[@]}") == "$expected_counter" ]] && { answered=1; break; }
done
[[ -n $answered ]] || fail "the counter did not show the 999950 segments left within $((limit_ms / 1000)) s of the last click"
[[ $(xdo getwindowname "$win") == "big.gst - Kestrova" ]] || fail "the main window's title cannot be read"
echo "a million segments: 50 deletions answered within $((limit_ms / 1000)) s"
stop "$app_pid"
app_pid=""

# --- 5. A segment far longer than the screen, read from a file at 100 % --------------------
mkdir -p "$tmp/far"
printf 'addline -1000000000 0 1000000000 0\n' | "$CLI" build -o "$tmp/far/far.gst" || fail "kestrova-cli build failed"
start_app "$tmp/far" "$tmp/far.log" far.gst
main_window far.gst
frame_edges
frame_centre
# Drawn across the whole area on the centre row.
row=(count "$purple" $((fl + 1)) "$cy" $((fr - 1)) "$cy")
row_drawn() {
    kill -0 "$app_pid" 2>/dev/null || fail "kestrova ended after adding the long segment"
    (($(probe "${row[@]}") == fr - fl - 1))
}
wait_until 60 row_drawn || fail "the long segment is not drawn across the area ($(probe "${row[@]}") of $((fr - fl - 1)) pixels)"
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
echo "long segment drawn; peak memory $((peak_kb / 1024)) MB"
((peak_kb < 200 * 1024)) || fail "the editor's memory grew to $((peak_kb / 1024)) MB"
stop "$app_pid"
app_pid=""

echo "PASS"
