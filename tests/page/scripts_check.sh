#!/bin/sh
# SPDX-License-Identifier: MIT
# The page's scripts in the test suite, from the source's top folder:
#
#   scripts_check.sh lint   Debian's eslint on src/page and tests/page
#                           (the rules: .eslintrc.json)
#   scripts_check.sh node   their unit tests (tests/page/*.test.js), node --test
#
# Exits 77 (skipped) with a line saying so when the tool is not installed.
set -eu
cd "$(dirname "$0")/../.."
# Debian's eslint finds its modules there when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs
case "${1:-}" in
  lint)
    command -v eslint >/dev/null || { echo "page scripts: eslint is not installed: not linted"; exit 77; }
    command -v node >/dev/null || { echo "page scripts: node is not installed: not linted"; exit 77; }
    exec eslint --max-warnings 0 src/page/*.js tests/page/*.js ;;
  node)
    command -v node >/dev/null || { echo "page scripts: node is not installed: not tested"; exit 77; }
    exec node --test tests/page/*.test.js ;;
  *) echo "usage: scripts_check.sh lint|node" >&2; exit 2 ;;
esac
