# What the end-to-end scripts share to drive a real program on its own Xvfb with xdotool. Source it
# after setting:
#   tmp        a temporary folder of the script's own (logs go there, *.log)
#   app_name   the program's name in messages ("kestrova", "kestrova.exe")
#   PROBE      the screen probe (tests/e2e/screenprobe.cpp)
# and optionally, for a slower program (Wine), more patience:
#   x_displays "FIRST LAST"   the display numbers to try (default "90 140")
#   xvfb_args  more arguments for Xvfb
#   patience   how many times the default wait (default 1)
#   drag_pause seconds between the steps of a drag (default 0.05)
# The script keeps the pids in xvfb_pid and app_pid and stops them in its own cleanup.

xvfb_pid=${xvfb_pid:-} app_pid=${app_pid:-}
patience=${patience:-1}
drag_pause=${drag_pause:-0.05}

stop() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# Says what failed with the tails of the logs and the windows on the screen, and ends the script;
# with KESTROVA_E2E_SHOTS set, a screenshot of the whole screen goes there.
fail() {
    echo "FAIL: $*"
    for log in "$tmp"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}"; tail -n 30 "$log"; }
    done
    if [[ -n ${DISPLAY:-} ]]; then
        echo "--- windows"
        for w in $(timeout 5 xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "$w '$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)'"
        done
        if [[ -n ${KESTROVA_E2E_SHOTS:-} ]] && command -v import >/dev/null; then
            mkdir -p "$KESTROVA_E2E_SHOTS" && import -window root "$KESTROVA_E2E_SHOTS/$app_name-failure.png" 2>/dev/null
        fi
    fi
    exit 1
}

# Runs COMMAND until it succeeds, for at most SECONDS times the patience; fails (status 1) when
# it never does. The limit is a guard against an event that never comes, not a measure of speed:
# it is generous so that a machine loaded by other builds still sees the event in time.
wait_until() {
    local end=$((SECONDS + $1 * patience))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

# Every xdotool call is bounded, so a lost window fails the test instead of hanging it.
xdo() { timeout 10 xdotool "$@"; }
probe() { XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb timeout 10 "$PROBE" "$@" 2>>"$tmp/probe.log"; }

xvfb_answered() { [[ -s $tmp/displayfd ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

# Xvfb on the first free display of x_displays; -displayfd tells when it is ready for clients.
# -noreset: by default the server starts afresh when its last client leaves, and a program started
# in that moment (the next scenario's, on a busy machine) finds no display to connect to.
start_xvfb() {
    local first last n
    read -r first last <<<"${x_displays:-90 140}"
    for n in $(seq "$first" "$last"); do
        [[ -e /tmp/.X$n-lock ]] && continue
        : >"$tmp/displayfd"
        # shellcheck disable=SC2086  # xvfb_args is a list of words
        Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 ${xvfb_args:-} -wr -noreset -nolisten tcp 3>"$tmp/displayfd" \
            2>"$tmp/xvfb.log" &
        xvfb_pid=$!
        # Ready once it wrote its display number; given up when it ended (the display was taken).
        wait_until 60 xvfb_answered
        [[ -s $tmp/displayfd ]] && { export DISPLAY=":$(tr -d '[:space:]' <"$tmp/displayfd")"; return 0; }
        stop "$xvfb_pid"
        xvfb_pid=""
    done
    fail "no Xvfb display could be started on :$first to :$last"
}

# The main window, by its caption "<title> - Kestrova", into $win.
main_window() {
    local title=$1 w
    win=""
    wait_until 90 titled_window "$title - Kestrova" || fail "no window \"$title - Kestrova\" appeared"
}

# A shown window of the program titled exactly $1, into $win; fails the script when the program ended.
titled_window() {
    local w
    kill -0 "$app_pid" 2>/dev/null || fail "$app_name ended before showing \"$1\""
    for w in $(xdo search --onlyvisible --name "$1" 2>/dev/null); do
        [[ $(xdo getwindowname "$w") == "$1" ]] && { win=$w; return 0; }
    done
    return 1
}

# The drawing frame's edges in screen pixels (fl, ft, fr, fb), once two probes in a row agree
# (the frame is resized to fit the form after the first show).
frame_edges() {
    frame_last=""
    wait_until 60 frame_agrees || fail "the drawing frame was not found on the screen (last: '${frame_last}')"
}
frame_agrees() {
    local now
    now=$(probe frame) || return 1
    read -r fl ft fr fb <<<"$now"
    ((fr - fl >= 60 && fb - ft >= 60)) && [[ $now == "$frame_last" ]] && return 0
    frame_last=$now
    sleep 0.2  # two probes in a row, some time apart
    return 1
}

# Centre of the drawing area (cx, cy), as the view computes it from the frame's window rectangle.
frame_centre() {
    cx=$((fl + (fr + 1 - fl) / 2))
    cy=$((ft + (fb + 1 - ft) / 2))
}

# A point of the form given in dialog units, scaled from the frame (98 x 95 units at 198, 31).
form_x() { echo $((fl + ($1 - 198) * (fr + 1 - fl) / 98)); }
form_y() { echo $((ft + ($1 - 31) * (fb + 1 - ft) / 95)); }

# Waits for the program to end with status 0 after what the script did.
wait_exit() {
    local what=$1 status
    wait_until 90 app_ended || fail "$app_name did not end after $what"
    wait "$app_pid"
    status=$?
    app_pid=""
    ((status == 0)) || fail "$app_name ended with status $status after $what"
}
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# The windows the program shows, one id a line; a menu opened from the menu bar is one of them.
shown_windows() { xdo search --onlyvisible --pid "$app_pid" 2>/dev/null | sort; }

# Presses the menu key (alt+f) and the item's key once the menu is on the screen, and waits for
# that menu to go away again (or the program to end, for File > Exit).
menu_item() {
    local key=$1 item=$2
    menu_before=$(shown_windows) menu_win=""
    xdo key "$key" || fail "$key"
    wait_until 30 menu_opened || fail "$key opened no menu"
    xdo key "$item" || fail "the menu item $item"
    wait_until 30 menu_closed || fail "the menu stayed open after $item"
}
menu_opened() { menu_win=$(comm -13 <(echo "$menu_before") <(shown_windows) | head -n 1) && [[ -n $menu_win ]]; }
menu_closed() { app_ended || ! shown_windows | grep -qx "$menu_win"; }

# A left-button drag in four steps.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i
    xdo mousemove "$x0" "$y0" || fail "mousemove"
    sleep "$drag_pause"
    sleep "$drag_pause"  # twice a step's pause before the press
    xdo mousedown 1 || fail "mousedown"
    for i in 1 2 3 4; do
        xdo mousemove $((x0 + (x1 - x0) * i / 4)) $((y0 + (y1 - y0) * i / 4)) || fail "mousemove"
        sleep "$drag_pause"
    done
    xdo mouseup 1 || fail "mouseup"
}
