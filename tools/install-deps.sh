#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Kestrova.
# Only packages that are missing are installed; apt-get runs through sudo when not root.
set -euo pipefail

packages=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libx11-dev
  fonts-dejavu-core
  xvfb xdotool x11-utils
)
if [[ "${KESTROVA_EXTRA_PACKAGES:-}" != "" ]]; then
  read -r -a extra <<<"$KESTROVA_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
