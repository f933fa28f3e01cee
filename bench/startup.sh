#!/usr/bin/env bash
# Start-up of the real program against the floor (a bare Qt 6 Widgets window
# with 3 labels and 15 buttons), timed from outside by X events: the start
# window mapped, first painted, the screen settled (the last repaint before an
# idle second), and the peak resident memory. Launches are interleaved pair by
# pair, alternating which of the two goes first, on one bare X server; the
# ratios are taken pair by pair and their median is printed.
#
# Usage: bench/startup.sh BUILD_DIR [pairs] [PROGRAM]
#   PROGRAM defaults to BUILD_DIR/melvora (an installed one may be given).
set -euo pipefail
build="$(cd "$1" && pwd)"
pairs="${2:-15}"
program="${3:-$build/melvora}"
mapwait="$build/bench/mapwait"
floor="$build/bench/floor"
for f in "$mapwait" "$floor" "$program"; do
    [ -x "$f" ] || { echo "startup: $f is missing (build the benchmarks)" >&2; exit 2; }
done

# One bare X server, no window manager, as the timers want it.
# shellcheck source=../tests/session.sh
. "$(dirname "$0")/../tests/session.sh"
session_start --no-wm || exit 2
tmp=$SESSION_DIR

field() { tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }

# One launch of each (a warm-up pair first, not counted).
run_floor() { "$mapwait" -- "$floor" 2>/dev/null; }
run_program() { "$mapwait" -n "FRAZIONI" -- "$program" 2>/dev/null; }
run_floor >/dev/null
run_program >/dev/null
for i in $(seq "$pairs"); do
    if [ $((i % 2)) -eq 0 ]; then
        f=$(run_floor)
        p=$(run_program)
    else
        p=$(run_program)
        f=$(run_floor)
    fi
    echo "$(field map_ms <<<"$f") $(field first_paint_ms <<<"$f") $(field settled_ms <<<"$f") $(field hwm_kib <<<"$f")" \
        "$(field named_map_ms <<<"$p") $(field named_paint_ms <<<"$p") $(field settled_ms <<<"$p") $(field hwm_kib <<<"$p")" \
        >>"$tmp/pairs"
done

# Medians of each column and of the pair-by-pair ratios.
awk -v pairs="$pairs" '
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
    n++
    for (c = 1; c <= 4; c++) { fl[c, n] = $c; pr[c, n] = $(c + 4); r[c, n] = $(c + 4) / $c }
}
END {
    split("start window mapped|start window first painted|screen settled|peak resident memory", what, "|")
    split("ms|ms|ms|MiB", unit, "|")
    printf "start-up against the floor, %d interleaved pairs (medians)\n", pairs
    printf "%-28s %10s %10s %8s\n", "", "floor", "program", "ratio"
    for (c = 1; c <= 4; c++) {
        for (i = 1; i <= n; i++) { a[i] = fl[c, i]; b[i] = pr[c, i]; q[i] = r[c, i] }
        scale = c == 4 ? 1024 : 1
        printf "%-28s %7.1f %-2s %7.1f %-2s %8.2f\n", what[c], median(a, n) / scale, unit[c], median(b, n) / scale, unit[c], median(q, n)
    }
}' "$tmp/pairs"
