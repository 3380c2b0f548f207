#!/usr/bin/env bash
# `make test-windows`: the Windows build proven under Wine.
#  1. the test suite cross-built and run by ctest under Wine with Qt's offscreen platform;
#  2. kestrova.exe under Wine on Xvfb, driven with real pointer and key events, its saved file
#     compared byte for byte with what the Linux kestrova-cli builds for the same drawing;
#  3. kestrova-cli.exe against the Linux kestrova-cli: build, dump and render;
#  4. the manifests and icons of the built programs and the setup;
#  5. the installer and uninstaller, silent, in a Wine prefix of their own;
#  6. the setup driven through its pages with keys, as a player goes through it.
# Environment: WINDOWS_BUILD (default build-windows), LINUX_BUILD (default build, already built:
# it gives the Linux kestrova-cli and the screen probe), JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${WINDOWS_BUILD:-build-windows}
linux=${LINUX_BUILD:-build}
jobs=${JOBS:-$(nproc)}
started=$SECONDS
TIMEFORMAT='  ... %0R s'
stage() { echo "== $(date -u +%H:%M:%S) Windows tests: $*"; }

stage "packages (Wine and its fonts, Xvfb, xdotool, openbox, ImageMagick)"
packages="wine64 fonts-wine xvfb xdotool x11-utils openbox imagemagick"
if ! time KESTROVA_EXTRA_PACKAGES="$packages" bash tools/install-deps.sh; then
  # Only a machine whose package archive has no Wine at all is let off; any other failure counts.
  if ! apt-cache show wine64 >/dev/null 2>&1; then
    echo "SKIP: this machine's package archive has no wine64, so the Windows build cannot be run here"
    exit 0
  fi
  exit 1
fi

for f in "$linux/bin/kestrova-cli" "$linux/tests/kestrova_screenprobe"; do
  [[ -x $f ]] || { echo "$f is missing: build for Linux first (make build)" >&2; exit 1; }
done

stage "Windows build with the test suite"
time WINDOWS_BUILD=$build JOBS=$jobs bash tools/build-windows.sh --tests
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

export KESTROVA_WINEPREFIX=$repo/$build/wine
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
stage "Wine prefix $KESTROVA_WINEPREFIX"
time {
  bash tools/wine-run.sh cmd /c ver </dev/null | tr -d '\r' | grep . || true
  # The suite runs on Qt's offscreen platform. Wine passes no QT_ variable from here on to a
  # Windows program, so the prefix's own environment holds it.
  bash tools/wine-run.sh reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
  # One server for the whole run, so every test does not start its own.
  WINEPREFIX=$KESTROVA_WINEPREFIX "$wineserver" -p 2>/dev/null || true  # already running is as good
}
trap 'WINEPREFIX=$KESTROVA_WINEPREFIX "$wineserver" -k 2>/dev/null || true' EXIT

status=0
stage "test suite under Wine (offscreen)"
log=$build/ctest.log
time {
  summary=$(realpath -m "$build")/qtest-summary.txt
  : >"$summary"
  set +e
  (cd "$build" && KESTROVA_QTEST_SUMMARY=$summary ctest --output-on-failure -j "$jobs" --timeout 600) 2>&1 | tee "$log" | grep -v -E '^ +Start +[0-9]+: '
  rc=${PIPESTATUS[0]}
  set -e
  # QtTest's own totals, added up over every test program, and what was skipped and why.
  awk '/^Totals: / { p += $2; f += $4; s += $6 } END { printf "  QtTest cases under Wine (functions and data rows): %d passed, %d failed, %d skipped\n", p, f, s }' "$summary"
  sed -n 's/^SKIP *: */  skipped: /p' "$summary" | sort
  ((rc == 0)) || status=1
}

stage "kestrova.exe on Xvfb"
time KESTROVA_WINEPREFIX=$repo/$build/wine-e2e bash tests/windows/run-e2e.sh "$build/bin/kestrova.exe" "$build/tests/kestrova_formprobe.exe" \
  "$linux/bin/kestrova-cli" "$linux/tests/kestrova_screenprobe" tests/data/example.gst || status=1

stage "kestrova-cli.exe against kestrova-cli"
time bash tests/windows/compare-cli.sh "$build/bin/kestrova-cli.exe" "$linux/bin/kestrova-cli" tests/data || status=1

stage "manifests and icons in the built files"
time bash tests/windows/resources.sh "dist/Kestrova-$version-windows-x64" "dist/Kestrova-$version-setup.exe" || status=1

stage "installer"
time bash tests/windows/installer.sh "dist/Kestrova-$version-setup.exe" "dist/Kestrova-$version-windows-x64" "$version" \
  "$build/nsis" ||
  status=1

stage "the setup driven through its pages on Xvfb"
time bash tests/windows/setup-pages.sh "dist/Kestrova-$version-setup.exe" "$version" || status=1

stage "done in $((SECONDS - started)) s: $( ((status == 0)) && echo passed || echo FAILED)"
exit $status
