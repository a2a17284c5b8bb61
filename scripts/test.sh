#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs the whole test suite: the normal build, the build
# with AddressSanitizer and UBSan, 100,000 libFuzzer inputs for each fuzzer,
# the README's own Release build, and the Debian package built, installed,
# run and removed again. Every build has warnings as errors and a folder of
# its own (build-ci*), so that a build/ of your own is left as it is.
#
# Tests that need the test data beside the source (../shared: BMP Suite,
# real KiSS sets) are skipped where it is missing, each with a line that
# says so; CI has it and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

echo "== build (warnings as errors)"
scripts/build.sh build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIM_WERROR=ON
shared=$(sed -n 's/^PICTRIM_SHARED_DIR:PATH=//p' build-ci/CMakeCache.txt)
[ -d "$shared" ] || echo "== $shared is missing: the tests that read it are skipped"
echo "== tests"
ctest --test-dir build-ci --output-on-failure --parallel "$jobs" --timeout 600

echo "== build with AddressSanitizer and UBSan"
scripts/build.sh build-ci-asan -DCMAKE_BUILD_TYPE=Debug -DPICTRIM_WERROR=ON -DPICTRIM_SANITIZE=ON
echo "== tests under the sanitizers"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-ci-asan --output-on-failure --parallel "$jobs" --timeout 900

echo "== fuzzers (libFuzzer, clang)"
scripts/build.sh build-ci-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIM_FUZZ=ON \
  -DPICTRIM_QT=OFF -DPICTRIM_TESTS=OFF -DPICTRIM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++
scripts/fuzz.sh build-ci-fuzz "${PICTRIM_FUZZ_SECONDS:-1800}" "${PICTRIM_FUZZ_RUNS:-100000}"

echo "== the README's Release build (its generator, warnings as errors)"
cmake -S . -B build-ci-release -DCMAKE_BUILD_TYPE=Release -DPICTRIM_WERROR=ON >/dev/null
cmake --build build-ci-release --parallel "$jobs"

echo "== the Debian package: built, installed, run, removed"
scripts/package-test.sh

echo "== all tests passed"
