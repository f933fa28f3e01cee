#!/usr/bin/env bash
# Every start the same: the built program is started and closed again many
# times, on several private X servers side by side, and each start must
#   - print nothing about Qt's main thread (a start whose first Qt call came
#     from a worker thread never paints and answers nothing),
#   - show its start window, mapped and painted (the first button's face),
#   - end within a second of its close.
# The closes take turns: the window manager's close (alt+F4, which openbox
# turns into WM_DELETE_WINDOW) and the program's own exit key ("3" puts the
# focus on ESCI, ENTER presses it). Three kinds of start: plain; with --voce;
# with --voce and no sound server, closed either at once or after the program
# has said that it stays silent.
#
#   run_starts_test.sh PATH/TO/melvora [starts per kind (default 60)] [servers (default 4)]
#
# A line for every failed start; the last line counts them; exit 1 if any.
set -u
program=${1:?usage: run_starts_test.sh PATH/TO/melvora [starts per kind] [servers]}
per_kind=${2:-60}
servers=${3:-4}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -x "$program" ] || { echo "not ok - no program at $program"; exit 1; }
for tool in Xvfb openbox xdotool xprop import; do
    command -v "$tool" >/dev/null || { echo "not ok - $tool is not installed"; exit 1; }
done
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
title="FRAZIONI DI QUANTITA' CONTINUE"
face="FFFF80"  # the start buttons' face: painted by the program, not by the X server

# One server's share of the starts, in the background; its results in $1/result.
worker() {
    local out=$1 first=$2 count=$3
    # shellcheck source=../session.sh
    . "$here/../session.sh"
    session_start --home || { echo "session" >"$out/result"; return; }
    local i kind close p wid ended status t warned=0 nowin=0 alive=0 starts=0
    for ((i = first; i < first + count; i++)); do
        kind=$((i % 3))
        close=$(((i / 3) % 2))
        local args=() envs=()
        case $kind in
            1) args=(--voce) ;;
            2) args=(--voce) envs=(PULSE_SERVER=unix:"$SESSION_DIR/nothing-listens-here") ;;
        esac
        : >"$out/err"
        (cd "$SESSION_DIR" && exec env "${envs[@]}" "$program" "${args[@]}") >/dev/null 2>"$out/err" &
        p=$!
        starts=$((starts + 1))
        local what="start $i (${args[*]:-plain}${envs[*]:+, no sound server})"
        # Asked again until found: xdotool's search ends in an X error when a
        # window goes while it looks (--sync gives up then).
        wid=""
        session_wait 100 start_window "$p" && wid=$(start_window "$p")
        if [ -z "$wid" ]; then
            echo "not ok - $what: no start window within 10 s" >>"$out/log"
            nowin=$((nowin + 1))
        elif ! session_wait 100 painted "$wid"; then
            echo "not ok - $what: the start window never painted its buttons" >>"$out/log"
            nowin=$((nowin + 1))
        fi
        if [ "$kind" = 2 ] && [ "$close" = 1 ]; then
            # A missing sound server is found by the sound process, after the
            # window is up: closed once the program has said it goes on silent.
            session_wait 100 grep -qE "voce non disponibile|suono non disponibile" "$out/err" ||
                echo "not ok - $what: never said that the voice stays silent" >>"$out/log"
        fi
        if [ -n "$wid" ]; then
            # openbox gives a new window the focus itself; the keys wait for it.
            session_wait 50 active "$wid" || xdotool windowactivate "$wid" >/dev/null 2>&1
            session_wait 50 active "$wid" || echo "not ok - $what: the window manager never gave it the focus" >>"$out/log"
            if [ "$close" = 0 ]; then
                xdotool key alt+F4
            else
                xdotool key 3 Return
            fi
        else
            kill "$p" 2>/dev/null
        fi
        # Ended within a second of the close.
        ended=""
        for ((t = 0; t < 50; t++)); do
            session_alive "$p" || { ended=yes; break; }
            sleep 0.02
        done
        if [ -n "$wid" ] && [ -z "$ended" ]; then
            echo "not ok - $what: still running a second after its close ($([ "$close" = 0 ] && echo alt+F4 || echo 3, ENTER))" >>"$out/log"
            alive=$((alive + 1))
            # Where it stands, so that a rare late end can be told from a hang
            # and its cause read: every thread's stack, then whether it ends
            # by itself within five seconds more.
            if command -v gdb >/dev/null 2>&1; then
                gdb -p "$p" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E '^(Thread|#)' |
                    head -n 80 | sed 's/^/#   stack: /' >>"$out/log"
            fi
            for ((t = 0; t < 250; t++)); do
                session_alive "$p" || { ended=late; break; }
                sleep 0.02
            done
            echo "#   $([ "$ended" = late ] && echo "it ended by itself $((t * 20)) ms later" || echo "still running five seconds later")" >>"$out/log"
        fi
        [ -z "$ended" ] && kill -9 "$p" 2>/dev/null
        wait "$p" 2>/dev/null
        status=$?
        if grep -q "not created in the main" "$out/err"; then
            echo "not ok - $what: $(head -n 1 "$out/err")" >>"$out/log"
            warned=$((warned + 1))
        fi
        # What a start that failed said, and how it ended.
        if grep -qF "not ok - $what:" "$out/log" 2>/dev/null; then
            echo "#   exit status $status$([ -z "$ended" ] && echo ', killed by the test')" >>"$out/log"
            sed -n '1,12s/^/#   stderr: /p' "$out/err" >>"$out/log"
        fi
    done
    echo "$starts $warned $nowin $alive" >"$out/result"
    session_stop
}

active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
start_window() {
    local w
    w=$(xdotool search --all --onlyvisible --pid "$1" --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$w" ] && echo "$w"
}

painted() {
    local geometry x y
    geometry=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}')
    read -r x y w h <<<"$geometry"
    [ -n "${h:-}" ] || return 1
    import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 -format %c histogram:info:- 2>/dev/null | grep -qi "#$face"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-starts.XXXXXX")
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

total=$((per_kind * 3))
share=$(((total + servers - 1) / servers))
begun=$(date +%s%N)
for ((s = 0; s < servers; s++)); do
    first=$((s * share))
    count=$share
    [ $((first + count)) -gt "$total" ] && count=$((total - first))
    [ "$count" -gt 0 ] || continue
    mkdir -p "$work/$s"
    worker "$work/$s" "$first" "$count" &
    pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
pids=()
seconds=$((($(date +%s%N) - begun) / 1000000000))

starts=0 warned=0 nowin=0 alive=0 broken=0
for d in "$work"/*/; do
    [ -s "$d/log" ] && cat "$d/log"
    if ! read -r n w v a 2>/dev/null <"$d/result" || [ "$n" = session ]; then
        echo "not ok - a test session did not start"
        broken=$((broken + 1))
        continue
    fi
    starts=$((starts + n)) warned=$((warned + w)) nowin=$((nowin + v)) alive=$((alive + a))
done
echo "# starts $starts in ${seconds} s on $servers servers: warned $warned, no window $nowin, not ended $alive"
if [ "$broken" = 0 ] && [ "$starts" = "$total" ] && [ "$warned" = 0 ] && [ "$nowin" = 0 ] && [ "$alive" = 0 ] &&
    ! grep -q "^not ok" "$work"/*/log 2>/dev/null; then
    echo "ok - $starts starts, each showed its window, said nothing of Qt's main thread and ended within a second"
    exit 0
fi
exit 1
