#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs the whole test suite: the normal build, the build
# with AddressSanitizer and UBSan, 100,000 libFuzzer inputs for each fuzzer, and
# the Debian package built, installed, run and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== build (warnings as errors)"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIM_WERROR=ON
echo "== tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

echo "== build with AddressSanitizer and UBSan"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DPICTRIM_WERROR=ON -DPICTRIM_SANITIZE=ON
echo "== tests under the sanitizers"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900

echo "== fuzzers (libFuzzer, clang)"
scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIM_FUZZ=ON \
  -DPICTRIM_QT=OFF -DPICTRIM_TESTS=OFF -DPICTRIM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++
scripts/fuzz.sh build-fuzz "${PICTRIM_FUZZ_SECONDS:-1800}" "${PICTRIM_FUZZ_RUNS:-100000}"

echo "== the Debian package: built, installed, run, removed"
scripts/package-test.sh

echo "== all tests passed"
