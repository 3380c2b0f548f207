#!/usr/bin/env bash
# Makes the README's pictures from the real programs: the example gunsights and their renders
# (examples/make-examples.sh), then a screenshot of the editor showing one of them over the
# reflector glass, taken on a private Xvfb screen under the openbox window manager.
# Usage: tools/readme-pictures.sh [BIN_DIR]    (default build/bin; `make pictures` runs it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
sight=range-ticks.gst
shot="$root/doc/editor.png"

for tool in Xvfb openbox xdotool xwininfo xprop import; do
    command -v "$tool" >/dev/null || { echo "readme-pictures: $tool is missing (make pictures installs it)" >&2; exit 1; }
done

"$root/examples/make-examples.sh" "$bin"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-pictures.XXXXXX")
mkdir -p "$tmp/home/.config" "$tmp/runtime" "$tmp/work"
chmod 700 "$tmp/runtime"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "readme-pictures: $*" >&2
    for log in "$tmp"/*.log; do [[ -s $log ]] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }; done
    exit 1
}
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
unset SESSION_MANAGER WAYLAND_DISPLAY

# A screen of its own on the first free display from :90; -displayfd says when it is ready.
for n in $(seq 90 140); do
    [[ -e /tmp/.X$n-lock ]] && continue
    : >"$tmp/displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s $tmp/displayfd ]] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -s $tmp/displayfd ]]; then
        pids+=("$xvfb")
        export DISPLAY=":$(tr -d '[:space:]' <"$tmp/displayfd")"
        break
    fi
    kill "$xvfb" 2>/dev/null || true
done
[[ -n ${DISPLAY:-} ]] || fail "no Xvfb display could be started on :90 to :140"

# A window manager, for the window's frame and title as on a desktop.
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

cp "$root/examples/$sight" "$tmp/work/"
(cd "$tmp/work" && exec env QT_QPA_PLATFORM=xcb "$bin/kestrova" "$sight" >"$tmp/kestrova.log" 2>&1) &
pids+=($!)
win=""
for _ in $(seq 80); do
    win=$(xdotool search --onlyvisible --name "^$sight - Kestrova\$" 2>/dev/null | head -1) && [[ -n $win ]] && break
    sleep 0.25
done
[[ -n $win ]] || fail "no window \"$sight - Kestrova\" appeared"

# The window with its frame: the client's corner less the frame's left and top extents.
read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,) ||
    left=0 right=0 top=0 bottom=0
geometry() {
    local info x y w h
    info=$(xwininfo -id "$win")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
}

# Taken once two shots in a row agree, so that the window has finished laying out and painting.
last=""
for _ in $(seq 40); do
    sleep 0.3
    import -window root -crop "$(geometry)" +repage "$tmp/shot.png" 2>/dev/null || continue
    now=$(md5sum <"$tmp/shot.png")
    [[ $now == "$last" ]] && break
    last=$now
done
[[ -n $last ]] || fail "no screenshot could be taken"
mkdir -p "$(dirname "$shot")"
cp "$tmp/shot.png" "$shot"
echo "wrote ${shot#"$root"/} and the examples' pictures"
