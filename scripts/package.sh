#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Pictrim's Debian package: scripts/package.sh [OUT_DIR]
#
# A Release build with Debian's hardening flags and without tests, installed
# under /usr by CPack (cpack -G DEB), its dependencies on shared libraries
# found by dpkg-shlibdeps. Writes OUT_DIR/pictrim_VERSION_ARCH.deb (default
# out/package) and, when lintian is there, fails on any error it reports.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-out/package}")
build=build-package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPICTRIM_TESTS=OFF -DPICTRIM_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/pictrim_*.deb)
echo "package: $deb"

if command -v lintian >/dev/null; then
  echo "package: lintian"
  lintian --fail-on error --display-info "$deb"
fi
