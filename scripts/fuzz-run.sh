#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target of the build tree $1 for $2 seconds (default 60), from its
# committed seeds and what earlier runs found (build tree's corpus/), with its dictionary.
# FUZZ_JOBS targets run at once (default 1). A finding (a crash, a sanitizer report, an input
# that takes longer than FUZZ_TIMEOUT seconds, default 25) stops nothing else but fails the
# run: the input is kept under findings/<target>/ and the command that replays it is printed.
# One summary line per target tells its executions, coverage and outcome; logs/ keeps the rest.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-60}
jobs=${FUZZ_JOBS:-1}
timeout=${FUZZ_TIMEOUT:-25}
list="$build/fuzz_targets.txt"
if [[ ! -s "$list" ]]; then
    echo "fuzz-run.sh: no fuzz targets in $build (make fuzz builds them)" >&2
    exit 2
fi
# The file targets write a file per input: memory is quicker than a disk.
if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
mkdir -p "$build/logs" "$build/corpus" "$build/findings"
started="$build/findings/.started"
touch "$started"

# run_target NAME PROGRAM SEEDS DICTIONARY: one target; its summary line on standard output.
run_target() {
    local name=$1 program=$2 seeds=$3 dict=$4
    local corpus="$build/corpus/$name" findings="$build/findings/$name/" log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings"
    local options=(-max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1
                   -artifact_prefix="$findings")
    [[ "$dict" != "-" ]] && options+=(-dict="$dict")
    local dirs=("$corpus")
    [[ -d "$seeds" ]] && dirs+=("$seeds")
    local status=0
    "$program" "${options[@]}" "${dirs[@]}" >"$log" 2>&1 || status=$?
    local runs cov
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
    if [[ $status -eq 0 ]]; then
        printf '%-22s ok       %10s runs  %s  corpus %s\n' "$name" "${runs:-?}" "${cov:-}" \
            "$(find "$corpus" -type f | wc -l)"
    else
        local found
        found=$(find "$findings" -type f -newer "$started" | head -n 1)
        printf '%-22s FINDING  %10s runs  %s  %s\n' "$name" "${runs:-?}" "${cov:-}" "${found:-see $log}"
        [[ -n "$found" ]] && printf '  replay: %s %s\n' "$program" "$found"
        return 1
    fi
}

failed=0
running=0
while read -r name program seeds dict; do
    if [[ $running -ge $jobs ]]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run_target "$name" "$program" "$seeds" "$dict" &
    running=$((running + 1))
done <"$list"
while [[ $running -gt 0 ]]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [[ $failed -ne 0 ]]; then
    echo "fuzz-run.sh: a target found something (above); its log is in $build/logs" >&2
    exit 1
fi
