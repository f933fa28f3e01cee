#!/usr/bin/env bash
# What a sound server in trouble costs the pupil at the keyboard, timed from
# outside by X events: key (SPACE, which moves the start window's scanning
# focus and has the key's name said) to the first screen change, with --voce,
# while the private sound server runs, while it is stopped (SIGSTOP: it takes
# every connection and answers none) and after it was killed. p50, p99 and
# the worst over `presses` keys in each state; one frame is 16.7 ms.
#
# Usage: bench/sound_server.sh BUILD_DIR [presses]
set -euo pipefail
build="$(cd "$1" && pwd)"
presses="${2:-60}"
keylat="$build/bench/keylat"
program="$build/melvora"
for f in "$keylat" "$program"; do
    [ -x "$f" ] || { echo "sound_server: $f is missing (build the benchmarks)" >&2; exit 2; }
done

tmp="$(mktemp -d)"
chmod 700 "$tmp"
pids=()
pulse=""
cleanup() {
    [ -n "$pulse" ] && kill -CONT "$pulse" 2>/dev/null
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -dc 0-9 <"$tmp/display")"
export QT_QPA_PLATFORM=xcb HOME=$tmp XDG_RUNTIME_DIR=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CONFIG_DIRS=$tmp/none
export PULSE_SERVER=unix:$tmp/native
unset WAYLAND_DISPLAY
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    -L "module-native-protocol-unix socket=$tmp/native auth-anonymous=1" \
    -L "module-null-sink sink_name=speakers norewinds=1" >/dev/null 2>&1 &
pulse=$!
pids+=("$pulse")
for _ in $(seq 50); do timeout 2 pactl info >/dev/null 2>&1 && break; sleep 0.1; done

"$program" --voce >/dev/null 2>"$tmp/err" &
pids+=($!)
for _ in $(seq 200); do
    xwininfo -root -tree 2>/dev/null | grep -q FRAZIONI && break
    sleep 0.02
done
sleep 1

measure() {  # <raw file>
    "$keylat" -w FRAZIONI -n "$presses" -k space -q 80 -o "$1" >/dev/null
}
summary() {  # <state> <raw file>
    awk -F'\t' '$1 ~ /^[0-9]+$/ {print $3}' "$2" | sort -n | awk -v state="$1" '{a[NR] = $1} END {
        k50 = int(NR * 0.50 + 0.999); k99 = int(NR * 0.99 + 0.999)
        printf "%-26s %4d keys  p50 %7.2f ms  p99 %7.2f ms  worst %7.2f ms\n", state, NR, a[k50], a[k99], a[NR] }'
}

measure "$tmp/running"
kill -STOP "$pulse"
measure "$tmp/stopped"
kill -CONT "$pulse"
kill "$pulse"
wait "$pulse" 2>/dev/null || true
pulse=""
measure "$tmp/killed"

echo "key to first screen change (SPACE on the start window, --voce)"
summary "sound server running" "$tmp/running"
summary "sound server stopped" "$tmp/stopped"
summary "sound server killed" "$tmp/killed"
echo "what the program said:"
grep "melvora:" "$tmp/err" | sed 's/^/  /'
