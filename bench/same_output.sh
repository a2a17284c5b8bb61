#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two pictrim-cut programs on the same sets, for a change that must not
# change what the program makes (a speed-up): the example, the benchmark's
# scenes and pictures whose palettes repeat a colour (the background's too),
# with bOffsetUse off and on, in every mode (plain, --preview, --cnf,
# --dry-run, --page and mixes of them) and in both languages. Each call runs
# on a fresh copy of its set at the same path; its standard output, standard
# error, exit status and every file it leaves must be the same, byte for
# byte, or the first difference is shown and the script exits 1.
#
#   bench/same_output.sh OLD NEW [BUILD_DIR]     (BUILD_DIR for bench/scene: build)
#
# The sets are made under $TMPDIR (/tmp when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
old=$(realpath "$1")
new=$(realpath "$2")
build=${3:-build}
scene=$build/bench/scene
for program in "$old" "$new" "$scene"; do
  [ -x "$program" ] || { echo "same_output: no $program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pictrim-same-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # no saved profile: the defaults
mkdir -p "$work/sets" "$XDG_CONFIG_HOME"

# Colour table entry FROM copied over entry TO of an 8-bit BMP file with a
# 40-byte header.
repeat_colour() {
  python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, source, target = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = bytearray(open(path, 'rb').read())
table = 14 + 40
data[table + 4 * target:table + 4 * target + 4] = data[table + 4 * source:table + 4 * source + 4]
open(path, 'wb').write(data)
EOF
}

cp -r examples/doll "$work/sets/doll"
cp -r examples/doll "$work/sets/doll-repeated"
repeat_colour "$work/sets/doll-repeated/doll.bmp" 2 3  # two colours of the doll alike
repeat_colour "$work/sets/doll-repeated/doll.bmp" 7 1  # and one like the background
lists=("doll/doll.cpn" "doll-repeated/doll.cpn")
for entry in "640 600 10 10" "640 600 20 20" "4000 600 25 4"; do
  read -r width height columns rows <<<"$entry"
  name="scene-${width}x${height}-$((columns * rows))"
  mkdir "$work/sets/$name"
  "$scene" "$width" "$height" "$columns" "$rows" "$work/sets/$name"
  lists+=("$name/set.cpn")
done
cp -r "$work/sets/scene-640x600-100" "$work/sets/scene-repeated"
repeat_colour "$work/sets/scene-repeated/set.bmp" 0 200  # the background's colour twice
repeat_colour "$work/sets/scene-repeated/set.bmp" 40 41
lists+=("scene-repeated/set.cpn")

modes=("" "--preview PREVIEW" "--cnf" "--dry-run" "--dry-run --cnf" "--preview PREVIEW --cnf"
       "--page" "--dry-run --preview PREVIEW" "--set bOffsetUse=1 --cnf")

# One call in a fresh copy: what it printed and left, into OUT.
run() {
  local program=$1 language=$2 mode=$3 list=$4 out=$5 status=0
  rm -rf "$work/run" && cp -r "$work/sets" "$work/run"
  mode=${mode//PREVIEW/$work/run/preview.bmp}
  # shellcheck disable=SC2086  # the mode is several words
  (cd "$work/run" && LANGUAGE=$language "$program" $mode "$list" >"$out.stdout" 2>"$out.stderr") ||
    status=$?
  echo "$status" >"$out.status"
  (cd "$work/run" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$out.files"
}

calls=0
for language in ja en; do
  for mode in "${modes[@]}"; do
    for list in "${lists[@]}"; do
      run "$old" "$language" "$mode" "$list" "$work/old"
      run "$new" "$language" "$mode" "$list" "$work/new"
      for part in status stdout stderr files; do
        if ! cmp -s "$work/old.$part" "$work/new.$part"; then
          echo "same_output: LANGUAGE=$language pictrim-cut $mode $list: the $part differs" >&2
          diff "$work/old.$part" "$work/new.$part" | head -20 >&2
          exit 1
        fi
      done
      calls=$((calls + 1))
    done
  done
done
echo "same_output: $calls calls, every output the same"
