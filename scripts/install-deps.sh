#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-l10n-tools libgl1-mesa-dev
  libxss-dev
  appstream desktop-file-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libical-dev python3-icalendar
  xvfb xauth dbus
  qtkeychain-qt6-dev radicale
)
if [ "${ZORVO_WINDOWS:-0}" = 1 ]; then
  packages+=(g++-mingw-w64-x86-64-posix wine64 wine)
fi
if [ "${ZORVO_CLANG:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${ZORVO_CODE_CHECKS:-0}" = 1 ]; then
  packages+=(clang-format clang-tidy)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
