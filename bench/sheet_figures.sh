#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pictrim-sheet and the cut back on a published set, each beside the time to
# read the set's files: bench/sheet_figures.sh BUILD [SET] [RUNS]
# (SET: aurora, boredom, violetah or washua from ../shared/kiss-samples,
# default violetah). The floor reads every file the configuration names
# (cat into /dev/null); the sheets are written anew into the same folder
# each run, the cut back writes every cel and the palette file. Needs
# hyperfine, jq and lhasa. Prints the medians and the peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
set_name=${2:-violetah}
runs=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shared=$(pwd)/../shared
(cd "$work" && lha xq "$shared/kiss-samples/$set_name.lzh")
cnf=$(cd "$work" && ls ./*.cnf | head -1)
# The files the configuration names: its "%" lines and its cel lines' files.
(cd "$work" && { sed -n 's/^%\([^ ;]*\).*/\1/p' "$cnf"; sed -n 's/^#[0-9.]*[ \t]*\([^ \t;]*\).*/\1/p' "$cnf"; } |
   tr -d '\r' | sort -fu | while read -r name; do
     found=$(ls | grep -ix -- "$name" | head -1 || true)
     [ -n "$found" ] && echo "$found"
   done >files)
"$build/pictrim-sheet" -o "$work/sheets" "$work/$cnf" >/dev/null
lists=$(cd "$work" && ls sheets/*.cpn | tr '\n' ' ')
echo "$set_name: $(wc -l <"$work/files") files, $(cd "$work" && cat $(cat files) | wc -c) bytes; $(echo $lists | wc -w) sheet(s)"
cd "$work"
hyperfine -N --warmup 3 --runs "$runs" --export-json times.json \
  -n read "sh -c 'cat \$(cat files) >/dev/null'" \
  -n sheet "$build/pictrim-sheet -o sheets $cnf" \
  -n "cut back" "$build/pictrim-cut --layout $lists" >/dev/null
jq -r '.results[] | "\(.command): median \(.median * 1000 | . * 100 | round / 100) ms"' times.json
for command in "sh -c 'cat \$(cat files) >/dev/null'" "$build/pictrim-sheet -o sheets $cnf" \
               "$build/pictrim-cut --layout $lists"; do
  peak=$(/usr/bin/time -f %M sh -c "$command >/dev/null 2>&1" 2>&1 | tail -1)
  echo "peak memory: $((peak / 1024)).$(((peak % 1024) * 10 / 1024)) MB  ($command)"
done
