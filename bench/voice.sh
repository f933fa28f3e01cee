#!/usr/bin/env bash
# The voice's cost to the pupil, measured in one run on a private X server and
# a private sound server: the largest stall of the user-interface thread with
# and without --voce (bench/voice_stall.cpp), and the start-up, launch to the
# start window on the screen, with and without --voce.
# Usage: bench/voice.sh BUILD_DIR [runs]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-5}"
tmp="$(mktemp -d)"
chmod 700 "$tmp"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
HOME=$tmp XDG_RUNTIME_DIR=$tmp pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=no --log-target=stderr \
    -L "module-native-protocol-unix socket=$tmp/native auth-anonymous=1" \
    -L "module-null-sink sink_name=speakers norewinds=1" >/dev/null 2>&1 &
pids+=($!)
export PULSE_SERVER=unix:$tmp/native XDG_RUNTIME_DIR=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CONFIG_DIRS=$tmp/none
unset WAYLAND_DISPLAY
sleep 1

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
