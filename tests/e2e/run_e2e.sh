#!/usr/bin/env bash
# End-to-end journeys of the built program, driven by real X input.
#
# Usage: run_e2e.sh PATH/TO/melvora
#
# Starts a private test session (tests/session.sh: X server, window manager,
# auto-repeat on), then lets journeys.py drive the program by
# xdotool and read the screen back. One line per check ("ok - ..." or
# "not ok - ..."); screenshots go beside the program; the exit status is
# non-zero if any check failed.
#
# Needs: Xvfb, openbox, xdotool, xset, xwininfo, xprop, ImageMagick's import, python3.

set -u

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/melvora (an executable)" >&2
    exit 2
fi

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
outdir=$(dirname "$program")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in Xvfb openbox xdotool xset xwininfo xprop import python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "not ok - $tool is not installed"
        exit 1
    fi
done

# A private X server, 1280x1024, with a window manager and the keyboard's
# auto-repeat on (660 ms delay, 25 a second): held keys depend on it.
# shellcheck source=../session.sh
. "$here/../session.sh"
driver_pid=""
# The driver kills the program itself; this is for a driver that died first.
session_before_stop() {
    session_end "$driver_pid"
    [ -s "$SESSION_DIR/melvora.pid" ] && session_end "$(cat "$SESSION_DIR/melvora.pid")"
}
session_start --screen 1280x1024 --repeat || { echo "not ok - the test session did not start"; exit 1; }
work=$SESSION_DIR

# The pointer rests on the background, away from every button.
xdotool mousemove 1 1

echo "# display $DISPLAY, program $program"
python3 -B "$here/journeys.py" "$program" "$outdir" "$work/melvora.pid" &
driver_pid=$!
wait "$driver_pid"
status=$?
driver_pid=""
exit "$status"
