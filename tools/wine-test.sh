#!/usr/bin/env bash
# What ctest runs the cross-built programs with (the build's CMAKE_CROSSCOMPILING_EMULATOR):
# tools/wine-run.sh, and for a QtTest program its log through a file: without a console window
# QtTest on Windows writes its log to the debugger alone. (Wine hands no QT_ variable on to
# Windows programs: tools/test-windows.sh sets QT_QPA_PLATFORM in the Wine prefix's registry.)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift
case ${program##*/} in
  test_*.exe)
    log=$(mktemp "${TMPDIR:-/tmp}/kestrova-qtest.XXXXXX")
    "$here/wine-run.sh" "$program" "$@" -o "Z:${log//\//\\},txt"
    status=$?
    cat "$log"
    # Each program's totals and skips, for a summary of the whole run.
    if [[ -n ${KESTROVA_QTEST_SUMMARY:-} ]]; then
      grep -E '^(Totals:|SKIP )' "$log" >>"$KESTROVA_QTEST_SUMMARY"
    fi
    rm -f "$log"
    exit $status
    ;;
esac
exec "$here/wine-run.sh" "$program" "$@"
