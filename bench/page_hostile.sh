#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pictrim-page on sets made to cost it: the time, the peak memory (/usr/bin/time)
# and the page's size, for each PICTRIM_PAGE given (the new beside an old one):
#
#   bench/page_hostile.sh BUILD/pictrim-page [OLD/pictrim-page ...]
#
#   lines-1000, lines-4000  1,000 and 4,000 "%max.kcf" lines (a palette of 256
#                           groups of 256 colours, 196 KB) and one small cel
#   cel-24x6                one 32 MB cel named by 24 lines through 6 hard links
#   names-10000             10,000 cel lines of names not in a folder of 2,003 files
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/page_hostile.sh PICTRIM_PAGE..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import os, struct, sys
w = sys.argv[1]
def palette(path):
    header = b"KiSS" + bytes([0x10, 24, 0, 0]) + struct.pack("<HH", 256, 256) + bytes(20)
    open(path, "wb").write(header + bytes(256 * 256 * 3))
def cel(path, width, height):
    header = b"KiSS" + bytes([0x20, 8, 0, 0]) + struct.pack("<HHHH", width, height, 0, 0)
    open(path, "wb").write(header + bytes(16) + bytes(width * height))
for name in ("lines-1000", "lines-4000", "cel-24x6", "names-10000"):
    os.makedirs(os.path.join(w, name))
for n in (1000, 4000):
    d = os.path.join(w, "lines-%d" % n)
    palette(d + "/max.kcf")
    cel(d + "/small.cel", 4, 4)
    open(d + "/set.cnf", "w").write("%max.kcf\n" * n + "#0 small.cel\n")
d = os.path.join(w, "cel-24x6")
palette(d + "/max.kcf")
cel(d + "/big.cel", 8192, 4096)
for i in range(6):
    os.link(d + "/big.cel", d + "/hard%d.cel" % i)
names = ["big.cel"] + ["hard%d.cel" % i for i in range(6)]
open(d + "/set.cnf", "w").write(
    "%max.kcf\n" + "".join("#%d %s\n" % (i, names[i % 7]) for i in range(24)))
d = os.path.join(w, "names-10000")
palette(d + "/max.kcf")
for i in range(2003):
    open(d + "/f%d.cel" % i, "w").close()
open(d + "/set.cnf", "w").write(
    "%max.kcf\n" + "".join("#%d Gone%d.CEL\n" % (i % 4000, i) for i in range(10000)))
PY
printf '%-14s %-40s %10s %12s %14s\n' set program seconds "peak (KB)" "page (bytes)"
for set in lines-1000 lines-4000 cel-24x6 names-10000; do
  for program in "$@"; do
    rm -f "$work/page.html"
    /usr/bin/time -o "$work/time" -f "%e %M" "$program" -o "$work/page.html" \
      "$work/$set/set.cnf" >/dev/null 2>&1 || true
    stats=$(tail -n 1 "$work/time")
    size=$(stat -c %s "$work/page.html" 2>/dev/null || echo "-")
    printf '%-14s %-40s %10s %12s %14s\n' "$set" "$program" ${stats:-"- -"} "$size"
  done
done
