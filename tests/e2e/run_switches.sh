#!/usr/bin/env bash
# The built program worked by two switches and scanning by rows, by real X
# keys, on a private X server with a window manager.
#   run_switches.sh PATH/TO/melvora
set -u
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/melvora (an executable)" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../session.sh"
driver_pid=""
session_before_stop() {
    session_end "$driver_pid"
    [ -s "$SESSION_DIR/melvora.pid" ] && session_end "$(cat "$SESSION_DIR/melvora.pid")"
}
session_start --screen 1280x1024 || { echo "not ok - the test session did not start"; exit 1; }
xdotool mousemove 1 1
python3 -B "$here/switches.py" "$program" "$SESSION_DIR/melvora.pid" &
driver_pid=$!
wait "$driver_pid"
status=$?
driver_pid=""
exit "$status"
