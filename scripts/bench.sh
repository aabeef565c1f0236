#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark program of the build directory given as $1.
set -euo pipefail
build=${1:-build/bench}
for program in "$build"/bench/*_bench; do
  echo "== $(basename "$program")"
  "$program"
done
