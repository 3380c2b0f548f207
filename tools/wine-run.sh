#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, finding Qt's and the compiler's DLLs:
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# Environment: KESTROVA_WINEPREFIX (default: build-windows/wine, made on first use; see
# KESTROVA_WINE_FONTS below),
# KESTROVA_QT_WINDOWS (Qt for Windows; default: where tools/build-qt-windows.sh puts it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

wine=$(command -v wine64 || command -v wine || true)
[[ -n $wine ]] || { [[ -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64; }
[[ -n $wine ]] || { echo "wine-run: Wine is not installed (Debian: wine64)" >&2; exit 127; }

qt=${KESTROVA_QT_WINDOWS:-$(bash "$here/build-qt-windows.sh" --prefix)}
cxx=x86_64-w64-mingw32-g++-posix
runtime=$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$($cxx -print-file-name=libwinpthread-1.dll)")

export WINEPREFIX=${KESTROVA_WINEPREFIX:-${WINEPREFIX:-$repo/build-windows/wine}}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts: nothing here needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Z: is the root of this file system in every Wine prefix.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(winpath "$qt/bin");$(winpath "$runtime");$(winpath "$pthread")${WINEPATH:+;$WINEPATH}"
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  # Wine's own faces of the Windows fonts (Debian: fonts-wine) where Windows keeps its fonts, so
  # that the user-interface font "MS Shell Dlg" is Tahoma as on Windows and not some other face.
  # KESTROVA_WINE_FONTS=none leaves them out: a prefix with Wine's fallback faces only.
  fonts=$WINEPREFIX/drive_c/windows/Fonts
  if [[ ${KESTROVA_WINE_FONTS:-} != none && -d /usr/share/wine/fonts && -d $fonts ]]; then
    cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
  fi
fi
exec "$wine" "$@"
