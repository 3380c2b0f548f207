#!/usr/bin/env bash
# kestrova-cli.exe under Wine against the Linux kestrova-cli: the same bytes from `build`, `dump`
# and `check`, and the same PNG and SVG bytes from `render`, for every test file and a set of
# drawings. It runs in a Wine prefix of its own without the Windows fonts, whose dialog font is
# not the one the Linux tool has: pictures do not depend on the fonts installed. A few renders
# are made again in the prefix of the suite, which has them.
# Usage: compare-cli.sh WINDOWS_CLI.exe LINUX_CLI DATA_DIR
set -uo pipefail
WINCLI=$1 CLI=$2 DATA=$3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-cli-compare.XXXXXX")
fonted_prefix=${KESTROVA_WINEPREFIX:-}
export KESTROVA_WINEPREFIX=$tmp/wine KESTROVA_WINE_FONTS=none
trap 'WINEPREFIX=$KESTROVA_WINEPREFIX timeout 60 "$(command -v wineserver || echo /usr/lib/wine/wineserver64)" -k 2>/dev/null; rm -rf "$tmp"' EXIT
passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
win() { "$wine_run" "$WINCLI" "$@"; }
# The same pixels: both PNGs decoded to raw RGBA.
pixels() { convert "$1" -depth 8 rgba:- | sha256sum | cut -d' ' -f1; }

same_bytes() {
  local what=$1 a=$2 b=$3
  if cmp -s "$a" "$b"; then pass; else fail "$what: Windows and Linux differ ($(cmp "$a" "$b" 2>&1 | head -n 1))"; fi
}

# --- dump and render of every test file ---------------------------------------------------------
files=("$DATA"/*.gst "$DATA"/fuzz/*.gst)
renders=("" "--zoom 3 --background black --grid fine --country red"
         "--zoom 5 --pan 40,-30 --background white --select 1 --scale 2")
for f in "${files[@]}"; do
  name=${f##*/}
  "$CLI" dump "$f" >"$tmp/linux.json" 2>"$tmp/linux.err"; lstatus=$?
  win dump "$f" >"$tmp/win.json" 2>"$tmp/win.err"; wstatus=$?
  if ((lstatus != wstatus)); then
    fail "dump $name: exit status $wstatus on Windows, $lstatus on Linux"
  else
    same_bytes "dump $name" "$tmp/linux.json" "$tmp/win.json"
  fi
  "$CLI" check "$f" >"$tmp/linux.check" 2>&1; lstatus=$?
  win check "$f" >"$tmp/win.check" 2>&1; wstatus=$?
  if ((lstatus != wstatus)); then
    fail "check $name: exit status $wstatus on Windows, $lstatus on Linux"
  else
    same_bytes "check $name" "$tmp/linux.check" "$tmp/win.check"
  fi
  rm -f "$tmp/linux.svg" "$tmp/win.svg"
  "$CLI" render "$f" -o "$tmp/linux.svg" --zoom 2 >/dev/null 2>&1; lstatus=$?
  win render "$f" -o "$tmp/win.svg" --zoom 2 >/dev/null 2>&1; wstatus=$?
  if ((lstatus != wstatus)); then
    fail "render $name to SVG: exit status $wstatus on Windows, $lstatus on Linux"
  elif ((lstatus == 0)); then
    same_bytes "render $name to SVG" "$tmp/linux.svg" "$tmp/win.svg"
  fi
  for opts in "${renders[@]}"; do
    rm -f "$tmp/linux.png" "$tmp/win.png"
    # shellcheck disable=SC2086
    "$CLI" render "$f" -o "$tmp/linux.png" $opts >/dev/null 2>&1; lstatus=$?
    # shellcheck disable=SC2086
    win render "$f" -o "$tmp/win.png" $opts >/dev/null 2>&1; wstatus=$?
    if ((lstatus != wstatus)); then
      fail "render $name $opts: exit status $wstatus on Windows, $lstatus on Linux"
    elif ((lstatus == 0)); then
      if cmp -s "$tmp/linux.png" "$tmp/win.png"; then
        pass
      elif [[ $(pixels "$tmp/linux.png") == "$(pixels "$tmp/win.png")" ]]; then
        fail "render $name $opts: the same pixels in other PNG bytes"
      else
        fail "render $name $opts: the pixels differ ($(identify -format '%wx%h' "$tmp/linux.png") on Linux, $(identify -format '%wx%h' "$tmp/win.png") on Windows)"
      fi
    else
      pass
    fi
  done
done

# --- build from document operations -------------------------------------------------------------
cp "$DATA/example.gst" "$tmp/example.gst"
ops=(
  $'addline -10 0 -5 0\naddline 5 0 10 0'
  $'addcircle 370 127 20 1\naddcircle 300 90 33 3\naddcircle 371 128 7 5'
  $'circle 0 0 20\ncircle -40 25 99\naddline -99 -99 99 99\ndeleteline 0\ndeletecircle 0'
  $'origin 297 100\naddcircle 297 100 -15 2\naddline 2147483647 -2147483648 0 1'
  "read $tmp/example.gst"$'\naddline 10 10 20 -5\naddline -12 7 15 -9'
  ''
)
for i in "${!ops[@]}"; do
  printf '%s\n' "${ops[$i]}" | "$CLI" build >"$tmp/linux.gst" 2>"$tmp/linux.err"; lstatus=$?
  printf '%s\n' "${ops[$i]}" | win build >"$tmp/win.gst" 2>"$tmp/win.err"; wstatus=$?
  if ((lstatus != wstatus)); then
    fail "build #$i: exit status $wstatus on Windows, $lstatus on Linux: $(cat "$tmp/win.err")"
  else
    same_bytes "build #$i to standard output" "$tmp/linux.gst" "$tmp/win.gst"
  fi
  # And written to a file by the document's own save.
  rm -f "$tmp/linux-o.gst" "$tmp/win-o.gst"
  printf '%s\n' "${ops[$i]}" | "$CLI" build -o "$tmp/linux-o.gst" 2>/dev/null
  printf '%s\n' "${ops[$i]}" | win build -o "$tmp/win-o.gst" 2>/dev/null
  same_bytes "build #$i -o FILE" "$tmp/linux-o.gst" "$tmp/win-o.gst"
done

# --- the same pictures where the Windows fonts are installed ----------------------------------------
if [[ -n $fonted_prefix ]]; then
  for f in "$DATA/example.gst" "$DATA/boundary-values.gst"; do
    [[ -f $f ]] || continue
    for out in png svg; do
      rm -f "$tmp/linux.$out" "$tmp/win.$out"
      "$CLI" render "$f" -o "$tmp/linux.$out" >/dev/null 2>&1
      KESTROVA_WINEPREFIX=$fonted_prefix KESTROVA_WINE_FONTS= win render "$f" -o "$tmp/win.$out" >/dev/null 2>&1
      same_bytes "render ${f##*/} to ${out^^} with the Windows fonts" "$tmp/linux.$out" "$tmp/win.$out"
    done
  done
fi

echo "kestrova-cli.exe against kestrova-cli: $passed passed, $failed failed"
((failed == 0))
