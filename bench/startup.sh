#!/usr/bin/env bash
# Start-up of the real program against the floor (a bare Qt 6 Widgets window
# with 3 labels and 15 buttons), timed from outside by X events: the start
# window mapped, first painted, the screen settled (the last repaint before an
# idle second), and the peak resident memory. Launches are interleaved pair by
# pair, alternating which of the two goes first, on one bare X server; the
# ratios are taken pair by pair and their median is printed.
#
# Usage: bench/startup.sh BUILD_DIR [pairs] [PROGRAM] [BASELINE]
#   PROGRAM defaults to BUILD_DIR/melvora (an installed one may be given).
#   BASELINE, another build of the program (an older commit's, built in a
#   worktree of its own), is launched in the same rounds, the three taking
#   turns at going first, and its ratios are printed beside the program's.
set -euo pipefail
build="$(cd "$1" && pwd)"
pairs="${2:-15}"
program="${3:-$build/melvora}"
baseline="${4:-}"
mapwait="$build/bench/mapwait"
floor="$build/bench/floor"
for f in "$mapwait" "$floor" "$program" ${baseline:+"$baseline"}; do
    [ -x "$f" ] || { echo "startup: $f is missing (build the benchmarks)" >&2; exit 2; }
done
program=$(realpath "$program")
[ -z "$baseline" ] || baseline=$(realpath "$baseline")

# One bare X server, no window manager, as the timers want it.
# shellcheck source=../tests/session.sh
. "$(dirname "$0")/../tests/session.sh"
session_start --no-wm || exit 2
tmp=$SESSION_DIR

field() { tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
columns() { echo "$(field "$1" <<<"$2") $(field "$3" <<<"$2") $(field settled_ms <<<"$2") $(field hwm_kib <<<"$2")"; }

# One launch of each (a warm-up round first, not counted). Each program
# starts in a home of its own, with no settings and no class folder.
run_floor() { "$mapwait" -- "$floor" 2>/dev/null; }
run_program() { (cd "$tmp" && HOME=$tmp "$mapwait" -n "FRAZIONI" -- "$1" 2>/dev/null); }
run_floor >/dev/null
run_program "$program" >/dev/null
[ -z "$baseline" ] || run_program "$baseline" >/dev/null
turns=2
[ -z "$baseline" ] || turns=3
for i in $(seq "$pairs"); do
    f="" p="" b=""
    # Who goes first takes turns, so that none is always launched on a
    # machine the one before it has just warmed (or loaded).
    case $((i % turns)) in
        0) f=$(run_floor); p=$(run_program "$program"); [ -z "$baseline" ] || b=$(run_program "$baseline") ;;
        1) p=$(run_program "$program"); [ -z "$baseline" ] || b=$(run_program "$baseline"); f=$(run_floor) ;;
        2) b=$(run_program "$baseline"); f=$(run_floor); p=$(run_program "$program") ;;
    esac
    line="$(columns map_ms "$f" first_paint_ms) $(columns named_map_ms "$p" named_paint_ms)"
    [ -z "$baseline" ] || line="$line $(columns named_map_ms "$b" named_paint_ms)"
    echo "$line" >>"$tmp/pairs"
done

# Medians of each column and of the pair-by-pair ratios.
awk -v pairs="$pairs" -v withbase="${baseline:+1}" '
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
    n++
    for (c = 1; c <= 4; c++) {
        fl[c, n] = $c; pr[c, n] = $(c + 4); r[c, n] = $(c + 4) / $c
        if (withbase) { ba[c, n] = $(c + 8); rb[c, n] = $(c + 8) / $c }
    }
}
END {
    split("start window mapped|start window first painted|screen settled|peak resident memory", what, "|")
    split("ms|ms|ms|MiB", unit, "|")
    printf "start-up against the floor, %d interleaved %s (medians)\n", pairs, withbase ? "rounds" : "pairs"
    if (withbase)
        printf "%-28s %10s %10s %8s %10s %8s\n", "", "floor", "program", "ratio", "baseline", "ratio"
    else
        printf "%-28s %10s %10s %8s\n", "", "floor", "program", "ratio"
    for (c = 1; c <= 4; c++) {
        for (i = 1; i <= n; i++) { a[i] = fl[c, i]; b[i] = pr[c, i]; q[i] = r[c, i]; d[i] = ba[c, i]; e[i] = rb[c, i] }
        scale = c == 4 ? 1024 : 1
        printf "%-28s %7.1f %-2s %7.1f %-2s %8.3f", what[c], median(a, n) / scale, unit[c], median(b, n) / scale, unit[c], median(q, n)
        if (withbase) printf " %7.1f %-2s %8.3f", median(d, n) / scale, unit[c], median(e, n)
        printf "\n"
    }
}' "$tmp/pairs"
