#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzzer of a fuzz build for a fixed time from its seed corpus:
# scripts/fuzz.sh BUILD_DIR SECONDS
# The seed is fixed, so a run explores the same inputs on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "$1" && pwd)
seconds=$2
status=0
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  short=${name#fuzz_}
  work=$(mktemp -d)
  mkdir "$work/corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$short" ] && seeds+=("$root/fuzz/corpus/$short")
  echo "fuzz: $name for ${seconds}s"
  # Crash files land in the work folder, which is the fuzzer's current one.
  if ! (cd "$work" && "$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=0 corpus "${seeds[@]}" >log 2>&1); then
    echo "fuzz: $name found a fault:"
    tail -n 60 "$work/log"
    status=1
  fi
  rm -rf "$work"
done
exit $status
