#!/usr/bin/env bash
# What the pupil feels at the keyboard, timed from outside by X events, against
# the floor (a bare Qt 6 Widgets window) in the same run:
#   - key to first screen change: SPACE moves the program's scanning focus
#     (start window, then exercise 2's keypad) and presses the floor's focused
#     button; p50 and p99 over `presses` keys in each program window, the
#     floor's blocks run before and after the program's, twice;
#   - opening an exercise: ENTER on the start window's first choice until
#     exercise 1's window is mapped, painted and settled, against ENTER
#     opening a second bare window; the window is closed as by its close box.
#
# Usage: bench/keys.sh BUILD_DIR [presses] [opens]
set -euo pipefail
build="$(cd "$1" && pwd)"
presses="${2:-320}"
opens="${3:-20}"
keylat="$build/bench/keylat"
floor="$build/bench/floor"
program="$build/melvora"
for f in "$keylat" "$floor" "$program"; do
    [ -x "$f" ] || { echo "keys: $f is missing (build the benchmarks)" >&2; exit 2; }
done

# A bare X server, no window manager: the timers find top-level windows as
# children of the root window.
# shellcheck source=../tests/session.sh
. "$(dirname "$0")/../tests/session.sh"
pids=()
session_before_stop() { for p in "${pids[@]}"; do session_end "$p"; done; }
session_start --no-wm || exit 2
tmp=$SESSION_DIR

# start <binary> <title>: runs it until its window is up; leaves its PID in $started.
start() {
    "$1" >/dev/null 2>&1 &
    started=$!
    pids+=("$started")
    for _ in $(seq 200); do
        xwininfo -root -tree 2>/dev/null | grep -q "$2" && break
        sleep 0.02
    done
    # keylat waits for the window's paints to end before each key; this is for
    # the start-up work that paints nothing and shows in no X event.
    sleep 0.5
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

field() { tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }

# keys <binary> <title> <setup keys or ""> <n> <raw file>
keys() {
    start "$1" "$2"
    local setup=()
    [ -n "$3" ] && setup=(-s "$3")
    "$keylat" -w "$2" -n "$4" -k space -q 80 "${setup[@]}" -o "$5" >/dev/null
    stop "$started"
}

block=$(((presses + 1) / 2))
for round in 1 2; do
    keys "$floor" floor "" "$block" "$tmp/floor.$round.a"
    keys "$program" FRAZIONI "" "$block" "$tmp/start.$round"
    keys "$floor" floor "" "$block" "$tmp/floor.$round.b"
done
# Exercise 2's keypad: ENTER on the second choice opens it, SPACE then scans.
for round in 1 2; do
    start "$program" FRAZIONI
    "$keylat" -w FRAZIONI -n 0 -s space,Return >/dev/null 2>&1 || true
    # As at the start: the opening's work that paints nothing (keylat finds the
    # window and waits for its paints itself).
    sleep 0.5
    "$keylat" -w "continue 2" -n "$block" -k space -q 80 -o "$tmp/exercise.$round" >/dev/null
    stop "$started"
done

percentiles() {  # files... -> "n p50 p99" of the first_damage_ms column
    cat "$@" | awk -F'\t' 'NR > 0 && $1 ~ /^[0-9]+$/ {print $3}' | sort -n |
        awk '{a[NR] = $1} END {
            k50 = int(NR * 0.50 + 0.999); k99 = int(NR * 0.99 + 0.999)
            printf "%d %.3f %.3f\n", NR, a[k50], a[k99] }'
}
read -r nf f50 f99 < <(percentiles "$tmp"/floor.*)
read -r ns s50 s99 < <(percentiles "$tmp"/start.*)
read -r ne e50 e99 < <(percentiles "$tmp"/exercise.*)

# Opening: ENTER on the focused choice, closed as by the close box.
start "$floor" floor
"$keylat" -O Return -w floor -x floor-opened -c WM_DELETE_WINDOW -n "$opens" >"$tmp/open.floor"
stop "$started"
start "$program" FRAZIONI
"$keylat" -O Return -w FRAZIONI -x "continue 1" -c WM_DELETE_WINDOW -n "$opens" >"$tmp/open.program"
stop "$started"
pick() { grep "^$2 " "$1" | field p50; }

awk -v nf="$nf" -v f50="$f50" -v f99="$f99" -v ns="$ns" -v s50="$s50" -v s99="$s99" \
    -v ne="$ne" -v e50="$e50" -v e99="$e99" \
    -v fm="$(pick "$tmp/open.floor" map_ms)" -v fp="$(pick "$tmp/open.floor" first_paint_ms)" \
    -v fs="$(pick "$tmp/open.floor" settled_ms)" \
    -v pm="$(pick "$tmp/open.program" map_ms)" -v pp="$(pick "$tmp/open.program" first_paint_ms)" \
    -v ps="$(pick "$tmp/open.program" settled_ms)" -v opens="$opens" 'BEGIN {
    printf "key to first screen change (SPACE), against a bare Qt button\n"
    printf "%-34s %6s %9s %9s %8s %8s\n", "", "keys", "p50 ms", "p99 ms", "p50 x", "p99 x"
    printf "%-34s %6d %9.2f %9.2f\n", "floor: a focused QPushButton", nf, f50, f99
    printf "%-34s %6d %9.2f %9.2f %8.2f %8.2f\n", "start window: scanning focus", ns, s50, s99, s50 / f50, s99 / f99
    printf "%-34s %6d %9.2f %9.2f %8.2f %8.2f\n", "exercise 2: scanning focus", ne, e50, e99, e50 / f50, e99 / f99
    printf "\nopening a window by ENTER (medians of %d), against a bare Qt window\n", opens
    printf "%-34s %9s %9s %8s\n", "", "floor ms", "prog. ms", "ratio"
    printf "%-34s %9.2f %9.2f %8.2f\n", "exercise 1 mapped", fm, pm, pm / fm
    printf "%-34s %9.2f %9.2f %8.2f\n", "exercise 1 first painted", fp, pp, pp / fp
    printf "%-34s %9.2f %9.2f %8.2f\n", "exercise 1 settled", fs, ps, ps / fs
}'
