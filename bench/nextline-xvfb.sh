#!/usr/bin/env bash
# One selection step in the real editor on its own Xvfb, from the click to the pixels: for each
# size, a file of that many segments is opened, and Next Line and Previous Line are clicked in
# turn; each click is timed from the button's press until the drawing area on the screen shows
# the new selection. Prints the median Next Line and Previous Line step for each size.
#
# Usage: nextline-xvfb.sh KESTROVA SCREENPROBE CLICKPROBE [SIZES...]   (default 10000 100000 1000000)
set -uo pipefail

KESTROVA=$(realpath "$1") PROBE=$(realpath "$2") CLICK=$(realpath "$3")
shift 3
sizes=("$@")
((${#sizes[@]})) || sizes=(10000 100000 1000000)
steps=${STEPS:-7}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-nextline.XXXXXX")
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
xvfb_pid="" app_pid=""
stop() {
    [[ -n $1 ]] && kill -0 "$1" 2>/dev/null || return 0
    kill "$1" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
trap 'stop "$app_pid"; stop "$xvfb_pid"; rm -rf "$tmp"' EXIT

for n in $(seq 150 199); do
    [[ -e /tmp/.X$n-lock ]] && continue
    : >"$tmp/displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/displayfd" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do [[ -s $tmp/displayfd ]] && break; sleep 0.1; done
    [[ -s $tmp/displayfd ]] && break
    stop "$xvfb_pid"
done
export DISPLAY=":$(tr -d '[:space:]' <"$tmp/displayfd")"

median() { sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "n/a")}'; }

for size in "${sizes[@]}"; do
    # Short segments around the aiming point, as the benchmarks make them.
    awk -v n="$size" 'BEGIN { printf "%d\r\n", n;
        for (i = 0; i < n; ++i) { a = (i * 37) % 199 - 99; b = (i * 91) % 199 - 99;
            printf "%d,%d,%d,%d\r\n", a, b, -b, int(a / 2) } }' >"$tmp/s$size.gst"
    (cd "$tmp" && exec env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
        "$KESTROVA" "s$size.gst" >"$tmp/app.log" 2>&1) &
    app_pid=$!
    frame="" last=""
    for _ in $(seq 120); do
        now=$(QT_QPA_PLATFORM=xcb timeout 10 "$PROBE" frame 2>/dev/null) && [[ $now == "$last" ]] && { frame=$now; break; }
        last=$now
        sleep 0.5
    done
    [[ -n $frame ]] || { echo "size $size: the drawing frame never showed"; exit 1; }
    read -r fl ft fr fb <<<"$frame"
    fx() { echo $((fl + ($1 - 198) * (fr + 1 - fl) / 98)); }
    fy() { echo $((ft + ($1 - 31) * (fb + 1 - ft) / 95)); }
    area=($((fl + 1)) $((ft + 1)) $((fr - 1)) $((fb - 1)))
    prev=("$(fx 33)" "$(fy 189)") next=("$(fx 297)" "$(fy 189)")
    sleep 1
    # Two steps back: the last segment but one is selected, so Next Line has one to go to.
    "$CLICK" "${prev[@]}" "${area[@]}" 20000 >/dev/null
    "$CLICK" "${prev[@]}" "${area[@]}" 20000 >/dev/null
    : >"$tmp/next" ; : >"$tmp/prev"
    for _ in $(seq "$steps"); do
        sleep 0.3
        "$CLICK" "${next[@]}" "${area[@]}" 20000 >>"$tmp/next"
        sleep 0.3
        "$CLICK" "${prev[@]}" "${area[@]}" 20000 >>"$tmp/prev"
    done
    echo "$size segments: Next Line $(median <"$tmp/next") ms, Previous Line $(median <"$tmp/prev") ms (median of $steps; all next: $(tr '\n' ' ' <"$tmp/next"))"
    stop "$app_pid"
    app_pid=""
done
