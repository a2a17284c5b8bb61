#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzzer of a fuzz build from its seed corpus (and its dictionary,
# fuzz/NAME.dict, if any), all at once, each until it has run RUNS inputs or
# SECONDS have passed: scripts/fuzz.sh BUILD_DIR SECONDS [RUNS]
# RUNS (default 100000) is the least each fuzzer must reach: one that the
# time cap stops short of it fails the run, as one that finds a fault does.
# The seed is fixed, so a run explores the same inputs on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "$1" && pwd)
seconds=$2
runs=${3:-100000}
# The fuzzers write each input to a file: on a memory file system when there is one.
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=()
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  short=${name#fuzz_}
  names+=("$short")
  mkdir -p "$work/$short/corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$short" ] && seeds+=("$root/fuzz/corpus/$short")
  dict=()
  [ -f "$root/fuzz/$short.dict" ] && dict+=("-dict=$root/fuzz/$short.dict")
  echo "fuzz: $name, $runs inputs at most ${seconds}s"
  # Crash files land in the fuzzer's own folder, which is its current one.
  (cd "$work/$short" && TMPDIR=$scratch "$fuzzer" -seed=1 -runs="$runs" \
     -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     "${dict[@]}" corpus "${seeds[@]}" >log 2>&1; echo $? >status) &
done
wait
status=0
for short in "${names[@]}"; do
  log="$work/$short/log"
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$(cat "$work/$short/status")" != 0 ]; then
    echo "fuzz: fuzz_$short found a fault:"
    tail -n 60 "$log"
    status=1
  elif [ "${done_runs:-0}" -lt "$runs" ]; then
    echo "fuzz: fuzz_$short ran only ${done_runs:-0} of $runs inputs in ${seconds}s"
    status=1
  else
    echo "fuzz: fuzz_$short ran $done_runs inputs, $rate a second"
  fi
done
exit $status
