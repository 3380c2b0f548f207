#!/usr/bin/env bash
# Builds Qt base for 64-bit Windows (MinGW-w64, posix threads) from Debian's own source package of
# the Qt that the Linux build uses, into a cache outside any build tree:
#   ${KESTROVA_QT_WINDOWS:-~/.cache/kestrova/qt-VERSION-mingw64}
# A finished build leaves a "complete" marker there; while it exists the script does nothing, so a
# second run reuses the cache. The host tools (moc, rcc, uic) come from the installed Linux Qt.
#
#   tools/build-qt-windows.sh            build unless the cache is complete; print its prefix last
#   tools/build-qt-windows.sh --prefix   only print where the cache is
#   KESTROVA_QT_JOBS=4 tools/...         parallel compile jobs (default: JOBS, or every core)
#   KESTROVA_QT_NICE=10 tools/...        niceness of the compile (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z "$qt_version" ]]; then
  bash tools/install-deps.sh
  qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
fi
upstream=${qt_version%%+*}          # 6.4.2+dfsg-10 -> 6.4.2
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/kestrova
prefix=${KESTROVA_QT_WINDOWS:-$cache_root/qt-$upstream-mingw64}
marker=$prefix/.kestrova-complete
jobs=${KESTROVA_QT_JOBS:-${JOBS:-$(nproc)}}
niceness=${KESTROVA_QT_NICE:-10}

if [[ ${1:-} == --prefix ]]; then
  echo "$prefix"
  exit 0
fi
if [[ -f "$marker" && -x "$prefix/bin/qt-cmake" ]]; then
  echo "Qt $upstream for Windows: reusing the cache in $prefix"
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.qt-$upstream-mingw64.lock"
if ! flock -n 9; then
  echo "Qt $upstream for Windows: another build holds the lock, waiting for it..."
  flock 9
  if [[ -f "$marker" ]]; then echo "$prefix"; exit 0; fi
fi

work=$prefix.build
logs=$work/logs
started=$SECONDS
TIMEFORMAT='  ... %0R s wall, %0U s user + %0S s system CPU'
stage() { echo "== $(date -u +%H:%M:%S) Qt for Windows: $*"; }

stage "packages (MinGW-w64 posix compilers, Ninja, Debian source tools)"
time KESTROVA_EXTRA_PACKAGES="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build dpkg-dev" \
  bash tools/install-deps.sh

# apt-get source needs a deb-src entry for the same archive that the binary packages come from.
# The system's lists and the index are root's: through sudo when not root, as install-deps.sh does.
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
add_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^(Types:.*deb-src|deb-src )' "${lists[@]}"; then return 0; fi
  local f out=/etc/apt/sources.list.d/kestrova-deb-src
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && grep -q 'debian-archive-keyring' "$f" || continue
    { sed -e 's/^Types: deb$/Types: deb-src/' "$f"; echo; } | "${sudo[@]}" tee -a "$out.sources" >/dev/null
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    grep -E '^deb .*debian' "$f" | sed -e 's/^deb /deb-src /' | "${sudo[@]}" tee -a "$out.list" >/dev/null || true
  done
  [[ -s "$out.list" ]] || "${sudo[@]}" rm -f "$out.list"
  echo "  added a deb-src entry for the Debian archive ($out.*)"
  "${sudo[@]}" apt-get update -qq
}

src=$work/src
stage "source of qt6-base $qt_version"
time {
  add_deb_src
  if [[ ! -f "$src/.unpacked" ]]; then
    rm -rf "$src"; mkdir -p "$src"
    (cd "$src" && apt-get source -qq --only-source "qt6-base=$qt_version" >"$work/source.log" 2>&1) || {
      # apt needs the deb-src index: refresh once and try again.
      "${sudo[@]}" apt-get update -qq
      (cd "$src" && apt-get source -qq --only-source "qt6-base=$qt_version" >"$work/source.log" 2>&1)
    }
    touch "$src/.unpacked"
  fi
}
srcdir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[[ -f "$srcdir/CMakeLists.txt" ]] || { echo "no Qt source tree in $src" >&2; exit 1; }

# The toolchain file lives beside the installed Qt: its own toolchain file loads it by path.
mkdir -p "$prefix" "$logs"
toolchain=$prefix/mingw64-toolchain.cmake
cp "$repo/tools/mingw64-toolchain.cmake" "$toolchain"

build=$work/build
stage "configure (log: $logs/configure.log)"
time {
  rm -rf "$build"; mkdir -p "$build"
  if ! cmake -G Ninja -S "$srcdir" -B "$build" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DBUILD_SHARED_LIBS=ON \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
      -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
      -DFEATURE_tabletevent=OFF \
      >"$logs/configure.log" 2>&1; then
    tail -n 40 "$logs/configure.log" >&2
    exit 1
  fi
}

stage "compile with $jobs jobs at nice $niceness (log: $logs/build.log)"
time {
  # Ninja prints one [done/total] line per step: show every 5 per cent of them here.
  set +e
  NINJA_STATUS='[%f/%t] ' nice -n "$niceness" cmake --build "$build" --parallel "$jobs" 2>&1 \
    | tee "$logs/build.log" \
    | awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { pc = int($2 * 100 / $3);
                      if (pc >= next_pc) { printf "  %3d%% (%s of %s steps)\n", pc, $2, $3; fflush(); next_pc = pc + 5 } }'
  rc=${PIPESTATUS[0]}
  set -e
  if [[ $rc -ne 0 ]]; then
    grep -E -B2 -A12 'error:|FAILED:' "$logs/build.log" | head -n 80 >&2
    exit "$rc"
  fi
}

stage "install into $prefix"
time cmake --install "$build" >"$logs/install.log" 2>&1

[[ -x "$prefix/bin/qt-cmake" ]] || { echo "no qt-cmake in $prefix/bin" >&2; exit 1; }
cp "$logs"/*.log "$prefix/" 2>/dev/null || true
# CPU time of every program this script waited for: fields 16 and 17 of its own stat line.
read -r -a stat </proc/$$/stat
ticks=$(getconf CLK_TCK)
{
  echo "qt6-base $qt_version for x86_64-w64-mingw32 (posix threads)"
  echo "built $(date -u +%Y-%m-%dT%H:%M:%SZ) with $jobs jobs in $(( SECONDS - started )) s wall," \
       "$(( stat[15] / ticks )) s user + $(( stat[16] / ticks )) s system CPU"
} >"$marker"
rm -rf "$work"
stage "complete: $(cat "$marker" | tail -n 1)"
echo "$prefix"
