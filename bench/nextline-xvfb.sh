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
# shellcheck source=xvfb-editor.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb-editor.sh"
trap 'stop "$app_pid"; stop "$xvfb_pid"; rm -rf "$tmp"' EXIT
start_xvfb

for size in "${sizes[@]}"; do
    open_test_drawing "$size"
    area=($((fl + 1)) $((ft + 1)) $((fr - 1)) $((fb - 1)))
    prev=("$(form_x 33)" "$(form_y 189)") next=("$(form_x 297)" "$(form_y 189)")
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
