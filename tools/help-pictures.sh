#!/usr/bin/env bash
# Draws the help page's pictures of the sight designer's tools with kestrova-cli: each gunsight
# is built from the same operations the editor's tools use, then rendered as the editor shows
# it, twice the size.
# Usage: tools/help-pictures.sh [BIN_DIR]    (default build/bin; `make pictures` runs it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:-$root/build/bin}/kestrova-cli"
out="$root/src/res/help"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-help.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

picture() {  # NAME RENDER-OPTIONS... < operations
    "$cli" build -o "$tmp/$1.gst"
    "$cli" render "$tmp/$1.gst" -o "$out/$1.png" --scale 2 "${@:2}"
}

# One arm typed with Symmetry Eight Ways: the cross with a gap.
picture help-symmetry --background black --country gold <<'OPS'
addline8 8 0 40 0
OPS

# A slanted line and the three images Mirror Four Ways adds.
picture help-mirror --background black --country gold <<'OPS'
addline4 8 3 40 17
OPS

# A solid ring inside a ring of ticks, as Insert Ring makes them.
picture help-ring --background black --country gold <<'OPS'
solidring 0 0 22
tickring 0 0 45 1
OPS

# Three lines, the middle one picked with the Select tool and highlighted.
picture help-select --background white --select 1 <<'OPS'
addline -40 20 40 20
addline -40 0 40 0
addline -40 -20 40 -20
OPS

# The K-14-style how-to: a diamond drawn on the grid, chosen by a double click, repeated six
# times around the centre, and a dot at the aiming point.
picture help-k14 --background black --country gold <<'OPS'
addline 0 12 6 18
addline 6 18 0 24
addline 0 24 -6 18
addline -6 18 0 12
select connected 0
repeat 6
dot 0 0
OPS

# The Revi-style how-to: one arm typed with Eight Ways, and a solid ring.
picture help-revi --background black --country gold <<'OPS'
addline8 8 0 40 0
solidring 0 0 28
OPS
