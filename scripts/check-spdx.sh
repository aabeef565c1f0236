#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source, build file and script that git tracks starts with its SPDX licence line (the
# second line after a shebang). Names each file without it and fails; outside a git work tree
# (a release's copy) there is nothing to go by, and it exits 77, which ctest counts as skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
# This tree's own work tree only: a copy inside another checkout is not that checkout.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) != "$(pwd -P)" ]]; then
  echo "not a git work tree: no tracked files to check"
  exit 77
fi

spdx='SPDX-License-Identifier: MIT'
missing=0
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue
  first=$(head -c 4096 "$file" | head -n 1 | tr -d '\0')
  case $file in
    *.cpp | *.h | *.in | *.py | *.sh | *.bash | *.cmake | CMakeLists.txt | */CMakeLists.txt | \
      Makefile | debian/rules) ;;
    *) [[ $first == '#!'* ]] || continue ;;
  esac
  if [[ $first == '#!'* ]]; then
    line=$(sed -n 2p "$file")
  else
    line=$first
  fi
  if [[ $line != *"$spdx"* ]]; then
    echo "no '$spdx' at the top of $file"
    missing=1
  fi
done < <(git ls-files -z)
exit $missing
