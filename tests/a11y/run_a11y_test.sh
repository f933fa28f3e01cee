#!/usr/bin/env bash
# What a screen reader finds in the built program, read through AT-SPI.
#
# Usage: run_a11y_test.sh PATH/TO/melvora [CHECKS.py [SECONDS [PROGRAM OPTIONS...]]]
#
# CHECKS.py (check_tree.py beside this script by default) is given the
# program's process id and has SECONDS (30 by default) to finish; the program
# is started with the options that follow.
#
# Starts a private X server with a window manager, a private D-Bus session
# bus with the accessibility bus and its registry on it, then the program with
# its accessibility bridge on. check_tree.py reads the tree and drives the
# program with xdotool. One line per check ("ok - ..." or "not ok - ...");
# the exit status is non-zero if any check failed.
#
# Needs: Xvfb, openbox, xdotool, xprop, dbus-daemon, dbus-send, at-spi2-core's
# bus launcher and registry, Debian's /usr/bin/python3 with python3-pyatspi.

# shellcheck disable=SC2317  # the helpers are called by the trap and by wait_for
set -u

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/melvora (an executable) [CHECKS.py [SECONDS [PROGRAM OPTIONS...]]]" >&2
    exit 2
fi

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checks=${2:-$here/check_tree.py}
seconds=${3:-30}
shift $(($# < 3 ? $# : 3))
launcher=/usr/libexec/at-spi-bus-launcher
registryd=/usr/libexec/at-spi2-registryd
# pyatspi is Debian's package, for Debian's interpreter, whatever python3 is first on PATH.
python=/usr/bin/python3

for tool in Xvfb openbox xdotool xprop dbus-daemon dbus-send ps "$launcher" "$registryd" "$python"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "not ok - $tool is not installed"
        exit 1
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "not ok - python3-pyatspi is not installed"
    exit 1
fi

program_pid=""
checker_pid=""
alive() { session_alive "$1"; }
# shellcheck source=../session.sh
. "$here/../session.sh"
session_before_stop() {
    session_end "$checker_pid"
    session_end "$program_pid"
}
# A private X server with a window manager, a private session bus with the
# accessibility bus and its registry on it.
session_start --a11y || { echo "not ok - the test session did not start"; exit 1; }
work=$SESSION_DIR
a11y_address=$SESSION_A11Y_BUS
xdotool mousemove 1 1

# --- the program and the checks -----------------------------------------------------

echo "# display $DISPLAY, accessibility bus $a11y_address, program $program"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$@" >"$work/melvora.log" 2>&1 &
program_pid=$!

timeout -k 2 "$seconds" "$python" -B "$checks" "$program_pid" &
checker_pid=$!
wait "$checker_pid"
status=$?
checker_pid=""
if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && echo "not ok - the checks did not finish in $seconds s"
    if ! alive "$program_pid"; then
        echo "not ok - the program is no longer running"
    fi
    [ -s "$work/melvora.log" ] && sed 's/^/# melvora: /' "$work/melvora.log" >&2
    status=1
fi
exit "$status"
