#!/usr/bin/env bash
# Runs the window tests on a private X server with a window manager (without
# one no window gets the keyboard focus), then takes both down again.
#   run_window_tests.sh path/to/window_tests [gtest options...]
# MELVORA_SCREEN=WIDTHxHEIGHT sets the screen's size (1280x1024 by default).
# Exits with the test binary's code.
set -u

binary=${1:?usage: run_window_tests.sh path/to/window_tests [gtest options...]}
shift
[ -x "$binary" ] || { echo "run_window_tests: $binary is not an executable" >&2; exit 2; }
for tool in Xvfb openbox xdpyinfo xprop; do
    command -v "$tool" >/dev/null || { echo "run_window_tests: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-wintests.XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    for pid in $wm_pid $xvfb_pid; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number itself and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 "${MELVORA_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
    display=$(tr -dc '0-9' <"$work/display")
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "run_window_tests: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "run_window_tests: display $DISPLAY does not answer" >&2; exit 2; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "run_window_tests: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 2
fi

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"

# A modal window that never closes must not hang the run for ever.
timeout --kill-after=10 "${MELVORA_WINDOW_TESTS_TIMEOUT:-600}" "$binary" "$@"
exit $?
