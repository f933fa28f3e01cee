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

# A private X server (no window manager: keylat gives the window the focus
# itself), a private sound server, the program's settings from an empty folder.
# shellcheck source=../tests/session.sh
. "$(dirname "$0")/../tests/session.sh"
session_start --no-wm --pulse --home || exit 2
tmp=$SESSION_DIR

"$program" --voce >/dev/null 2>"$tmp/err" &
session_track $!
session_wait 40 eval 'xwininfo -root -tree | grep -q FRAZIONI' || { echo "sound_server: no start window" >&2; exit 1; }
# The keys are timed once the program's sound process is the sound server's client.
session_wait 100 eval 'pactl list short clients | grep -q melvora-sound' ||
    { echo "sound_server: the program's sound process never reached the sound server" >&2; exit 1; }

measure() {  # <raw file>
    "$keylat" -w FRAZIONI -n "$presses" -k space -q 80 -o "$1" >/dev/null
}
summary() {  # <state> <raw file>
    awk -F'\t' '$1 ~ /^[0-9]+$/ {print $3}' "$2" | sort -n | awk -v state="$1" '{a[NR] = $1} END {
        k50 = int(NR * 0.50 + 0.999); k99 = int(NR * 0.99 + 0.999)
        printf "%-26s %4d keys  p50 %7.2f ms  p99 %7.2f ms  worst %7.2f ms\n", state, NR, a[k50], a[k99], a[NR] }'
}

measure "$tmp/running"
session_pulse_freeze
measure "$tmp/stopped"
session_pulse_kill
measure "$tmp/killed"

echo "key to first screen change (SPACE on the start window, --voce)"
summary "sound server running" "$tmp/running"
summary "sound server stopped" "$tmp/stopped"
summary "sound server killed" "$tmp/killed"
echo "what the program said:"
grep "melvora:" "$tmp/err" | sed 's/^/  /' || echo "  nothing"
