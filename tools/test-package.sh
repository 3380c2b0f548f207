#!/usr/bin/env bash
# `make test-package`: the Debian package as a user gets it. lintian finds no error in it; dpkg
# installs it, the installed kestrova-cli runs and finds the gallery, the man pages and the
# desktop files are in place; dpkg removes it again and not one of its files is left.
# It needs root (or sudo), and refuses to run where a kestrova package is installed already.
#   tools/test-package.sh BUILD_DIR
set -uo pipefail
build=${1:-build}
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "FAIL: installing a package needs root or sudo" >&2; exit 1; }
  sudo=(sudo)
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/package/kestrova_${version}_amd64.deb
[[ -f $deb ]] || { echo "FAIL: $deb is missing (make package)" >&2; exit 1; }
if dpkg-query -W -f='${Status}' kestrova 2>/dev/null | grep -q ' installed$'; then
  echo "FAIL: a kestrova package is installed on this machine already; this test would replace it" >&2
  exit 1
fi

passed=0 failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}

lint=$(lintian --allow-root --fail-on none "$deb" 2>&1)
errors=$(grep '^E: ' <<<"$lint")
check "lintian reports no error${errors:+:$'\n'$errors}" test -z "$errors"
grep '^W: ' <<<"$lint" | sed 's/^/  lintian: /'

depends=$(dpkg-deb -f "$deb" Depends)
check "the dependencies name Debian's Qt 6 libraries ($depends)" grep -q 'libqt6widgets6' <<<"$depends"

# The package's files (not its folders): none is there before, each is there after dpkg -i.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
there=$(while read -r f; do [[ -e $f ]] && echo "$f"; done <<<"$files")
check "no file of the package is on the machine before it is installed: $there" test -z "$there"

"${sudo[@]}" dpkg -i "$deb" >/dev/null
check "dpkg -i installs the package" test "$(dpkg-query -W -f='${Status}' kestrova)" == "install ok installed"
missing=$(while read -r f; do [[ -e $f ]] || echo "$f"; done <<<"$files")
check "every file of the package is installed: $missing" test -z "$missing"
check "the installed kestrova-cli says its version" test "$(/usr/bin/kestrova-cli --version)" == "kestrova-cli $version"
check "the installed kestrova-cli finds the gallery" test -n "$(/usr/bin/kestrova-cli gallery)"
for f in /usr/share/man/man1/kestrova.1.gz /usr/share/man/man1/kestrova-cli.1.gz \
  /usr/share/applications/kestrova.desktop /usr/share/mime/packages/kestrova.xml \
  /usr/share/metainfo/kestrova.metainfo.xml /usr/share/icons/hicolor/256x256/apps/kestrova.png \
  /usr/share/doc/kestrova/kestrova.html /usr/share/doc/kestrova/copyright; do
  check "$f is installed" test -s "$f"
done
check "the desktop entry starts the installed editor" grep -qx 'Exec="/usr/bin/kestrova" %f' /usr/share/applications/kestrova.desktop

"${sudo[@]}" dpkg -r kestrova >/dev/null
left=$(while read -r f; do [[ -e $f ]] && echo "$f"; done <<<"$files")
check "dpkg -r removes every file of the package: $left" test -z "$left"
for d in /usr/share/kestrova /usr/share/doc/kestrova; do
  check "dpkg -r leaves no $d" test ! -e "$d"
done
check "dpkg no longer lists the package" test -z "$(dpkg-query -W -f='${Status}' kestrova 2>/dev/null | grep ' installed$')"

echo "package: $passed passed, $failed failed"
((failed == 0))
