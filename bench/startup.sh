#!/usr/bin/env bash
# Start-up time of the real program, from launch to its start window on the
# screen, against a minimal Qt window measured in the same run.
# Usage: bench/startup.sh BUILD_DIR [runs]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-10}"
tmp="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Milliseconds from launch until a window with this title is mapped.
time_to_window() {
    local binary="$1" title="$2"
    local start end pid
    start=$(date +%s%N)
    "$binary" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 2000); do
        xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && break
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

base=$(for _ in $(seq "$runs"); do time_to_window "$build/bench/startup_baseline" "startup-baseline"; done | median)
prog=$(for _ in $(seq "$runs"); do time_to_window "$build/melvora" "FRAZIONI DI QUANTITA"; done | median)
echo "start window shown after ${prog} ms (median of $runs); a bare Qt window after ${base} ms"
awk -v p="$prog" -v b="$base" 'BEGIN { printf "ratio to the bare Qt window: %.2f\n", p / b }'
