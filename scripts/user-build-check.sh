#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a user can build and install Pictrim from source without the
# test libraries, with the README's three commands. As root, on Linux:
#
#   scripts/user-build-check.sh
#
# In a mount namespace of its own, so that nothing changes outside it, every
# file of GoogleTest and Google Benchmark (libgtest-dev, libgmock-dev,
# googletest, libbenchmark-dev) is hidden behind an overlay that whites it
# out, as if the packages had never been installed. Then configure, build and
# install (into a staging folder) must work, say that tests and benchmarks are
# off, and the installed pictrim-cut must cut the example set.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ "${1:-}" != --hidden ]; then
  exec unshare --mount --propagation private "$0" --hidden
fi

packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev)
work=$(mktemp -d)
trap 'umount -R "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
mount -t tmpfs tmpfs "$work"

# One overlay for each folder that holds the packages' files; a whiteout (a
# character device 0 0 in the upper folder) hides each file.
multiarch=$(gcc -print-multiarch)
folders=(/usr/include "/usr/lib/$multiarch" /usr/src)
for folder in "${folders[@]}"; do
  layer=$work/layers/${folder//\//_}
  mkdir -p "$layer/upper" "$layer/work"
  dpkg-query -L "${packages[@]}" 2>/dev/null | while read -r path; do
    case "$path" in "$folder"/*) ;; *) continue ;; esac
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    mkdir -p "$layer/upper$(dirname "${path#"$folder"}")"
    mknod "$layer/upper${path#"$folder"}" c 0 0
  done
  mount -t overlay overlay \
    -o "lowerdir=$folder,upperdir=$layer/upper,workdir=$layer/work" "$folder"
done
for header in gtest/gtest.h gmock/gmock.h benchmark/benchmark.h; do
  if echo "#include <$header>" | c++ -x c++ -fsyntax-only - 2>/dev/null; then
    echo "user-build-check: $header is still found" >&2
    exit 1
  fi
done
echo "user-build-check: GoogleTest and Google Benchmark hidden"

echo "user-build-check: cmake -B build -DCMAKE_BUILD_TYPE=Release"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release | tee "$work/configure.log"
grep -q "GoogleTest not found.*the tests are off" "$work/configure.log"
grep -q "Google Benchmark not found.*the benchmarks are off" "$work/configure.log"
echo "user-build-check: cmake --build build"
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" ||
  { tail -n 40 "$work/build.log"; exit 1; }
echo "user-build-check: cmake --install build (staged)"
DESTDIR=$work/stage cmake --install "$work/build" >/dev/null
(cd "$work/stage" && find . -type f | sort)

prefix=$work/stage/usr/local
"$prefix/bin/pictrim-cut" --version
mkdir "$work/set"
cp examples/doll/doll.bmp examples/doll/doll.cpn "$work/set"/
XDG_CONFIG_HOME=$work/config "$prefix/bin/pictrim-cut" "$work/set/doll.cpn" 2>/dev/null |
  sed "s|$work/set/||" | paste -sd' '
echo "user-build-check: built, installed and run without the test libraries"
