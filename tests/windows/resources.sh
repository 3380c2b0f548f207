#!/usr/bin/env bash
# What Windows reads from the built files before it runs them, read back from the files in the
# package: each program's manifest (made for Windows 7 to 11, per-monitor DPI aware, long paths,
# the common controls of version 6) and icons of every size Explorer asks for; the setup's
# manifest declares DPI awareness too, so that it is sharp at 150 %.
# Usage: resources.sh FOLDER SETUP.exe
set -uo pipefail
FOLDER=$1 SETUP=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-resources.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
has() { grep -qF -- "$2" <<<"$1"; }

# The manifest as it is stored in the file's resource section.
manifest() {
  x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$1" "$tmp/rsrc" 2>/dev/null || return 0
  strings -w -n 8 "$tmp/rsrc" | tr -d '\r' | sed -n '/<assembly/,/<\/assembly>/p'
}
# The sizes of one icon group, from the resources the file holds ("16 20 ... 256").
icon_sizes() {
  x86_64-w64-mingw32-windres -J coff -O rc -i "$1" 2>/dev/null |
    sed -n "/^$2 14 /,/^END/p" | sed -n 's/^ *"\\\([0-7]*\)\\[0-7]*\\000\\000".*/\1/p' |
    while read -r octal; do n=$((8#$octal)); echo $((n == 0 ? 256 : n)); done | tr '\n' ' ' | sed 's/ $//'
}

windows10='supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'
sizes="16 20 24 32 40 48 64 256"
for exe in kestrova.exe kestrova-cli.exe; do
  m=$(manifest "$FOLDER/$exe")
  check "$exe has a manifest" test -n "$m"
  check "$exe: made for Windows 10 and 11" has "$m" "$windows10"
  check "$exe: per-monitor DPI aware (PerMonitorV2)" has "$m" "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"
  check "$exe: long paths" has "$m" ">true</longPathAware>"
  check "$exe: the common controls of version 6" has "$m" 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
  check "$exe: runs as the user who starts it" has "$m" 'requestedExecutionLevel level="asInvoker"'
  for group in 128 129; do
    got=$(icon_sizes "$FOLDER/$exe" $group)
    check "$exe: icon $group in every size ($sizes; has: $got)" test "$got" == "$sizes"
  done
done
m=$(manifest "$SETUP")
check "the setup has a manifest" test -n "$m"
check "the setup: DPI aware" has "$m" "<dpiAware"
check "the setup: per-monitor DPI aware" has "$m" "PerMonitorV2"
check "the setup: made for Windows 10 and 11" has "$m" "$windows10"

echo "resources: $passed passed, $failed failed"
((failed == 0))
