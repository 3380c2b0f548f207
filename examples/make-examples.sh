#!/usr/bin/env bash
# Draws the example gunsights with kestrova-cli build, each from the operations below, and
# renders each one beside it as the editor shows it over the reflector glass (twice the size).
# Usage: examples/make-examples.sh [BIN_DIR [OUT_DIR]]
#   BIN_DIR holds kestrova-cli (default: build/bin); OUT_DIR gets the files (default: examples/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli="${1:-$here/../build/bin}/kestrova-cli"
out="${2:-$here}"

# A cross whose four arms stop short of the aiming point, with short bars across their ends. Each
# is mirrored eight ways as the screen shows it (a coordinate u mirrors to 1 - u), so the cross is
# symmetric pixel for pixel at every zoom.
cross_gap() {
    echo "# cross with a centre gap"
    echo "addline8 6 0 40 0"
    echo "addline8 40 -3 40 5"
}

# One ring about the aiming point and a dot on it, drawn as a small cross of three pixels each way,
# mirrored four ways so that its centre pixel is the aiming point's.
ring_dot() {
    echo "# ring sight with a centre dot"
    echo "circle 0 0 35"
    echo "addline4 0 0 3 0"
    echo "addline4 0 0 0 3"
}

# A ring with a dot, a line down from the ring and range bars under it, shorter each step down;
# each bar is its right half mirrored left to right.
range_ticks() {
    echo "# range ticks under a ring"
    echo "circle 0 0 20"
    echo "addline4 0 0 3 0"
    echo "addline4 0 0 0 3"
    echo "addline 0 -20 0 -42"
    local step
    for step in 0 1 2 3; do
        echo "addline2 0 $((-25 - 5 * step)) $((15 - 3 * step)) $((-25 - 5 * step))"
    done
}

for sight in cross_gap ring_dot range_ticks; do
    name=${sight//_/-}
    "$sight" | "$cli" build -o "$out/$name.gst"
    "$cli" render "$out/$name.gst" -o "$out/$name.png" --scale 2
done
