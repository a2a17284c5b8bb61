#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what Pictrim needs to build and test on Debian 12, as root.
# Safe to run again: it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev          # libFuzzer
  qt6-base-dev qt6-translations-l10n libgl-dev
  unifont                           # the default font of device contexts
  libpng-dev                        # PNG pictures for pictrim-cut
  fonts-ipafont-gothic              # Japanese texts in the Qt window
  xvfb xauth                        # screenshots without a display
  lhasa                             # the real KiSS sets used by tests
  time                              # bench/cut_process.sh
  mandoc                            # the manual pages' lint
  desktop-file-utils appstream      # the desktop file's and metainfo's checks
  dpkg-dev file lintian             # the Debian package: shlibdeps, its check
  chromium chromium-driver python3-selenium  # pictrim-page's pages in a real browser
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}" </dev/null
else
  echo "setup: all packages present"
fi
