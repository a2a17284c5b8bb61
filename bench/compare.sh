#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pictrim-cut beside the floor: for each scene, hyperfine times the plain
# floor, the atomic floor, pictrim-cut and the peer side by side, each on a
# fresh copy of the set, then the ratios of the medians are printed with each
# program's peak resident memory (/usr/bin/time). Before timing, the floor's
# files are checked to be pictrim-cut's, byte for byte. The peer is
# ImageMagick cropping the same known boxes out of the picture, one -crop a
# box, each written as a BMP file: a general tool that finds no frames.
#
#   bench/compare.sh [BUILD_DIR] [RUNS] [ROUNDS]     (defaults: build, 30, 3)
#
# Each scene is timed in ROUNDS hyperfine runs of RUNS runs each; a program's
# figure is the median of its medians, which holds up better against other
# work on the machine than one long run.
# CUT="PATH..." times other pictrim-cut programs instead (several in the same
# hyperfine run, each on its own line; a program whose file name has an
# extension reads its settings beside it, not the profile made here);
# SCENES="W H COLUMNS ROWS; ..." other scenes. The sets are made under
# $TMPDIR (/tmp when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-30}
rounds=${3:-3}
read -ra cuts <<<"${CUT:-$build/pictrim-cut}"
scene=$build/bench/scene
floor=$build/bench/floor
scenes=${SCENES:-"640 600 10 10; 640 600 20 20; 640 600 40 25; 4000 600 25 4"}

command -v hyperfine >/dev/null ||
  { echo "compare: hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "compare: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
command -v jq >/dev/null || { echo "compare: jq is missing (apt-get install jq)" >&2; exit 1; }
# Debian's own: another convert earlier on the PATH would time something else.
magick=/usr/bin/convert
[ -x "$magick" ] ||
  { echo "compare: ImageMagick is missing (apt-get install imagemagick)" >&2; exit 1; }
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
printf '%-22s %9s %9s %9s %9s %10s %10s %11s   %s\n' scene plain atomic cut cut/plain cut/atomic \
  magick magick/cut "peak MB (plain, atomic, cut)"
for entry in "${list[@]}"; do
  read -r width height columns rows <<<"$entry"
  rm -rf "$work/set" && mkdir "$work/set"
  "$scene" "$width" "$height" "$columns" "$rows" "$work/set"
  commands=("$floor $work/run" "$floor --atomic $work/run")
  for cut in "${cuts[@]}"; do
    check "$cut"
    commands+=("$cut $work/run/set.cpn")
  done
  # The peer last: one clone of the picture cropped to each box (the boxes
  # file's lines after the picture's and the palette file's names).
  peer="$magick $work/run/set.bmp"
  while read -r name left top right bottom; do
    peer+=" '(' +clone -crop $((right - left + 1))x$((bottom - top + 1))+$left+$top +repage"
    peer+=" -write $work/run/$name.bmp +delete ')'"
  done < <(tail -n +3 "$work/set/boxes")
  commands+=("$peer null:")
  # Other work on the machine comes and goes: each round is one hyperfine
  # run, and each program's figure is the median of its rounds' medians.
  for ((round = 0; round < rounds; round++)); do
    hyperfine -N --style none --warmup 3 --runs "$runs" --prepare "sh -c '$fresh'" \
      --export-json "$work/times-$round.json" "${commands[@]}" >/dev/null 2>"$work/hyperfine.err" ||
      { cat "$work/hyperfine.err" >&2; exit 1; }
  done
  mapfile -t medians < <(jq -rs 'map([.results[].median]) | transpose
    | map(sort | .[length / 2 | floor] * 1000) | .[]' "$work"/times-*.json)
  rm -f "$work"/times-*.json
  floors="$(peak "$floor" "$work/run"), $(peak "$floor" --atomic "$work/run")"
  for i in "${!cuts[@]}"; do
    name="${width}x${height}, $((columns * rows)) frames"
    ((${#cuts[@]} > 1)) && name+=" [$((i + 1))]"
    awk -v name="$name" -v p="${medians[0]}" -v a="${medians[1]}" -v c="${medians[$((i + 2))]}" \
      -v g="${medians[$((${#cuts[@]} + 2))]}" \
      -v m="$floors, $(peak "${cuts[i]}" "$work/run/set.cpn")" 'BEGIN {
      printf "%-22s %6.2f ms %6.2f ms %6.2f ms %8.2fx %9.2fx %7.2f ms %10.2fx   %s\n",
        name, p, a, c, c / p, c / a, g, g / c, m }'
  done
done
if ((${#cuts[@]} > 1)); then
  for i in "${!cuts[@]}"; do echo "[$((i + 1))] ${cuts[i]}"; done
fi
