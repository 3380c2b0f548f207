#!/usr/bin/env bash
# Makes the README's pictures from the real programs: the example gunsights and their renders
# (examples/make-examples.sh), then screenshots taken on a private Xvfb screen under the openbox
# window manager: the editor showing one of them over the reflector glass, the gallery's dialog
# (File > New from Gallery) and the Large Preview window beside the editor.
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
    Xvfb ":$n" -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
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
# A Warbirds folder of the picture's own, named in the file the editor reads it from.
mkdir -p "$tmp/work/Warbirds"
printf '%s\n' "$tmp/work/Warbirds" >"$tmp/work/wbdir.ini"
(cd "$tmp/work" && exec env QT_QPA_PLATFORM=xcb "$bin/kestrova" "$sight" >"$tmp/kestrova.log" 2>&1) &
pids+=($!)
win=""
for _ in $(seq 80); do
    win=$(xdotool search --onlyvisible --name "^$sight - Kestrova\$" 2>/dev/null | head -1) && [[ -n $win ]] && break
    sleep 0.25
done
[[ -n $win ]] || fail "no window \"$sight - Kestrova\" appeared"

# A window with its frame: the client's corner less the frame's left and top extents, as
# "LEFT TOP RIGHT BOTTOM" on the screen.
frame_box() {
    local id=$1 info x y w h left right top bottom
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,) ||
        left=0 right=0 top=0 bottom=0
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((x + w + ${right:-0})) $((y + h + ${bottom:-0}))"
}
# The smallest box round the windows given, as an ImageMagick geometry.
geometry() {
    local l=100000 t=100000 r=0 b=0 id wl wt wr wb
    for id in "$@"; do
        read -r wl wt wr wb < <(frame_box "$id")
        ((wl < l)) && l=$wl
        ((wt < t)) && t=$wt
        ((wr > r)) && r=$wr
        ((wb > b)) && b=$wb
    done
    echo "$((r - l))x$((b - t))+$l+$t"
}

# Taken once two shots in a row agree, so that the windows have finished laying out and painting.
# Usage: screenshot OUT WINDOW...
screenshot() {
    local out=$1 last="" now
    shift
    for _ in $(seq 40); do
        sleep 0.3
        import -window root -crop "$(geometry "$@")" +repage "$tmp/shot.png" 2>/dev/null || continue
        now=$(md5sum <"$tmp/shot.png")
        [[ $now == "$last" ]] && break
        last=$now
    done
    [[ -n $last ]] || fail "no screenshot could be taken of $out"
    mkdir -p "$(dirname "$out")"
    cp "$tmp/shot.png" "$out"
}
# The first visible window whose name matches, waited for.
find_window() {
    local id=""
    for _ in $(seq 40); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n $id ]] && break
        sleep 0.25
    done
    [[ -n $id ]] || fail "no window \"$1\" appeared"
    echo "$id"
}

screenshot "$shot" "$win"

# File > New from Gallery, over the same background.
xdotool windowactivate --sync "$win" key --clearmodifiers alt+f g
gallery=$(find_window '^New from Gallery$')
screenshot "$root/doc/gallery-dialog.png" "$gallery"
xdotool key --clearmodifiers Escape

# View > Large Preview beside the editor, zoomed to fit.
xdotool windowactivate --sync "$win" key --clearmodifiers alt+v l
preview=$(find_window '^Large Preview')
screenshot "$root/doc/large-preview.png" "$win" "$preview"
xdotool key --clearmodifiers Escape

# Edit > Insert Ring, its preview showing the ring of the values it opens on.
xdotool windowactivate --sync "$win" key --clearmodifiers alt+e i
ring=$(find_window '^Insert Ring$')
screenshot "$root/doc/insert-ring.png" "$ring"
xdotool key --clearmodifiers Escape

# File > Restore WB Default: the question, answered with Cancel.
xdotool windowactivate --sync "$win" key --clearmodifiers alt+f t
question=$(find_window '^Warning!$')
screenshot "$root/doc/restore-question.png" "$question"
xdotool key --clearmodifiers Escape

# The editor at 150 %, as on a screen with that scale factor.
(cd "$tmp/work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 "$bin/kestrova" "$sight" >"$tmp/kestrova150.log" 2>&1) &
pids+=($!)
win150=""
for _ in $(seq 80); do
    for id in $(xdotool search --onlyvisible --name "^$sight - Kestrova\$" 2>/dev/null); do
        [[ $id != "$win" ]] && win150=$id
    done
    [[ -n $win150 ]] && break
    sleep 0.25
done
[[ -n $win150 ]] || fail "no second window \"$sight - Kestrova\" appeared at 150 %"
screenshot "$root/doc/editor-150.png" "$win150"
echo "wrote ${shot#"$root"/}, doc/gallery-dialog.png, doc/large-preview.png, doc/insert-ring.png,"
echo "doc/restore-question.png, doc/editor-150.png and the examples' pictures"
