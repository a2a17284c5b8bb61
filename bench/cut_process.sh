#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times pictrim-cut on the example set as a whole process: wall time of each
# of N runs (from a fresh copy of the set each time) and the peak resident
# memory, as /usr/bin/time reports it.
#   bench/cut_process.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
cutter="$build/pictrim-cut"
[ -x "$cutter" ] || { echo "cut_process: no $cutter; build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "cut_process: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # the default settings; nothing of the user's

walls=()
peak=0
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/set" && mkdir -p "$work/set"
  cp examples/doll/doll.bmp examples/doll/doll.cpn "$work/set/"
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/rss" "$cutter" "$work/set/doll.cpn" >/dev/null 2>"$work/err"
  end=$(date +%s%N)
  walls+=($(((end - start) / 1000)))
  rss=$(tail -n 1 "$work/rss")
  ((rss > peak)) && peak=$rss
done

sorted=($(printf '%s\n' "${walls[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
awk -v runs="$runs" -v min="${sorted[0]}" -v median="$median" \
  -v max="${sorted[$((runs - 1))]}" -v peak="$peak" 'BEGIN {
  printf "pictrim-cut on examples/doll, %d runs: wall min %.1f ms, median %.1f ms, max %.1f ms; peak RSS %.1f MB\n",
    runs, min / 1000, median / 1000, max / 1000, peak / 1024 }'
