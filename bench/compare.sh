#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pictrim-cut beside the floor: for each scene, one hyperfine run times the
# plain floor, the atomic floor and pictrim-cut, each on a fresh copy of the
# set, then prints the ratios of the medians and each program's peak
# resident memory (/usr/bin/time). Before timing, the floor's files are
# checked to be pictrim-cut's, byte for byte.
#
#   bench/compare.sh [BUILD_DIR] [RUNS]        (defaults: build, 40)
#
# CUT="PATH..." times other pictrim-cut programs instead (several in the same
# hyperfine run, each on its own line); SCENES="W H COLUMNS ROWS; ..." other
# scenes. The sets are made under $TMPDIR (/tmp when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-40}
read -ra cuts <<<"${CUT:-$build/pictrim-cut}"
scene=$build/bench/scene
floor=$build/bench/floor
scenes=${SCENES:-"640 600 10 10; 640 600 20 20; 640 600 40 25; 4000 600 25 4"}

command -v hyperfine >/dev/null ||
  { echo "compare: hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "compare: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
command -v jq >/dev/null || { echo "compare: jq is missing (apt-get install jq)" >&2; exit 1; }
for program in "${cuts[@]}" "$scene" "$floor"; do
  [ -x "$program" ] || { echo "compare: no $program; build first" >&2; exit 1; }
done
for i in "${!cuts[@]}"; do cuts[i]=$(realpath "${cuts[i]}"); done

work=$(mktemp -d "${TMPDIR:-/tmp}/pictrim-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The settings as a saved profile holds them, read from its own file.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/pictrim"
printf '[0]\r\nCelNameFile=\r\nbEraseFrame=1\r\nbWriteCelName=1\r\nbAddExtn=1\r\nbOffsetUse=0\r\nbCPNDropMake=1\r\nbDropMakeDlg=1\r\n' \
  >"$XDG_CONFIG_HOME/pictrim/Pictrim.Ini"

fresh="rm -rf $work/run && cp -r $work/set $work/run"

# The same files from the floor and from pictrim-cut, or the floor is not a floor.
check() {
  local cut=$1 name
  rm -rf "$work/run" "$work/floor" && cp -r "$work/set" "$work/run" && cp -r "$work/set" "$work/floor"
  "$floor" "$work/floor" && "$cut" "$work/run/set.cpn" >/dev/null
  for name in $(tail -n +2 "$work/set/boxes" | cut -d' ' -f1); do
    cmp -s "$work/floor/$name" "$work/run/$name" ||
      { echo "compare: $name differs between the floor and $cut" >&2; exit 1; }
  done
}

# Peak resident memory of one run, in MB.
peak() {
  sh -c "$fresh"
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
  awk '{ printf "%.1f", $1 / 1024 }' "$work/rss"
}

IFS=';' read -ra list <<<"$scenes"
printf '%-22s %9s %9s %9s %9s %10s   %s\n' scene plain atomic cut cut/plain cut/atomic \
  "peak MB (plain, atomic, cut)"
for entry in "${list[@]}"; do
  read -r width height columns rows <<<"$entry"
  rm -rf "$work/set" && mkdir "$work/set"
  "$scene" "$width" "$height" "$columns" "$rows" "$work/set"
  commands=("$floor $work/run" "$floor --atomic $work/run")
  for cut in "${cuts[@]}"; do
    check "$cut"
    commands+=("$cut $work/run/set.cpn")
  done
  hyperfine -N --style none --warmup 3 --runs "$runs" --prepare "sh -c '$fresh'" \
    --export-json "$work/times.json" "${commands[@]}" >/dev/null 2>"$work/hyperfine.err" ||
    { cat "$work/hyperfine.err" >&2; exit 1; }
  mapfile -t medians < <(jq -r '.results[].median * 1000' "$work/times.json")
  floors="$(peak "$floor" "$work/run"), $(peak "$floor" --atomic "$work/run")"
  for i in "${!cuts[@]}"; do
    name="${width}x${height}, $((columns * rows)) frames"
    ((${#cuts[@]} > 1)) && name+=" [$((i + 1))]"
    awk -v name="$name" -v p="${medians[0]}" -v a="${medians[1]}" -v c="${medians[$((i + 2))]}" \
      -v m="$floors, $(peak "${cuts[i]}" "$work/run/set.cpn")" 'BEGIN {
      printf "%-22s %6.2f ms %6.2f ms %6.2f ms %8.2fx %9.2fx   %s\n", name, p, a, c, c / p, c / a, m }'
  done
done
if ((${#cuts[@]} > 1)); then
  for i in "${!cuts[@]}"; do echo "[$((i + 1))] ${cuts[i]}"; done
fi
