#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the tool from the build directory given as $1 with COM1 on a simulated PBX:
# e7700-pbxsim listens on a free loopback port with its factory data, the tool's COM1 is that
# port, and the simulator is stopped (only the process started here) when the tool ends.
# Further arguments go to the tool. The simulator's messages go to e7700-pbxsim.log in a
# temporary directory, so that they never draw over the tool's screen.
set -euo pipefail
build=${1:-build/release}
tool="$build/src/shell/e7700"
sim="$build/sim/e7700-pbxsim"

work=$(mktemp -d "${TMPDIR:-/tmp}/e7700-run.XXXXXX")
sim_pid=""
cleanup() {
    if [[ -n "$sim_pid" ]] && kill -0 "$sim_pid" 2>/dev/null; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The simulator serves this one tool, which may sit on a screen for longer than the idle
# time-out that guards a shared simulator.
"$sim" --listen 127.0.0.1:0 --idle-timeout 0 >"$work/e7700-pbxsim.out" 2>"$work/e7700-pbxsim.log" &
sim_pid=$!

# The simulator prints "e7700-pbxsim: listening on 127.0.0.1:PORT" once it listens.
port=""
for _ in $(seq 100); do
    line=$(head -n 1 "$work/e7700-pbxsim.out" 2>/dev/null || true)
    if [[ "$line" =~ listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]]; then
        port=${BASH_REMATCH[1]}
        break
    fi
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
done
if [[ -z "$port" ]]; then
    echo "run.sh: the simulated PBX did not start:" >&2
    cat "$work/e7700-pbxsim.log" >&2
    exit 1
fi

status=0
E7700_COM1="tcp:127.0.0.1:$port" "$tool" "${@:2}" || status=$?
exit "$status"
