#!/usr/bin/env bash
# An edit of one segment in the real editor on its own Xvfb, from the input to the pixels, against
# a full paint timed the same way: a file of N segments is opened at 100 %, and in turns
#   - a Line-tool drag adds a segment, timed from the button's release until the drawing area on
#     the screen shows it; then Ctrl+Z (Undo) takes it away, timed from the key's press;
#     once for a short segment in the empty middle of the test drawing and once for a long
#     one across its thickest part, where the most segments lie under the new one;
#   - a click on the tool bar's green country button, then on the purple one, each of which
#     draws every segment afresh in the new colour: the full paint, timed from the press.
# Prints the median of each and the edits' share of the median full paint, against 5 %.
#
# Usage: edit-xvfb.sh KESTROVA SCREENPROBE CLICKPROBE [SIZES...]   (default 1000000)
set -uo pipefail

KESTROVA=$(realpath "$1") PROBE=$(realpath "$2") CLICK=$(realpath "$3")
shift 3
sizes=("$@")
((${#sizes[@]})) || sizes=(1000000)
steps=${STEPS:-7}
target=5

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-edit.XXXXXX")
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
# shellcheck source=xvfb-editor.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/xvfb-editor.sh"
trap 'stop "$app_pid"; stop "$xvfb_pid"; rm -rf "$tmp"' EXIT
start_xvfb

# "VALUE <= TARGET % ok" or "... OVER": an edit's median as a share of the full paint's.
share() {
    awk -v e="$1" -v p="$2" -v t="$target" 'BEGIN {
        if (e == "n/a" || p == "n/a" || p <= 0) { print "n/a"; exit }
        s = 100 * e / p; printf "%.1f %% of a full paint, <= %d %% %s", s, t, (s <= t ? "ok" : "OVER") }'
}
# Times one input into FILE; a timeout (the input showed nothing) ends the run.
timed() {
    local file=$1 what=$2
    shift 2
    local ms
    ms=$("$CLICK" "$@") || { echo "$what: the screen never changed ($ms)"; exit 1; }
    echo "$ms" >>"$file"
    sleep 0.3
}

for size in "${sizes[@]}"; do
    open_test_drawing "$size"
    area=($((fl + 1)) $((ft + 1)) $((fr - 1)) $((fb - 1)))
    # The country buttons, found by their colours in the tool bar above the form.
    if ! green=$("$CLICK" find 00FF00 0 0 1023 $((ft - 2))) || ! purple=$("$CLICK" find 800080 0 0 1023 $((ft - 2))); then
        echo "size $size: no country buttons in the tool bar"
        exit 1
    fi
    # Drawing-area pixels from the aiming point (the area's middle) at 100 %: one pixel a unit.
    cx=$(((fl + fr) / 2)) cy=$(((ft + fb) / 2))
    clear=($((cx)) $((cy - 23)) $((cx + 1)) $((cy + 22)))
    across=($((cx + 2)) $((cy - 13)) $((cx + 60)) $((cy - 63)))
    sleep 1
    # Once untimed: the first drag of a run makes what later ones reuse.
    timed "$tmp/warm" "the first drag" release "${clear[@]}" "${area[@]}" 20000
    timed "$tmp/warm" "the first Undo" key z "${area[@]}" 20000
    for f in release-clear undo-clear release-across undo-across paint; do : >"$tmp/$f"; done
    for _ in $(seq "$steps"); do
        timed "$tmp/release-clear" "the release of a drag" release "${clear[@]}" "${area[@]}" 20000
        timed "$tmp/undo-clear" "Undo" key z "${area[@]}" 20000
        timed "$tmp/release-across" "the release of a drag" release "${across[@]}" "${area[@]}" 20000
        timed "$tmp/undo-across" "Undo" key z "${area[@]}" 20000
        # shellcheck disable=SC2086  # "X Y" from the probe
        timed "$tmp/paint" "the green country" $green "${area[@]}" 20000
        # shellcheck disable=SC2086
        timed "$tmp/paint" "the purple country" $purple "${area[@]}" 20000
    done
    paint=$(median <"$tmp/paint")
    echo "$size segments at 100 %, medians of $steps (full paint of $((2 * steps))):"
    echo "  full paint (a country button): $paint ms (all: $(tr '\n' ' ' <"$tmp/paint"))"
    for f in release-clear undo-clear release-across undo-across; do
        case $f in
        release-clear) what="release of a Line drag, short segment in the clear" ;;
        undo-clear) what="its Undo (Ctrl+Z)" ;;
        release-across) what="release of a Line drag, long segment across the drawing" ;;
        undo-across) what="its Undo (Ctrl+Z)" ;;
        esac
        m=$(median <"$tmp/$f")
        echo "  $what: $m ms, $(share "$m" "$paint") (all: $(tr '\n' ' ' <"$tmp/$f"))"
    done
    stop "$app_pid"
    app_pid=""
done
