#!/usr/bin/env bash
# Builds the gallery's gunsights with kestrova-cli build, each NAME.gst from the operations in
# NAME.ops beside it. The first lines of each script give the entry's title and note:
#   # title: ...
#   # note: ...
# Usage: gallery/make-gallery.sh [BIN_DIR [OUT_DIR]]
#   BIN_DIR holds kestrova-cli (default: build/bin); OUT_DIR gets the files (default: gallery/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli="${1:-$here/../build/bin}/kestrova-cli"
out="${2:-$here}"

for ops in "$here"/*.ops; do
    name=$(basename "$ops" .ops)
    "$cli" build -o "$out/$name.gst" <"$ops"
done
