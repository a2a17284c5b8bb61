#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a fixed time from its seed corpus:
# scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
status=0
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  short=${name#fuzz_}
  work=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$short" ] && seeds+=("fuzz/corpus/$short")
  echo "fuzz: $name for ${seconds}s"
  if ! (cd "$work" && "$OLDPWD/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$work" "${seeds[@]/#/$OLDPWD/}" >"$work/log" 2>&1); then
    echo "fuzz: $name found a fault:"
    tail -n 60 "$work/log"
    status=1
  fi
  rm -rf "$work"
done
exit $status
