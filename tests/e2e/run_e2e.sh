#!/usr/bin/env bash
# End-to-end journeys of the built program, driven by real X input.
#
# Usage: run_e2e.sh PATH/TO/melvora
#
# Starts a private X server (1280x1024, 24 bits) with a window manager and
# the keyboard's auto-repeat on, then lets journeys.py drive the program by
# xdotool and read the screen back. One line per check ("ok - ..." or
# "not ok - ..."); screenshots go beside the program; the exit status is
# non-zero if any check failed.
#
# Needs: Xvfb, openbox, xdotool, xset, xwininfo, xprop, xdpyinfo, ImageMagick's import, python3.

set -u

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/melvora (an executable)" >&2
    exit 2
fi

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
outdir=$(dirname "$program")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in Xvfb openbox xdotool xset xwininfo xprop xdpyinfo import python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "not ok - $tool is not installed"
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-e2e.XXXXXX")
xvfb_pid=""
wm_pid=""
driver_pid=""

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
}

# shellcheck disable=SC2317  # called by the trap
cleanup() {
    stop_pid "$driver_pid"
    # The driver kills the program itself; this is for a driver that died first.
    if [ -s "$work/melvora.pid" ]; then
        stop_pid "$(cat "$work/melvora.pid")"
    fi
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display number of our own: the first from 100 on with no server on it.
# Xvfb refuses a number that another server took in the meantime; then the
# next one is tried.
display=""
for n in $(seq 100 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        display=$n
        break
    fi
    stop_pid "$xvfb_pid"
    xvfb_pid=""
done
if [ -z "$display" ]; then
    echo "not ok - no X server could be started on a free display"
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

# Without a window manager no window takes the keyboard focus.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_up=""
for _ in $(seq 50); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wm_up=yes
        break
    fi
    sleep 0.1
done
if [ -z "$wm_up" ]; then
    echo "not ok - the window manager did not start"
    cat "$work/openbox.log" >&2
    exit 1
fi

# Held keys depend on the server's auto-repeat: on, 660 ms delay, 25 a second.
xset r on
xset r rate 660 25
# The pointer rests on the background, away from every button.
xdotool mousemove 1 1

echo "# display $DISPLAY, program $program"
python3 -B "$here/journeys.py" "$program" "$outdir" "$work/melvora.pid" &
driver_pid=$!
wait "$driver_pid"
status=$?
driver_pid=""
exit "$status"
