# shellcheck shell=bash
# What the benchmarks in the real editor share: the editor on its own Xvfb with the benchmarks'
# test drawing, on top of what the end-to-end tests use to drive a program (stop, start_xvfb,
# frame_edges, form_x, form_y). Source it after setting KESTROVA, PROBE and CLICK (whole paths)
# and tmp (a temporary folder of the script's own, with home/ and runtime/ in it).
here_bench=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck disable=SC2034  # read by xdriver.sh
app_name=kestrova
x_displays=${x_displays:-150 199}
# shellcheck source-path=SCRIPTDIR source=../tests/support/xdriver.sh
source "$here_bench/../tests/support/xdriver.sh"

median() { sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "n/a")}'; }

# The editor showing a file of N short segments around the aiming point, as the benchmarks make
# them; the drawing frame's edges in fl, ft, fr, fb once it has settled on the screen.
open_test_drawing() {
    local size=$1
    awk -v n="$size" 'BEGIN { printf "%d\r\n", n;
        for (i = 0; i < n; ++i) { a = (i * 37) % 199 - 99; b = (i * 91) % 199 - 99;
            printf "%d,%d,%d,%d\r\n", a, b, -b, int(a / 2) } }' >"$tmp/s$size.gst"
    (cd "$tmp" && exec env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
        "$KESTROVA" "s$size.gst" >"$tmp/app.log" 2>&1) &
    app_pid=$!
    frame_edges
}
