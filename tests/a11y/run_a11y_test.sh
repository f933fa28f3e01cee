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

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-a11y.XXXXXX")
xvfb_pid=""
wm_pid=""
bus_pid=""
launcher_pid=""
a11y_bus_pids=""
registry_pid=""
program_pid=""
checker_pid=""

alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 20); do
        alive "$pid" || break
        sleep 0.05
    done
    alive "$pid" && kill -9 "$pid" 2>/dev/null
    # Reaps our own children; returns at once for the launcher's bus.
    wait "$pid" 2>/dev/null
    return 0
}

cleanup() {
    stop_pid "$checker_pid"
    stop_pid "$program_pid"
    stop_pid "$registry_pid"
    # The launcher takes its accessibility bus down with it; the bus's pid was
    # noted in case the launcher is killed before it can.
    stop_pid "$launcher_pid"
    for pid in $a11y_bus_pids; do stop_pid "$pid"; done
    stop_pid "$bus_pid"
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "not ok - $1"
    [ $# -gt 1 ] && [ -s "$2" ] && sed 's/^/# /' "$2" >&2
    exit 1
}

# Polls a command for up to $1 tenths of a second.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# --- X server and window manager -----------------------------------------------

# The server picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 100 grep -q '[0-9]' "$work/display" || fail "the X server did not start" "$work/xvfb.log"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

# Without a window manager no window takes the keyboard focus.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 100 wm_up || fail "the window manager did not start" "$work/openbox.log"
xdotool mousemove 1 1

# --- D-Bus session bus, accessibility bus and registry ---------------------------

# A session bus of our own, with no service directories: nothing gets started
# on it behind our back, so everything on it is ours to stop.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
bus_pid=$!
wait_for 100 grep -q '^unix:' "$work/bus" || fail "the session bus did not start" "$work/dbus.log"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
# The launcher keeps its bus socket under the runtime folder: ours, not the user's.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
# Qt 6.4 never registers when it is handed the accessibility bus directly.
unset AT_SPI_BUS_ADDRESS

has_owner() {
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q 'boolean true'
}

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
wait_for 100 has_owner --session org.a11y.Bus || fail "the accessibility bus launcher did not start" "$work/launcher.log"
a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d '[:space:]')
[ -n "$a11y_address" ] || fail "the accessibility bus has no address" "$work/launcher.log"
a11y_bus_pids=$(ps -o pid= --ppid "$launcher_pid" 2>/dev/null)

"$registryd" >"$work/registryd.log" 2>&1 &
registry_pid=$!
wait_for 100 has_owner --bus="$a11y_address" org.a11y.atspi.Registry ||
    fail "the accessibility registry did not start" "$work/registryd.log"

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
