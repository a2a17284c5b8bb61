#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what Pictrim needs on Debian 12, as root:
#
#   scripts/setup.sh             everything to build and test (the test, fuzz,
#                                benchmark and lint tools too)
#   scripts/setup.sh --package   only what scripts/package.sh needs to build
#                                the Debian package
#   scripts/setup.sh --example   only what scripts/run-example.sh needs: the
#                                compiler, CMake, Ninja, libpng and the font
#
# Safe to run again: it only calls apt-get when a package is missing. When
# another apt-get or an automatic update holds the package manager's lock,
# it waits for it (up to PICTRIM_APT_WAIT seconds, default 600) instead of
# failing.
set -euo pipefail

# Building the package: the compiler, CMake and Ninja, Qt, libpng and nlohmann/json, and
# dpkg-buildflags, dpkg-shlibdeps and file, which CPack's shlibdeps uses.
package_build=(
  g++ cmake ninja-build
  qt6-base-dev libgl-dev libpng-dev libarchive-dev zlib1g-dev
  nlohmann-json3-dev                # pictrim-sheet's layouts (header only)
  dpkg-dev file
)
# Building pictrim-cut alone (no Qt, no tests) and cutting with it: the
# font draws the names on the preview. Configuring needs every library a
# program of the build links (the archive reader of pictrim-page too).
example_build=(g++ cmake ninja-build libpng-dev libarchive-dev nlohmann-json3-dev unifont)
packages=(
  "${package_build[@]}"
  pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev          # libFuzzer
  qt6-translations-l10n
  unifont                           # the default font of device contexts
  fonts-ipafont-gothic              # Japanese texts in the Qt window
  xvfb xauth                        # screenshots without a display
  lhasa                             # the real KiSS sets used by tests
  time                              # bench/cut_process.sh
  mandoc                            # the manual pages' lint
  desktop-file-utils appstream      # the desktop file's and metainfo's checks
  dpkg-dev file lintian             # the Debian package: shlibdeps, its check
  chromium chromium-driver python3-selenium  # pictrim-page's pages in a real browser
  firefox-esr                       # and in the other one Debian ships
  nodejs eslint                     # the page's scripts: unit tests, lint
  imagemagick python3-pil           # sheets opened and repainted as other tools do
)

case "${1:-}" in
  "") ;;
  --package) packages=("${package_build[@]}") ;;
  --example) packages=("${example_build[@]}") ;;
  *) echo "usage: scripts/setup.sh [--package | --example]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue  # named twice
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
wait_seconds=${PICTRIM_APT_WAIT:-600}
deadline=$((SECONDS + wait_seconds))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# apt-get that waits for the lock: DPkg::Lock::Timeout covers dpkg's lock,
# and a lock it does not cover (apt-get update's lists) is tried again.
apt_get() {
  while true; do
    if $SUDO apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" </dev/null 2>"$errors"; then
      cat "$errors" >&2
      return 0
    fi
    if grep -q -e "Could not get lock" -e "Unable to lock" "$errors" && ((SECONDS < deadline)); then
      echo "setup: the package manager is busy; waiting for its lock" >&2
      sleep 5
      continue
    fi
    cat "$errors" >&2
    return 1
  done
}

echo "setup: installing ${missing[*]}"
apt_get update -qq
apt_get install -y -qq "${missing[@]}"
