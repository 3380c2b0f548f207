#!/usr/bin/env bash
# `make windows`: Kestrova for 64-bit Windows, cross-built here with MinGW-w64 against the Qt that
# tools/build-qt-windows.sh builds once into its cache, packed into dist/ as
#   Kestrova-VERSION-windows-x64.zip   a folder that runs where it is unpacked
#   Kestrova-VERSION-setup.exe         the per-user installer (NSIS)
#
#   tools/build-windows.sh [--tests]   --tests also builds the test suite for Windows
# Environment: WINDOWS_BUILD (build folder, default build-windows), JOBS (parallel jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${WINDOWS_BUILD:-build-windows}
[[ $build == /* ]] || build=$repo/$build
jobs=${JOBS:-$(nproc)}
with_tests=0
[[ ${1:-} == --tests ]] && with_tests=1

started=$SECONDS
TIMEFORMAT='  ... %0R s'
stage() { echo "== $(date -u +%H:%M:%S) Windows: $*"; }

stage "packages (NSIS; the compilers come with Qt's build)"
time KESTROVA_EXTRA_PACKAGES="nsis ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix" \
  bash tools/install-deps.sh

stage "Qt for Windows"
time bash tools/build-qt-windows.sh
qt=$(bash tools/build-qt-windows.sh --prefix)

stage "configure Kestrova ($build)"
time {
  # The Wine wrapper runs the suite's programs; it is only used by `make test-windows`.
  config=(-G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tools/wine-test.sh" -DKESTROVA_TEST_DRIVE=Z: -DKESTROVA_TEST_TIMEOUT=600)
  # Once: Ninja runs CMake again itself when a CMakeLists.txt changes.
  if [[ ! -f $build/build.ninja || $(cat "$build/.configured-with" 2>/dev/null) != "$qt ${config[*]}" ]]; then
    "$qt/bin/qt-cmake" "${config[@]}" >"$build.configure.log" 2>&1 ||
      { tail -n 40 "$build.configure.log" >&2; exit 1; }
    mv "$build.configure.log" "$build/configure.log"
    printf '%s\n' "$qt ${config[*]}" >"$build/.configured-with"
  else
    echo "  configured already"
  fi
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }

targets=(--target kestrova kestrova-cli)
((with_tests)) && targets=()
stage "compile Kestrova $version ($jobs jobs)"
time cmake --build "$build" --parallel "$jobs" "${targets[@]}"

# --- the folder: programs, Qt, plugins, MinGW runtime, help, gallery, read-me -----------------
name=Kestrova-$version-windows-x64
dist=$repo/dist
folder=$dist/$name
zip=$dist/$name.zip
setup=$dist/Kestrova-$version-setup.exe
# Nothing to pack again when the folder, the zip and the setup are newer than all they are made of.
if [[ -f $zip && -f $setup && -f $zip.sha256 && -f $setup.sha256 && -d $folder ]] &&
  [[ -z $(find "$build/bin/kestrova.exe" "$build/bin/kestrova-cli.exe" packaging/windows src/res/help \
    src/res/images/setup-side.bmp gallery tools/build-windows.sh "$qt/.kestrova-complete" -newer "$setup" 2>/dev/null | head -n 1) ]]; then
  stage "dist/ is up to date with the build: nothing packed again in $((SECONDS - started)) s"
  exit 0
fi

stage "folder dist/$name"
time {
  rm -rf "$folder"
  mkdir -p "$folder/platforms" "$folder/styles"
  strip=x86_64-w64-mingw32-strip
  for exe in kestrova kestrova-cli; do
    cp "$build/bin/$exe.exe" "$folder/"
    "$strip" --strip-unneeded "$folder/$exe.exe"
  done
  cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
  if [[ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ]]; then
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  else
    rmdir "$folder/styles"
  fi
  # Every DLL the programs and plugins import, found among Qt's and the compiler's; whatever is
  # not found there must be part of Windows itself.
  cxx=x86_64-w64-mingw32-g++-posix
  search=("$qt/bin" "$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")"
          "$(dirname "$($cxx -print-file-name=libwinpthread-1.dll)")")
  system_dll='^(api-ms-win-.*|kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|comctl32|winmm|ws2_32|imm32|dwmapi|uxtheme|version|netapi32|userenv|mpr|shlwapi|shcore|d3d9|d3d11|d3d12|dxgi|opengl32|setupapi|wtsapi32|msvcrt|ucrtbase|authz|crypt32|bcrypt|ntdll|secur32|iphlpapi|dnsapi|winspool\.drv|rpcrt4|dwrite|d2d1)(\.dll)?$'
  pending=("$folder"/*.exe "$folder"/*/*.dll)
  while ((${#pending[@]})); do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
      lower=${dll,,}
      [[ -e $folder/$dll ]] && continue
      found=""
      for dir in "${search[@]}"; do
        [[ -f $dir/$dll ]] && { found=$dir/$dll; break; }
      done
      if [[ -n $found ]]; then
        cp "$found" "$folder/$dll"
        pending+=("$folder/$dll")
      elif [[ ! $lower =~ $system_dll ]]; then
        echo "$(basename "$file") needs $dll, which is neither Qt's, the compiler's nor Windows'" >&2
        exit 1
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
  # Without their debugging symbols, which are of no use to a player.
  find "$folder" -name '*.dll' -exec "$strip" --strip-unneeded {} +
  cp src/res/help/kestrova.html "$folder/"
  # The gallery beside the programs, where they look for it: each sight and the script it is
  # built from.
  mkdir -p "$folder/gallery"
  cp gallery/*.gst gallery/*.ops "$folder/gallery/"
  # Windows text: CR LF.
  sed "s/@VERSION@/$version/g; s/\$/\r/" packaging/windows/README.txt >"$folder/README.txt"
  echo "  $(find "$folder" -type f | wc -l) files, $(du -sk "$folder" | cut -f1) KiB"
}

stage "zip dist/${zip##*/}"
time {
  rm -f "$zip"
  (cd "$dist" && cmake -E tar cf "$zip" --format=zip "$name")
}

stage "installer dist/${setup##*/}"
time {
  # The package, folder by folder and file by file: the setup installs these and lists them for
  # its uninstaller, so that nothing else in the install folder is ever touched.
  lists=$build/nsis
  mkdir -p "$lists"
  (
    cd "$folder"
    find . -mindepth 1 -type d | sed 's|^\./||' | sort | while read -r d; do
      echo "\${PackageDir} \"${d//\//\\}\""
    done
    find . -type f | sed 's|^\./||' | sort | while read -r f; do
      echo "\${PackageFile} \"${f//\//\\}\" \"$folder/$f\""
    done
  ) >"$lists/files.nsh"
  size_kib=$(du -sk "$folder" | cut -f1)
  licence=()
  for f in LICENSE LICENSE.txt COPYING; do
    [[ -f $f ]] && { licence=(-DLICENSE="$repo/$f"); break; }
  done
  makensis -V2 -DVERSION="$version" -DOUT_FILE="$setup" -DFILES="$lists/files.nsh" -DSIZE_KIB="$size_kib" \
    -DICON="$build/windows/kestrova.ico" -DSIDE="$repo/src/res/images/setup-side.bmp" "${licence[@]}" \
    packaging/windows/kestrova.nsi
}

stage "done in $((SECONDS - started)) s"
# Each file's SHA-256 beside it, as sha256sum -c reads it.
for f in "$zip" "$setup"; do
  (cd "$dist" && sha256sum "${f##*/}" >"${f##*/}.sha256")
  printf '  %-40s %8d KiB\n' "dist/${f##*/}" $(( $(stat -c %s "$f") / 1024 ))
done
