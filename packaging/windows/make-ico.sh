#!/usr/bin/env bash
# Packs PNG pictures into one Windows icon file (.ico), each picture kept as PNG, which Windows
# reads from Vista on.  Usage: make-ico.sh OUT.ico IMAGE.png...
set -euo pipefail
out=$1
shift

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
byte() { printf "\\x$(printf %02x $(($1 & 255)))"; }
# Width and height from the PNG's header chunk, big-endian at bytes 16 and 20.
png_side() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  le16 0; le16 1; le16 $#                      # reserved, type 1 (icon), number of pictures
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    [[ $(od -An -c -j1 -N3 "$png" | tr -d ' ') == PNG ]] || { echo "not a PNG: $png" >&2; exit 1; }
    w=$(png_side "$png" 16) h=$(png_side "$png" 20) size=$(stat -c %s "$png")
    ((w <= 256 && h <= 256)) || { echo "larger than 256 pixels: $png" >&2; exit 1; }
    byte $((w % 256)); byte $((h % 256))      # 256 is written as 0
    byte 0; byte 0; le16 1; le16 32; le32 "$size"; le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$tmp"
chmod 644 "$tmp"
mv "$tmp" "$out"
