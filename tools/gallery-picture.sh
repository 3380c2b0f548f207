#!/usr/bin/env bash
# Draws doc/gallery.png, one sheet of the whole gallery: each entry rebuilt from its script
# (gallery/make-gallery.sh), rendered as the editor shows it over the reflector glass, twice the
# size, with its name under it.
# Usage: tools/gallery-picture.sh [BIN_DIR]    (default build/bin; `make pictures` runs it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
command -v montage >/dev/null || { echo "gallery-picture: montage is missing (make pictures installs it)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-gallery.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

"$root/gallery/make-gallery.sh" "$bin"
pictures=()
for gst in "$root"/gallery/*.gst; do
    name=$(basename "$gst" .gst)
    "$bin/kestrova-cli" render "$gst" -o "$tmp/$name.png" --scale 2 --country red
    pictures+=(-label "$name" "$tmp/$name.png")
done
montage "${pictures[@]}" -tile 5x -geometry +6+6 -pointsize 16 -background '#2b2b2b' -fill white \
    "$root/doc/gallery.png"
echo "wrote doc/gallery.png"
