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
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "run_window_tests: $tool is missing" >&2; exit 2; }
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../session.sh
. "$here/../session.sh"
session_start --screen "${MELVORA_SCREEN:-1280x1024}" || exit 2

# A modal window that never closes must not hang the run for ever.
timeout --kill-after=10 "${MELVORA_WINDOW_TESTS_TIMEOUT:-600}" "$binary" "$@"
status=$?
exit $status
