#!/usr/bin/env bash
# Runs the window tests on a private X server with a window manager, then
# takes both down again.
#   run_window_tests.sh path/to/window_tests [gtest options...]
# MELVORA_SCREEN=WIDTHxHEIGHT sets the screen's size (1280x1024 by default).
# MELVORA_WINDOW_MANAGER=none runs them with no window manager: nobody then
# hands the keys to a window but the program itself, as with a window manager
# that gives the focus back to no window when one of the program's closes.
# Exits with the test binary's code.
set -u

binary=${1:?usage: run_window_tests.sh path/to/window_tests [gtest options...]}
shift
[ -x "$binary" ] || { echo "run_window_tests: $binary is not an executable" >&2; exit 2; }
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "run_window_tests: $tool is missing" >&2; exit 2; }
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../session.sh
. "$here/../session.sh"
wm=()
case ${MELVORA_WINDOW_MANAGER:-openbox} in
    openbox) ;;
    none) wm=(--no-wm) ;;
    *) echo "run_window_tests: MELVORA_WINDOW_MANAGER is openbox or none" >&2; exit 2 ;;
esac
session_start --screen "${MELVORA_SCREEN:-1280x1024}" "${wm[@]}" || exit 2

# A modal window that never closes must not hang the run for ever.
timeout --kill-after=10 "${MELVORA_WINDOW_TESTS_TIMEOUT:-600}" "$binary" "$@"
status=$?
exit $status
