#!/usr/bin/env bash
# The voice's cost to the pupil, measured in one run on a private X server and
# a private sound server: the largest stall of the user-interface thread with
# and without --voce (bench/voice_stall.cpp), and the start-up, launch to the
# start window on the screen, with and without --voce.
# Usage: bench/voice.sh BUILD_DIR [runs]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-5}"
# A private X server with a window manager, a private sound server; the
# program's settings from an empty folder.
# shellcheck source=../tests/session.sh
. "$(dirname "$0")/../tests/session.sh"
session_start --pulse --home || exit 2
tmp=$SESSION_DIR

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
worst() { sort -n | tail -n1; }

# Both kinds of run interleaved, so that a busy moment of the machine weighs
# on both alike.
for _ in $(seq "$runs"); do
    (cd "$build" && "$build/bench/voice_stall" 2>/dev/null) >>"$tmp/quiet.txt"
    (cd "$build" && "$build/bench/voice_stall" --voce 2>/dev/null) >>"$tmp/voiced.txt"
done
worst_of() { sed -n "s/^$1: \([0-9]*\) us.*/\1/p" "$2" | worst; }
for what in "worst stall" "worst stall while working"; do
    quiet=$(worst_of "$what" "$tmp/quiet.txt")
    voiced=$(worst_of "$what" "$tmp/voiced.txt")
    echo "$what over $runs runs: ${voiced} us with --voce, ${quiet} us without"
    awk -v v="$voiced" -v q="$quiet" -v w="$what" 'BEGIN { printf "%s, ratio with the voice to without: %.2f\n", w, v / q }'
done

# Milliseconds from launch until the start window is mapped.
time_to_window() {
    local start end pid
    start=$(date +%s%N)
    "$build/melvora" "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 2000); do
        xdotool search --onlyvisible --name "FRAZIONI DI QUANTITA" >/dev/null 2>&1 && break
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}
# Interleaved, so that a busy moment of the machine weighs on both alike;
# a launch is quick, so there are more of them.
launches=$((runs * 4))
for _ in $(seq "$launches"); do
    time_to_window >>"$tmp/plain"
    time_to_window --voce >>"$tmp/voiced"
done
plain=$(median <"$tmp/plain")
voiced=$(median <"$tmp/voiced")
echo "start window shown after ${voiced} ms with --voce, ${plain} ms without (median of $launches)"
awk -v v="$voiced" -v p="$plain" 'BEGIN { printf "start-up ratio, with the voice to without: %.2f\n", v / p }'
