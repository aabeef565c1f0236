#!/usr/bin/env bash
# Starts the tool from the build directory given as $1.
set -euo pipefail
build=${1:-build/release}
exec "$build/src/shell/e7700" "${@:2}"
