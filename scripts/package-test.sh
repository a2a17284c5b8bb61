#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as a user meets it, as root on Debian 12: builds it
# (scripts/package.sh), installs it with apt-get, runs the installed
# programs (their versions, their help without a display, the manual pages,
# the installed example set cut into exactly the files make-example painted,
# the README's first cut word for word), checks that the installed README's
# links lead somewhere, and removes the package again, also when a check
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/out/package

scripts/package.sh "$out"
deb=$(ls "$out"/pictrim_*.deb)
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

work=$(mktemp -d)
remove() {
  $SUDO apt-get remove --purge -y -qq pictrim </dev/null >/dev/null || true
  rm -rf "$work"
}
trap remove EXIT

echo "package-test: installing $deb"
(cd "$out" && $SUDO apt-get install -y -qq ./"$(basename "$deb")" </dev/null >/dev/null)
dpkg-query -W -f='${Status} ${Version}\n' pictrim

echo "package-test: the installed programs"
for program in pictrim pictrim-cut pictrim-script pictrim-page pictrim-sheet; do
  [ "$(command -v $program)" = /usr/bin/$program ] || { echo "$program is not /usr/bin/$program"; exit 1; }
  /usr/bin/$program --version
  env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/$program --help >/dev/null
  gzip -t /usr/share/man/man1/$program.1.gz
done

echo "package-test: the installed example set"
example=/usr/share/pictrim/examples/doll
for file in doll.bmp doll.cpn; do
  cmp "$example/$file" "examples/doll/$file"
done

echo "package-test: the README's first cut, on an English desktop"
# Each block of the section whose first line is a command ("$ ...") is run
# as one shell session in a new home folder; what it prints, commands
# included, must be the block with that home for /home/you.
transcript=$(awk '
  /^## / { inside = ($0 == "## A first cut, step by step"); next }
  !inside { next }
  /^ *```/ { fence = !fence; first = 1; keep = 0; next }
  fence { sub(/^   /, ""); if (first) { keep = /^\$ /; first = 0 } if (keep) print }
' README.md)
[ -n "$transcript" ] || { echo "package-test: the README's first cut has no commands"; exit 1; }
home=$work/home
mkdir "$home"
{
  echo 'exec 2>&1'
  while IFS= read -r line; do
    case $line in
      '$ '*) printf 'printf "%%s\\n" %q\n%s\n' "$line" "${line#'$ '}" ;;
    esac
  done <<<"$transcript"
} >"$work/first-cut.sh"
(cd "$home" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES HOME="$home" LANG=en_US.UTF-8 \
  XDG_CONFIG_HOME="$home/.config" bash "$work/first-cut.sh") >"$work/first-cut.out"
if ! diff -u <(sed "s|/home/you|$home|g" <<<"$transcript") "$work/first-cut.out"; then
  echo "package-test: the README's first cut printed otherwise (above)"
  exit 1
fi
echo "package-test: $(grep -c '^\$ ' <<<"$transcript") commands as the README shows them"

echo "package-test: the installed README's links"
cmake -DDOC_FOLDER=/usr/share/doc/pictrim -P packaging/links_check.cmake

echo "package-test: the example cut by the installed pictrim-cut"
cp "$example"/doll.bmp "$example"/doll.cpn "$work"/
XDG_CONFIG_HOME=$work/config /usr/bin/pictrim-cut "$work/doll.cpn" >"$work/written" \
  2>"$work/messages"
# One message: the example's stray dot, too small to be a frame, and the
# cutter's line that says where it is.
[ "$(wc -l <"$work/messages")" -eq 2 ] && grep -q '300,100' "$work/messages" ||
  { cat "$work/messages"; exit 1; }
expected=$(awk '$1 == "cel" || $1 == "palette" { print dir "/" $2 }' dir="$work" \
  examples/doll/expected.txt)
if [ "$(cat "$work/written")" != "$expected" ]; then
  echo "package-test: pictrim-cut wrote"; cat "$work/written"
  echo "package-test: instead of"; echo "$expected"
  exit 1
fi
while read -r file; do [ -s "$file" ] || { echo "package-test: $file is empty"; exit 1; }; done \
  <"$work/written"
echo "package-test: $(wc -l <"$work/written") files written"

echo "package-test: the example's page by the installed pictrim-page"
XDG_CONFIG_HOME=$work/config /usr/bin/pictrim-cut --cnf "$work/doll.cpn" >/dev/null 2>&1 || true
/usr/bin/pictrim-page -o "$work/doll.html" "$work/doll.cnf" >/dev/null
grep -q '<canvas id="playfield"' "$work/doll.html" || { echo "package-test: no page"; exit 1; }

echo "package-test: the example set's sheets by the installed pictrim-sheet"
/usr/bin/pictrim-sheet -o "$work/sheets" "$work/doll.cnf" >/dev/null
for file in "$work"/sheets/*-1.png "$work"/sheets/*-1.cpn "$work"/sheets/*-1.json; do
  [ -s "$file" ] || { echo "package-test: no sheet ($file)"; exit 1; }
done

echo "package-test: removing the package"
trap - EXIT
remove
if dpkg-query -W -f='${Status}\n' pictrim 2>/dev/null | grep -q "install ok installed" ||
   [ -e /usr/bin/pictrim-cut ]; then
  echo "package-test: the package is still installed"
  exit 1
fi
echo "package-test: installed, run and removed"
